#include "engine/backends/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/backends/sdl/alsa_messages.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine::sdl {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 128;

// SDL reads from memory of at most INT_MAX bytes, and not of none; nullptr (and the reason) for
// those.
SDL_RWops* readerOf(const std::vector<std::uint8_t>& bytes, std::string& why) {
  if (bytes.empty()) {
    why = "the file is empty";
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    why = "file too large";
    return nullptr;
  }
  SDL_RWops* reader = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (reader == nullptr) {
    why = SDL_GetError();
  }
  return reader;
}

// Why the mixer would refuse to play a decoded chunk, or empty when it plays: a file cut off
// before its first sound decodes to nothing, and one cut inside a sample frame to a part frame.
std::string whyUnplayable(const Mix_Chunk& c) {
  if (c.alen == 0) {
    return "it decodes to no sound at all";
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    const auto frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    if (frameBytes > 0 && c.alen % frameBytes != 0) {
      return "it decodes to a part of a sample frame";
    }
  }
  return {};
}
} // namespace

MixerSound::~MixerSound() {
  close();
}

bool MixerSound::openDevice(std::string* why) {
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    *why = std::string("cannot decode Ogg Vorbis (") + Mix_GetError() + "); the game runs silent";
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    *why = std::string("no sound device (") + Mix_GetError() + "); the game runs silent";
    Mix_Quit();
    return false;
  }
  return true;
}

bool MixerSound::open() {
  if (open_ || closed_) {
    return open_;
  }
  if (isOpening()) {
    finishOpening();
    return open_;
  }
  const Uint64 started = SDL_GetPerformanceCounter();
  quietAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::error(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
    return false;
  }
  audioStarted_ = true;
  std::string why;
  const bool opened = openDevice(&why);
  openingMs_ = static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
  if (!opened) {
    log::error(why);
    return false;
  }
  deviceOpened();
  return true;
}

void MixerSound::openInBackground() {
  if (open_ || closed_ || isOpening()) {
    return;
  }
#ifdef __EMSCRIPTEN__
  // The web page's program has no threads (and a browser opens its audio at once anyway).
  open();
  return;
#endif
  // The audio subsystem starts here, on the caller's thread (it is quick, and SDL's subsystems
  // are not to be started from two threads at once); only the device, which may keep a caller
  // waiting, opens on the thread.
  const Uint64 started = SDL_GetPerformanceCounter();
  quietAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::error(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  audioStarted_ = true;
  openerDone_ = false;
  try {
    opener_ = std::thread([this, started] {
      openerSucceeded_ = openDevice(&openerError_);
      openingMs_ = static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
                   static_cast<double>(SDL_GetPerformanceFrequency());
      openerDone_ = true;
    });
  } catch (const std::exception&) {
    // No thread: the device opens here and now, as it would without one.
    std::string why;
    if (openDevice(&why)) {
      deviceOpened();
    } else {
      log::error(why);
    }
  }
}

bool MixerSound::poll() {
  if (!isOpening()) {
    return true;
  }
  if (!openerDone_) {
    return false;
  }
  finishOpening();
  return true;
}

void MixerSound::finishOpening() {
  if (!isOpening()) {
    return;
  }
  opener_.join();
  if (!openerSucceeded_) {
    log::error(openerError_);
    waiting_.clear();
    return;
  }
  deviceOpened();
}

void MixerSound::deviceOpened() {
  channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  open_ = true;
  std::vector<Waiting> waiting;
  waiting.swap(waiting_);
  for (const Waiting& w : waiting) {
    playEffectAs(w.id, w.path, w.fullPath, w.loop);
  }
  if (effectsPaused_) {
    Mix_Pause(-1);
  }
  if (!music_.empty()) {
    startTrack();
  }
}

void MixerSound::close() {
  if (isOpening()) {
    finishOpening();
  }
  waiting_.clear();
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (track_ != nullptr) {
      Mix_FreeMusic(track_);
    }
    for (auto& [name, c] : chunks_) {
      if (c != nullptr) {
        Mix_FreeChunk(c);
      }
    }
    Mix_CloseAudio();
    Mix_Quit();
  }
  // Stopping SDL's audio waits up to a tenth of a second for its device watcher: at the end, not
  // when a device fails to open at the start.
  if (std::exchange(audioStarted_, false)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  track_ = nullptr;
  musicBytes_.clear();
  chunks_.clear();
  channelOwner_.clear();
  open_ = false;
  closed_ = true;
}

Mix_Chunk* MixerSound::chunk(const std::string& path, const std::string& fullPath) {
  if (auto it = chunks_.find(fullPath); it != chunks_.end()) {
    return it->second;
  }
  Mix_Chunk* c = nullptr;
  std::string why;
  if (const auto bytes = readPlainFile(fullPath, &why)) {
    // Decoded whole at once: the bytes are not needed afterwards.
    if (SDL_RWops* reader = readerOf(*bytes, why)) {
      c = Mix_LoadWAV_RW(reader, 1);
      why = c == nullptr ? Mix_GetError() : whyUnplayable(*c);
      if (c != nullptr && !why.empty()) {
        Mix_FreeChunk(c);
        c = nullptr;
      }
    }
  }
  if (c == nullptr) {
    // A missing file was named by the engine already, under the same key.
    reportSoundFile(path, "cannot play sound " + path + " (" + why + "); it plays silently");
  }
  chunks_[fullPath] = c; // a file that failed is not decoded again
  return c;
}

unsigned MixerSound::playEffect(const std::string& path, const std::string& fullPath, bool loop) {
  const unsigned id = nextId_++;
  playEffectAs(id, path, fullPath, loop);
  return id;
}

void MixerSound::playEffectAs(unsigned id, const std::string& path, const std::string& fullPath, bool loop) {
  nextId_ = std::max(nextId_, id + 1);
  if (!open_) {
    if (isOpening()) {
      waiting_.push_back({id, path, fullPath, loop});
    }
    return;
  }
  Mix_Chunk* c = chunk(path, fullPath);
  if (c == nullptr) {
    return;
  }
  // Every channel busy is a shortage, met with more channels; a refusal with channels free is the
  // file's, which is named and not played again.
  const auto allBusy = [this] { return static_cast<std::size_t>(Mix_Playing(-1)) >= channelOwner_.size(); };
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0 && allBusy() && channelOwner_.size() < static_cast<std::size_t>(kMostChannels)) {
    const int more = std::min(kMostChannels, static_cast<int>(channelOwner_.size()) * 2);
    channelOwner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), 0);
    channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  if (channel < 0 && !allBusy()) {
    reportSoundFile(path, "cannot play sound " + path + " (" + Mix_GetError() + "); it plays silently");
    Mix_FreeChunk(c);
    chunks_[fullPath] = nullptr;
    return;
  }
  if (channel < 0 || static_cast<std::size_t>(channel) >= channelOwner_.size()) {
    log::warnOnce("sound-channels", "too many sounds at once; some are left out");
    return;
  }
  channelOwner_[static_cast<std::size_t>(channel)] = id;
}

