#include "engine/audio.h"

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

void Audio::checkFile(const std::string& path) const {
  if (!files_.exists(path)) {
    log::warnOnce("sound:" + path, "cannot find sound " + path + "; it plays silently");
  }
}

unsigned Audio::playEffect(const std::string& path, bool loop) {
  checkFile(path);
  return backend_.playEffect(path, files_.fullPath(path), loop);
}

void Audio::playBackgroundMusic(const std::string& path, bool loop) {
  checkFile(path);
  backend_.playMusic(path, files_.fullPath(path), loop);
}

} // namespace engine
