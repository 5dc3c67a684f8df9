// A resizable SDL2 window with an OpenGL ES 2.0 context current on the calling thread.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
  std::string title; // the window bar's text, the host's name for the game
  int width = 1024;
  int height = 768;
  bool fullscreen = false;
  // Waits for the display's refresh on every swap.
  bool vsync = true;
};

class GlWindow {
public:
  // The window and its context, or nothing (and the reason in *error).
  static std::unique_ptr<GlWindow> open(const WindowOptions& options, std::string* error);
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  [[nodiscard]] SDL_Window* window() const { return window_; }
  [[nodiscard]] unsigned id() const;
  // The size in window coordinates (what mouse events use) and in GL pixels (they differ on
  // high-density displays).
  void windowSize(int& width, int& height) const;
  void drawableSize(int& width, int& height) const;
  void swap();
  void toggleFullscreen();
  [[nodiscard]] bool isFullscreen() const;
  // Throws the GL context away and makes a new one, as when a device loses it: every GL object is
  // gone afterwards. False (and the reason) when no new context could be made.
  bool recreateContext(std::string* error);
  // "OpenGL ES 3.2 Mesa ..., llvmpipe ..." for messages.
  [[nodiscard]] std::string describe() const;

private:
  GlWindow() = default;
  bool makeContext(std::string* error);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = true;
  bool videoStarted_ = false;
};

} // namespace engine::sdl
