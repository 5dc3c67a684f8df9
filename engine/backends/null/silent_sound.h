// A sound backend that plays nothing and keeps nothing: a runtime given no sound plays on it. Every
// effect still gets an id of its own, so a game that stops what it started behaves as with sound.
#pragma once

#include "engine/audio.h"

namespace engine {

class SilentSound final : public SoundBackend {
public:
  unsigned playEffect(const std::string&, const std::string&, bool) override { return ++last_; }
  void stopEffect(unsigned) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void playMusic(const std::string&, const std::string&, bool) override {}
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  [[nodiscard]] bool isMusicPlaying() const override { return false; }
  void shutdown() override {}

private:
  unsigned last_ = 0;
};

} // namespace engine
