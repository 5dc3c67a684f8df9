// The player's sound: the mixer plays, and every call lands in the trace exactly as the headless
// runner records it. The game is answered as the runner answers it (music that was started and
// neither stopped nor paused is playing), so that a recorded session replays to the same trace
// whether or not this machine has a sound device; for the looping tracks the game plays, that is
// also what is heard.
#pragma once

#include "engine/audio.h"
#include "engine/backends/recording/recording_sound.h"
#include "engine/backends/sdl/sdl_sound.h"

namespace desktop {

class TracedSound final : public engine::SoundBackend {
public:
  TracedSound(engine::RecordingSound& record, engine::sdl::MixerSound& mixer) : record_(record), mixer_(mixer) {}

  unsigned playEffect(const std::string& path, const std::string& fullPath, bool loop) override {
    const unsigned id = record_.playEffect(path, fullPath, loop);
    mixer_.playEffectAs(id, path, fullPath, loop);
    return id;
  }
  void stopEffect(unsigned id) override {
    record_.stopEffect(id);
    mixer_.stopEffect(id);
  }
  void stopAllEffects() override {
    record_.stopAllEffects();
    mixer_.stopAllEffects();
  }
  void pauseAllEffects() override {
    record_.pauseAllEffects();
    mixer_.pauseAllEffects();
  }
  void resumeAllEffects() override {
    record_.resumeAllEffects();
    mixer_.resumeAllEffects();
  }
  void playMusic(const std::string& path, const std::string& fullPath, bool loop) override {
    record_.playMusic(path, fullPath, loop);
    mixer_.playMusic(path, fullPath, loop);
  }
  void stopMusic() override {
    record_.stopMusic();
    mixer_.stopMusic();
  }
  void pauseMusic() override {
    record_.pauseMusic();
    mixer_.pauseMusic();
  }
  void resumeMusic() override {
    record_.resumeMusic();
    mixer_.resumeMusic();
  }
  [[nodiscard]] bool isMusicPlaying() const override { return record_.isMusicPlaying(); }
  void shutdown() override {
    record_.shutdown();
    mixer_.shutdown();
  }

private:
  engine::RecordingSound& record_;
  engine::sdl::MixerSound& mixer_;
};

} // namespace desktop
