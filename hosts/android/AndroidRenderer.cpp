/*
 * Chooses the renderer and the sound backend at compile time. One macro selects the renderer and
 * another the sound, so the two choices are independent.
 */
#include "hosts/android/AndroidRenderer.h"

#include "engine/backends/android/jni_sound.h"

#if defined(AIRPORT_ANDROID_GLES)
#include "engine/backends/gles/gles_renderer.h"
#else
#include "engine/backends/null/null_renderer.h"
#endif
#if !defined(AIRPORT_ANDROID_DEVICE)
#include "engine/backends/recording/tee_sound.h"
#endif

namespace android_host {

std::unique_ptr<engine::Renderer> makeRenderer() {
#if defined(AIRPORT_ANDROID_GLES)
  return std::make_unique<engine::gles::GlesRenderer>();
#else
  return std::make_unique<engine::NullRenderer>();
#endif
}

Sound makeSound([[maybe_unused]] engine::Trace* record) {
  Sound sound;
#if defined(AIRPORT_ANDROID_DEVICE)
  sound.backend = std::make_unique<engine::jni::JniSound>(kSoundClass);
#else
  auto recorded = std::make_unique<engine::TeeSound<engine::jni::JniSound>>(record, kSoundClass);
  // Taken while recorded still owns the backend, since the move below leaves it null. The pointer
  // does not own the record.
  sound.record = &recorded->record();
  sound.backend = std::move(recorded);
#endif
  return sound;
}

} // namespace android_host