int MixerSound::findChannel(unsigned id) const {
  if (id == 0) {
    return -1;
  }
  const auto it = std::find(channelOwner_.begin(), channelOwner_.end(), id);
  return it == channelOwner_.end() ? -1 : static_cast<int>(it - channelOwner_.begin());
}

void MixerSound::stopEffect(unsigned id) {
  std::erase_if(waiting_, [id](const Waiting& w) { return w.id == id; });
  const int channel = findChannel(id);
  if (channel < 0) {
    return;
  }
  Mix_HaltChannel(channel);
  channelOwner_[static_cast<std::size_t>(channel)] = 0;
}

void MixerSound::stopAllEffects() {
  waiting_.clear();
  if (open_) {
    Mix_HaltChannel(-1);
  }
  std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

void MixerSound::pauseAllEffects() {
  effectsPaused_ = true;
  if (open_) {
    Mix_Pause(-1);
  }
}

void MixerSound::resumeAllEffects() {
  effectsPaused_ = false;
  if (open_) {
    Mix_Resume(-1);
  }
}

void MixerSound::playMusic(const std::string& path, const std::string& fullPath, bool loop) {
  if (closed_) {
    return;
  }
  stopMusic();
  music_ = path;
  musicFullPath_ = fullPath;
  musicLoop_ = loop;
  musicPaused_ = false;
  if (open_) {
    startTrack();
  }
}

void MixerSound::startTrack() {
  const std::string path = music_;
  const std::string fullPath = musicFullPath_;
  std::string why;
  if (auto bytes = readPlainFile(fullPath, &why)) {
    // Music is decoded as it plays: its bytes stay while the track does.
    musicBytes_ = std::move(*bytes);
    if (SDL_RWops* reader = readerOf(musicBytes_, why)) {
      track_ = Mix_LoadMUS_RW(reader, 1);
      why = track_ == nullptr ? Mix_GetError() : "";
    }
  }
  if (track_ == nullptr) {
    musicBytes_.clear();
    reportSoundFile(path, "cannot play music " + path + " (" + why + "); it plays silently");
    return;
  }
  if (Mix_PlayMusic(track_, musicLoop_ ? -1 : 0) != 0) {
    log::warnOnce("music-play:" + path, "cannot play music " + path + " (" + Mix_GetError() + ")");
  }
  if (musicPaused_) {
    Mix_PauseMusic();
  }
}

void MixerSound::stopMusic() {
  if (open_) {
    Mix_HaltMusic();
    if (track_ != nullptr) {
      Mix_FreeMusic(track_);
    }
  }
  track_ = nullptr;
  musicBytes_.clear();
  music_.clear();
  musicFullPath_.clear();
  musicPaused_ = false;
}

void MixerSound::pauseMusic() {
  if (music_.empty()) {
    return;
  }
  musicPaused_ = true;
  if (open_) {
    Mix_PauseMusic();
  }
}

void MixerSound::resumeMusic() {
  musicPaused_ = false;
  if (open_) {
    Mix_ResumeMusic();
  }
}

bool MixerSound::isMusicPlaying() const {
  if (music_.empty() || musicPaused_) {
    return false;
  }
  // A track played once is over when the mixer says so; a looping one plays until stopped.
  if (open_ && track_ != nullptr && !musicLoop_) {
    return Mix_PlayingMusic() != 0;
  }
  return true;
}

void MixerSound::shutdown() {
  close();
}

bool MixerSound::isEffectAudible(unsigned id) const {
  const int channel = findChannel(id);
  return open_ && channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

bool MixerSound::isMusicAudible() const {
  return open_ && track_ != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

int MixerSound::channelsPlaying() const {
  return open_ ? Mix_Playing(-1) : 0;
}

} // namespace engine::sdl
