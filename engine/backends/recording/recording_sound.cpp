/*
 * Keeps a small model of what would be sounding and reports each call to the trace. State changes
 * come before the event is emitted, and with a null trace only the event is dropped, so the
 * answers to the game stay the same.
 */
#include "engine/backends/recording/recording_sound.h"

#include "engine/trace.h"

namespace engine {

void RecordingSound::record(const char* kind, const char* action) {
  if (trace_ != nullptr) {
    trace_->emit(kind, {{"action", std::string(action)}});
  }
}

unsigned RecordingSound::playEffect(const std::string& path, const std::string&, bool loop) {
  // One-shot effects use up an id too; stopping an effect does not free its id.
  const unsigned id = nextId_++;
  // Only loops are kept: a one-shot ends by itself, and no call would come to remove it.
  if (loop) {
    loops_[id] = path;
  }
  if (trace_ != nullptr) {
    trace_->emit(
        "effect",
        {{"action", std::string("play")}, {"name", path}, {"loop", loop}, {"id", static_cast<std::int64_t>(id)}});
  }
  return id;
}

void RecordingSound::stopEffect(unsigned id) {
  // An unknown id or a one-shot's erases nothing, yet the call is still recorded.
  loops_.erase(id);
  if (trace_ != nullptr) {
    trace_->emit("effect", {{"action", std::string("stop")}, {"id", static_cast<std::int64_t>(id)}});
  }
}

void RecordingSound::stopAllEffects() {
  loops_.clear();
  record("effect", "stop-all");
}

void RecordingSound::pauseAllEffects() {
  effectsPaused_ = true;
  record("effect", "pause-all");
}

void RecordingSound::resumeAllEffects() {
  effectsPaused_ = false;
  record("effect", "resume-all");
}

void RecordingSound::playMusic(const std::string& path, const std::string&, bool loop) {
  music_ = path;
  musicPaused_ = false;
  if (trace_ != nullptr) {
    trace_->emit("music", {{"action", std::string("play")}, {"name", path}, {"loop", loop}});
  }
}

void RecordingSound::stopMusic() {
  music_.clear();
  musicPaused_ = false;
  record("music", "stop");
}

void RecordingSound::pauseMusic() {
  // With no track loaded there is nothing to pause, so the flag stays off.
  if (!music_.empty()) {
    musicPaused_ = true;
  }
  record("music", "pause");
}

void RecordingSound::resumeMusic() {
  musicPaused_ = false;
  record("music", "resume");
}

void RecordingSound::shutdown() {
  shutDown_ = true;
  loops_.clear();
  music_.clear();
  record("sound", "shutdown");
}

} // namespace engine
