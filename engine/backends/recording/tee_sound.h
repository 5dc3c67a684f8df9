// A sound backend that records every call in the trace, as RecordingSound does, and hands the call
// on to a backend that plays it. The game is answered by the record (each effect gets the record's
// id, music that was started and neither stopped nor paused is playing), so that it behaves, and
// the trace reads, the same whether the player can play or not: a session on a machine with sound
// replays headless to the same trace. The player plays each effect under the record's id.
#pragma once

#include <concepts>
#include <string>
#include <utility>

#include "engine/audio.h"
#include "engine/backends/recording/recording_sound.h"

namespace engine {

template <class T>
concept PlaysUnderGivenIds = std::derived_from<T, SoundBackend> &&
    requires(T player, unsigned id, const std::string& path, bool loop) {
  player.playEffectAs(id, path, path, loop);
};

template <PlaysUnderGivenIds Player> class TeeSound final : public SoundBackend {
public:
  // The player is made here from the remaining arguments.
  template <class... Args>
  explicit TeeSound(Trace* trace, Args&&... playerArguments)
      : record_(trace), player_(std::forward<Args>(playerArguments)...) {}

  [[nodiscard]] const RecordingSound& record() const { return record_; }
  [[nodiscard]] Player& player() { return player_; }
  [[nodiscard]] const Player& player() const { return player_; }

  unsigned playEffect(const std::string& path, const std::string& fullPath, bool loop) override {
    const unsigned id = record_.playEffect(path, fullPath, loop);
    player_.playEffectAs(id, path, fullPath, loop);
    return id;
  }
  void stopEffect(unsigned id) override {
    record_.stopEffect(id);
    player_.stopEffect(id);
  }
  void stopAllEffects() override {
    record_.stopAllEffects();
    player_.stopAllEffects();
  }
  void pauseAllEffects() override {
    record_.pauseAllEffects();
    player_.pauseAllEffects();
  }
  void resumeAllEffects() override {
    record_.resumeAllEffects();
    player_.resumeAllEffects();
  }
  void playMusic(const std::string& path, const std::string& fullPath, bool loop) override {
    record_.playMusic(path, fullPath, loop);
    player_.playMusic(path, fullPath, loop);
  }
  void stopMusic() override {
    record_.stopMusic();
    player_.stopMusic();
  }
  void pauseMusic() override {
    record_.pauseMusic();
    player_.pauseMusic();
  }
  void resumeMusic() override {
    record_.resumeMusic();
    player_.resumeMusic();
  }
  [[nodiscard]] bool isMusicPlaying() const override { return record_.isMusicPlaying(); }
  void shutdown() override {
    record_.shutdown();
    player_.shutdown();
  }

private:
  RecordingSound record_;
  Player player_;
};

} // namespace engine
