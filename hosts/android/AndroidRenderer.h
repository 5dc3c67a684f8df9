// The renderer and the sound this build of the library plays through.
#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/renderer.h"
#include "engine/trace.h"

namespace engine {
class RecordingSound;
}

namespace android_host {

// The app's Java class that plays the game's sound (SoundPool for effects, MediaPlayer for music).
inline constexpr const char* kSoundClass = "com/quillora/airporttrip/GameSound";

// A desktop build of the library keeps a record of what the game asks (AndroidHost.h's record()).
#if defined(AIRPORT_ANDROID_DEVICE)
inline constexpr bool kKeepsRecord = false;
#else
inline constexpr bool kKeepsRecord = true;
#endif

// OpenGL ES 2 on Android; the null renderer in a desktop build of the library (the JVM tests).
std::unique_ptr<engine::Renderer> makeRenderer();

struct Sound {
  std::unique_ptr<engine::SoundBackend> backend;
  // What the game asked for, kept by the desktop build (nullptr on Android).
  const engine::RecordingSound* record = nullptr;
};

// On Android the sound plays through kSoundClass (engine/backends/android/jni_sound.h). The
// desktop build of the library calls the same Java class (the JVM tests bring one that records
// what reaches it) and also records every call in `record`, so that the tests can compare what
// the game asked for with what Java was told.
Sound makeSound(engine::Trace* record);

} // namespace android_host
