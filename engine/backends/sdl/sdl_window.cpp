/*
 * Opens an SDL window with its OpenGL ES context and owns both, together with SDL's video
 * subsystem. open() takes these in order and returns nothing if a step fails, leaving the
 * destructor to undo the steps that succeeded. makeContext() serves both the first opening and
 * recreateContext(), which swaps the context while keeping the window.
 */
#include "engine/backends/sdl/sdl_window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

namespace engine::sdl {

namespace {
// SDL reads these attributes when it creates the window as well as when it creates the context, so
// they have to be set before each.
void setContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // No alpha in the window: a compositor would otherwise show the desktop through faded pixels.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}
} // namespace

std::unique_ptr<GlWindow> GlWindow::open(const WindowOptions& options, std::string* error) {
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->vsync_ = options.vsync;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // Noted at once, so that a failure further down still stops the video subsystem when `w` is
  // destroyed.
  w->videoStarted_ = true;
  setContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (w->window_ == nullptr) {
    *error = std::string("cannot open a window with OpenGL ES 2.0: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 64, 48);
  if (!w->makeContext(error)) {
    return nullptr;
  }
  return w;
}

bool GlWindow::makeContext(std::string* error) {
  setContextAttributes();
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    *error = std::string("cannot make an OpenGL ES 2.0 context: ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    *error = std::string("cannot use the OpenGL ES context: ") + SDL_GetError();
    // The context stays in context_ here, and the destructor deletes it.
    return false;
  }
  // Without vsync (or where the driver refuses it) the host paces its frames itself.
  SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  return true;
}

GlWindow::~GlWindow() {
  // Released in the reverse order of creation: the context belongs to the window, and the window
  // to the video subsystem. Each check covers an opening that stopped partway.
  if (context_ != nullptr) {
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

unsigned GlWindow::id() const {
  return SDL_GetWindowID(window_);
}

void GlWindow::windowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

void GlWindow::drawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

bool GlWindow::isFullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test also
  // recognises the desktop mode that toggleFullscreen() sets.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlWindow::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool GlWindow::recreateContext(std::string* error) {
  // The old context is detached from the thread before it is deleted.
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  return makeContext(error);
}

std::string GlWindow::describe() const {
  const auto text = [](GLenum what) {
    // glGetString() gives null when no context is current or the call fails, and a std::string
    // cannot be built from null.
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s != nullptr ? s : "?");
  };
  return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

} // namespace engine::sdl
