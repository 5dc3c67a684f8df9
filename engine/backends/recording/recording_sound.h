// A sound backend that plays nothing and records every call in the trace. It keeps the state a
// real mixer would have (music playing or paused, looping effects not yet stopped), so the game
// sees the same answers it would get from real sound.
#pragma once

#include <map>
#include <string>

#include "engine/audio.h"

namespace engine {

class Trace;

class RecordingSound final : public SoundBackend {
public:
  explicit RecordingSound(Trace* trace) : trace_(trace) {}

  unsigned playEffect(const std::string& path, const std::string& fullPath, bool loop) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void playMusic(const std::string& path, const std::string& fullPath, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  [[nodiscard]] bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
  void shutdown() override;

  // The music track loaded now (playing or paused), empty when none.
  [[nodiscard]] const std::string& music() const { return music_; }
  [[nodiscard]] bool isMusicPaused() const { return musicPaused_; }
  // Looping effects that were started and not stopped, by id.
  [[nodiscard]] const std::map<unsigned, std::string>& loopingEffects() const { return loops_; }
  [[nodiscard]] bool effectsPaused() const { return effectsPaused_; }
  [[nodiscard]] bool isShutDown() const { return shutDown_; }

private:
  void record(const char* kind, const char* action);
  Trace* trace_;
  unsigned nextId_ = 1;
  std::string music_;
  bool musicPaused_ = false;
  bool effectsPaused_ = false;
  bool shutDown_ = false;
  std::map<unsigned, std::string> loops_;
};

} // namespace engine
