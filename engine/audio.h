// The audio engine: effects by file name, each with an id to stop it by; one background music
// track. A backend does the playing (a real mixer, or one that only records the calls).
#pragma once

#include <string>

namespace engine {

class FileSystem;

class SoundBackend {
public:
  SoundBackend() = default;
  SoundBackend(const SoundBackend&) = delete;
  SoundBackend& operator=(const SoundBackend&) = delete;
  virtual ~SoundBackend() = default;

  // `path` is the file name as the game names it ("sfx/touch.ogg"); `fullPath` where it lies.
  virtual unsigned playEffect(const std::string& path, const std::string& fullPath, bool loop) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void playMusic(const std::string& path, const std::string& fullPath, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // Playing and not paused.
  [[nodiscard]] virtual bool isMusicPlaying() const = 0;
  virtual void shutdown() = 0;
};

// Reports a problem with a sound file once per file, whichever part finds it first: the engine a
// file that is missing, a player one that it cannot decode.
void reportSoundFile(const std::string& path, const std::string& message);

// What the game talks to. A sound file that is missing is reported once and plays silently; so
// does one that there is not memory enough to play.
class Audio {
public:
  Audio(const FileSystem& files, SoundBackend& backend) : files_(files), backend_(backend) {}

  unsigned playEffect(const std::string& path, bool loop = false);
  void stopEffect(unsigned id) { backend_.stopEffect(id); }
  void stopAllEffects() { backend_.stopAllEffects(); }
  void pauseAllEffects() { backend_.pauseAllEffects(); }
  void resumeAllEffects() { backend_.resumeAllEffects(); }
  void playBackgroundMusic(const std::string& path, bool loop);
  void stopBackgroundMusic() { backend_.stopMusic(); }
  void pauseBackgroundMusic() { backend_.pauseMusic(); }
  void resumeBackgroundMusic() { backend_.resumeMusic(); }
  [[nodiscard]] bool isBackgroundMusicPlaying() const { return backend_.isMusicPlaying(); }
  void shutdown() { backend_.shutdown(); }
  [[nodiscard]] SoundBackend& backend() { return backend_; }

private:
  void checkFile(const std::string& path) const;
  const FileSystem& files_;
  SoundBackend& backend_;
};

} // namespace engine
