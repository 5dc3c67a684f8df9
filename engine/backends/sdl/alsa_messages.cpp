#include "engine/backends/sdl/alsa_messages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine::sdl {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
// libasound's snd_lib_error_handler_t.
extern "C" void dropAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                                const char* /*format*/, ...) {}
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);
} // namespace

void quietAlsaMessages() {
  // SDL loads libasound itself (or links it): the library opened here is the same one, and it stays
  // loaded, handler and all, for SDL to use.
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) {
    return;
  }
  if (void* set = ::dlsym(alsa, "snd_lib_error_set_handler"); set != nullptr) {
    reinterpret_cast<SetErrorHandler>(set)(dropAlsaMessage);
  }
}
#else
void quietAlsaMessages() {}
#endif

} // namespace engine::sdl
