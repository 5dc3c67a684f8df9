// The renderer this build of the library draws with.
#pragma once

#include <memory>

#include "engine/renderer.h"

namespace android_host {

// OpenGL ES 2 on Android; the null renderer in a desktop build of the library (the JVM tests).
std::unique_ptr<engine::Renderer> makeRenderer();

} // namespace android_host
