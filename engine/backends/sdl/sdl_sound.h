// Sound through SDL2_mixer: effects (Ogg Vorbis, decoded once per file) on mixer channels, each
// play with an id to stop it by; one music track streamed from its file's bytes. Only plain files
// are read (a named pipe in a sound's place is not waited on). Without a sound device,
// or after a file fails to load, everything goes on silently and the game is told the same as it
// would be with sound: what was started and not stopped or paused is playing.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;
struct _Mix_Music; // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name for Mix_Music

namespace engine::sdl {

class MixerSound final : public SoundBackend {
public:
  MixerSound() = default;
  ~MixerSound() override;

  // Opens the sound device; false (after one message) when there is none, and the game runs silent.
  bool open();
  // Opens it on a thread of its own, so that a slow or missing device delays nothing: the game goes
  // on meanwhile, and the effects and music it starts before the device is there begin when it is
  // (poll() hands it over on the caller's thread).
  void openInBackground();
  // Takes the device the background opening got, once it is done; true when nothing is pending.
  bool poll();
  // Waits for the background opening to end and takes its device.
  void finishOpening();
  [[nodiscard]] bool hasDevice() const { return open_; }
  [[nodiscard]] bool isOpening() const { return opener_.joinable(); }
  // How long the device took to open (or to fail), in milliseconds; 0 before it is known.
  [[nodiscard]] double openingMilliseconds() const { return openingMs_; }

  unsigned playEffect(const std::string& path, const std::string& fullPath, bool loop) override;
  // Plays under an id the caller chose (a caller that numbers plays itself); ids must not repeat.
  void playEffectAs(unsigned id, const std::string& path, const std::string& fullPath, bool loop);
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void playMusic(const std::string& path, const std::string& fullPath, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  [[nodiscard]] bool isMusicPlaying() const override;
  // The game's end: everything stops and the device closes; later calls play nothing.
  void shutdown() override;
  // The host's end (the same, without the game being involved).
  void close();

  // What is audible now (tests).
  [[nodiscard]] bool isEffectAudible(unsigned id) const;
  [[nodiscard]] bool isMusicAudible() const;
  [[nodiscard]] int channelsPlaying() const;
  [[nodiscard]] std::size_t decodedEffects() const { return chunks_.size(); }
  [[nodiscard]] const std::string& music() const { return music_; }

private:
  struct Waiting {
    unsigned id;
    std::string path;
    std::string fullPath;
    bool loop;
  };
  // The device, opened on whatever thread calls it; the reason of a failure in *why.
  static bool openDevice(std::string* why);
  void deviceOpened();
  void startTrack();
  Mix_Chunk* chunk(const std::string& path, const std::string& fullPath);
  int findChannel(unsigned id) const;

  bool open_ = false;
  bool closed_ = false;
  bool audioStarted_ = false;
  unsigned nextId_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;
  // Which play each channel carries now: a finished play's id must never stop a later sound that
  // was given its channel.
  std::vector<unsigned> channelOwner_;
  std::string music_;
  std::string musicFullPath_;
  _Mix_Music* track_ = nullptr;
  std::vector<std::uint8_t> musicBytes_;
  bool musicLoop_ = false;
  bool musicPaused_ = false;
  std::thread opener_;
  std::atomic<bool> openerDone_{false};
  bool openerSucceeded_ = false;
  std::string openerError_;
  double openingMs_ = 0;
  // Effects started while the device was being opened, still to play when it is there.
  std::vector<Waiting> waiting_;
  bool effectsPaused_ = false;
};

} // namespace engine::sdl
