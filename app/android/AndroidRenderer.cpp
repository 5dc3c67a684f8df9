#include "app/android/AndroidRenderer.h"

#if defined(AIRPORT_ANDROID_GLES)
#include "engine/backends/gles/gles_renderer.h"
#else
#include "engine/backends/null/null_renderer.h"
#include "engine/backends/recording/recording_sound.h"
#endif

namespace android_host {

std::unique_ptr<engine::Renderer> makeRenderer() {
#if defined(AIRPORT_ANDROID_GLES)
  return std::make_unique<engine::gles::GlesRenderer>();
#else
  return std::make_unique<engine::NullRenderer>();
#endif
}

std::unique_ptr<engine::SoundBackend> makeSound([[maybe_unused]] engine::Trace* record) {
#if defined(AIRPORT_ANDROID_GLES)
  return nullptr;
#else
  return std::make_unique<engine::RecordingSound>(record);
#endif
}

} // namespace android_host
