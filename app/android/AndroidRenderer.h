// The renderer and the sound this build of the library plays through.
#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/renderer.h"
#include "engine/trace.h"

namespace android_host {

// OpenGL ES 2 on Android; the null renderer in a desktop build of the library (the JVM tests).
std::unique_ptr<engine::Renderer> makeRenderer();

// The sound backend, nullptr for silence. Android has no mixer of ours yet, so the game is silent
// there; the desktop build records every sound call in `record` so that the JVM tests can hear
// what the game plays.
std::unique_ptr<engine::SoundBackend> makeSound(engine::Trace* record);

} // namespace android_host
