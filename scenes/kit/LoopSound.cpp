/*
 * Pairs each started loop with its effect id, so repeated start or stop calls do nothing more.
 */
#include "scenes/kit/LoopSound.h"

#include "core/GlobalVar.h"
#include "engine/audio.h"
#include "engine/runtime.h"

namespace kit {

void LoopSound::start() {
  if (id_ == kSilent) {
    id_ = GlobalVar::playEffectLoop(name_);
  }
}

void LoopSound::stop() {
  if (id_ != kSilent) {
    engine::audio().stopEffect(id_);
    id_ = kSilent;
  }
}

} // namespace kit
