/*
 * Builds the engine over a live window for each drawing test and turns what it draws into colours
 * a test can compare. Setup writes the pictures, opens the window, then joins runtime and renderer
 * at the window's pixel size. A test puts up a layer, runs a frame, and samples the pixels which
 * that frame stored, so sampling sees nothing newer than the last frame call. Teardown undoes the
 * setup in an order the GL context dictates.
 */
#include "support/gl_fixture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/virtual_display.h"
#include "tests/support/temp_folder.h"

namespace desktop_test {

void writeSolidPicture(const std::string& path, int w, int h, Rgb colour, int alpha) {
  engine::Image image;
  image.width = w;
  image.height = h;
  // Widened before multiplying, so that a large picture cannot overflow int; 8 x 8 gives 256
  // bytes.
  image.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = static_cast<std::uint8_t>(colour.r);
    image.rgba[i + 1] = static_cast<std::uint8_t>(colour.g);
    image.rgba[i + 2] = static_cast<std::uint8_t>(colour.b);
    image.rgba[i + 3] = static_cast<std::uint8_t>(alpha);
  }
  const auto bytes = engine::encodePng(image);
  // An ofstream makes no folders, so the first picture written also creates gfx.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GlTest::SetUp() {
  // A skip returns from here with window and runtime null and assets empty; GoogleTest still calls
  // TearDown, which therefore checks for them.
  REQUIRE_DISPLAY();
  std::string pattern = test_support::tempPattern("airport-desktop-test");
  assets = ::mkdtemp(pattern.data());
  writeSolidPicture(assets + "/gfx/red.png", 100, 100, {255, 0, 0});
  writeSolidPicture(assets + "/gfx/green.png", 100, 100, {0, 255, 0});
  writeSolidPicture(assets + "/gfx/blue.png", 100, 100, {0, 0, 255});
  writeSolidPicture(assets + "/gfx/white.png", 100, 100, {255, 255, 255});
  writeSolidPicture(assets + "/gfx/dot.png", 8, 8, {255, 255, 255});
  std::error_code ec;
  std::filesystem::create_directories(assets + "/fonts", ec);
  // With an error code the copy does not throw, so a missing font does not stop the setup.
  std::filesystem::copy_file(std::string(AIRPORT_ASSET_DIR) + "/fonts/Dimbo.ttf", assets + "/fonts/Dimbo.ttf", ec);

  engine::sdl::WindowOptions options;
  options.vsync = false;
  std::string error;
  window = engine::sdl::GlWindow::open(options, &error);
  ASSERT_NE(window, nullptr) << error;
  int w = 0;
  int h = 0;
  window->drawableSize(w, h);
  runtime = std::make_unique<engine::Runtime>(engine::RuntimeConfig{assets, "", &renderer, &sound, &trace});
  engine::director().setView(&runtime->view());
  runtime->view().setFrameSize({static_cast<float>(w), static_cast<float>(h)});
  renderer.resize(w, h);
  ASSERT_TRUE(renderer.ready()) << window->describe();
}

void GlTest::TearDown() {
  // The runtime holds pointers to the renderer, sound and trace, so it goes first. GL objects can
  // be released only while the window's context exists, hence before the window is reset.
  runtime.reset();
  if (window) {
    renderer.releaseGlObjects();
  }
  window.reset();
  SDL_Quit();
  if (!assets.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
  }
}

engine::Layer* GlTest::showLayer() {
  engine::Scene* scene = engine::Scene::create();
  scene->setName("DrawingTest");
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer, 0, 1);
  engine::director().runWithScene(scene);
  return layer;
}

void GlTest::frame() {
  engine::director().frame();
  // Read before the swap, since the back buffer's contents are undefined after it.
  pixels = renderer.readPixels();
  window->swap();
}

// Gives -1 in each channel, which no pixel can match, when no frame has been read.
Rgb GlTest::at(float x, float y) const {
  if (pixels.width <= 0 || pixels.height <= 0) {
    return {-1, -1, -1};
  }
  const engine::Size d = engine::director().designSize();
  const int px = std::clamp(static_cast<int>(x * static_cast<float>(pixels.width) / d.width), 0, pixels.width - 1);
  // Design y grows upwards but rows are counted from the top: with a design height of 100 and 200
  // rows, y = 25 gives row 150, and y = 0 gives 200, clamped to 199.
  const int py =
      std::clamp(static_cast<int>((d.height - y) * static_cast<float>(pixels.height) / d.height), 0, pixels.height - 1);
  const std::size_t i =
      (static_cast<std::size_t>(py) * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(px)) * 4;
  return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
}

std::size_t GlTest::distinctColours() const {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
    // Packs a pixel into one key, alpha left out: 255, 128, 0 becomes 0xFF8000.
    seen.insert(static_cast<std::uint32_t>(pixels.rgba[i]) << 16 | static_cast<std::uint32_t>(pixels.rgba[i + 1]) << 8 |
                pixels.rgba[i + 2]);
  }
  return seen.size();
}

void GlTest::resizeWindow(int w, int h) {
  SDL_SetWindowSize(window->window(), w, h);
  SDL_PumpEvents();
  int dw = 0;
  int dh = 0;
  // The size is asked for again because drawable pixels can differ from the requested window size.
  // The stored pixels keep the old size until the next frame.
  window->drawableSize(dw, dh);
  renderer.resize(dw, dh);
  runtime->view().setFrameSize({static_cast<float>(dw), static_cast<float>(dh)});
}

} // namespace desktop_test
