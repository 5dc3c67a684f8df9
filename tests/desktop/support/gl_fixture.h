// A fixture for drawing tests: a real window with its OpenGL ES 2.0 context (on the virtual
// display), the engine over the GL renderer and a recording sound, and an asset folder of the
// fixture's own pictures (plain colours, so that every pixel of a frame can be predicted).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/gles/gles_renderer.h"
#include "engine/backends/recording/recording_sound.h"
#include "engine/backends/sdl/sdl_window.h"
#include "engine/engine.h"
#include "engine/trace.h"

namespace desktop_test {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// Writes a PNG of one colour; `alpha` 0..255.
void writeSolidPicture(const std::string& path, int w, int h, Rgb colour, int alpha = 255);

class GlTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A scene with one layer on screen at once.
  engine::Layer* showLayer();
  // One frame of the engine (which draws it), then the window's pixels.
  void frame();
  // The colour of the frame just drawn at a design point.
  [[nodiscard]] Rgb at(float x, float y) const;
  // The number of distinct colours in the frame just drawn.
  [[nodiscard]] std::size_t distinctColours() const;
  // The window made anew at w x h pixels (the engine is told, as the player tells it).
  void resizeWindow(int w, int h);

  std::string assets;
  std::unique_ptr<engine::sdl::GlWindow> window;
  engine::gles::GlesRenderer renderer;
  engine::Trace trace;
  engine::RecordingSound sound{&trace};
  std::unique_ptr<engine::Runtime> runtime;
  engine::Image pixels;
};

} // namespace desktop_test
