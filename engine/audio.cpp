/*
 * Passes sounds to the backend under both the game's name and the full path, turning a lack of
 * memory into a warning instead of an exception.
 */
#include "engine/audio.h"

#include <new>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

void reportSoundFile(const std::string& path, const std::string& message) {
  log::warnOnce("sound:" + path, message);
}

// Only warns: the backend is called even for a missing file, so the effect still gets its id from
// there.
void Audio::checkFile(const std::string& path) const {
  if (!files_.exists(path)) {
    reportSoundFile(path, "cannot find sound " + path + "; it plays silently");
  }
}

unsigned Audio::playEffect(const std::string& path, bool loop) {
  try {
    checkFile(path);
    return backend_.playEffect(path, files_.fullPath(path), loop);
  } catch (const std::bad_alloc&) {
    reportSoundFile(path, "not enough memory to play sound " + path + "; it plays silently");
    return 0;
  }
}

void Audio::playBackgroundMusic(const std::string& path, bool loop) {
  try {
    checkFile(path);
    backend_.playMusic(path, files_.fullPath(path), loop);
  } catch (const std::bad_alloc&) {
    reportSoundFile(path, "not enough memory to play music " + path + "; it plays silently");
  }
}

} // namespace engine
