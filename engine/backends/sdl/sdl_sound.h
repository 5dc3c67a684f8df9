// Sound through SDL2_mixer: effects (Ogg Vorbis, decoded once per file) on mixer channels, each
// play with an id to stop it by; one music track streamed from its file's bytes. Only plain files
// are read (a named pipe in a sound's place is not waited on). Without a sound device,
// or after a file fails to load, everything goes on silently and the game is told the same as it
// would be with sound: what was started and not stopped or paused is playing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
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
  [[nodiscard]] bool hasDevice() const { return open_; }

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
  Mix_Chunk* chunk(const std::string& path, const std::string& fullPath);
  int findChannel(unsigned id) const;

  bool open_ = false;
  bool closed_ = false;
  unsigned nextId_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;
  // Which play each channel carries now: a finished play's id must never stop a later sound that
  // was given its channel.
  std::vector<unsigned> channelOwner_;
  std::string music_;
  _Mix_Music* track_ = nullptr;
  std::vector<std::uint8_t> musicBytes_;
  bool musicLoop_ = false;
  bool musicPaused_ = false;
};

} // namespace engine::sdl
