// Frame time and draw calls of the GL renderer in a window: a scene of many sprites over a few
// pictures, and each of the game's scenes. Each iteration is one engine frame (updates, draw list,
// GL calls) and waits for the GPU to finish it; the time is wall time, since Mesa's software
// rasteriser draws on threads of its own.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Entries.h"
#include "core/PlatformBridge.h"
#include "core/SceneRegistry.h"
#include "engine/backends/gles/gles_renderer.h"
#include "engine/backends/sdl/sdl_window.h"
#include "engine/engine.h"
#include "engine/trace.h"
#include "support/virtual_display.h"
#include "tests/support/temp_folder.h"

namespace {

// Removes the pictures the benchmark wrote when the program ends.
struct TemporaryFolder {
  std::string path;
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

std::string benchAssets() {
  static const TemporaryFolder folder{[] {
    std::string pattern = test_support::tempPattern("airport-desktop-bench");
    std::string d = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(d + "/gfx");
    for (int k = 0; k < 4; ++k) {
      engine::Image image;
      image.width = image.height = 48;
      image.rgba.resize(48 * 48 * 4);
      for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = static_cast<std::uint8_t>(60 * k);
        image.rgba[i + 1] = static_cast<std::uint8_t>(255 - 60 * k);
        image.rgba[i + 2] = 128;
        image.rgba[i + 3] = static_cast<std::uint8_t>((i / 4) % 48 < 24 ? 255 : 160);
      }
      const auto bytes = engine::encodePng(image);
      std::ofstream(d + "/gfx/p" + std::to_string(k) + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return d;
  }()};
  return folder.path;
}

// A window with its context and the engine drawing into it.
struct Stage {
  std::unique_ptr<engine::sdl::GlWindow> window;
  engine::gles::GlesRenderer renderer;
  std::unique_ptr<engine::Runtime> runtime;

  bool open(benchmark::State& state, const std::string& assets) {
    std::string why;
    if (!desktop_test::ensureDisplay(&why)) {
      state.SkipWithError(("no display: " + why).c_str());
      return false;
    }
    engine::sdl::WindowOptions options;
    options.vsync = false;
    window = engine::sdl::GlWindow::open(options, &why);
    if (!window) {
      state.SkipWithError(why.c_str());
      return false;
    }
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeConfig{assets, "", &renderer, nullptr, nullptr});
    int w = 0;
    int h = 0;
    window->drawableSize(w, h);
    renderer.resize(w, h);
    runtime->view().setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    return true;
  }

  void frame() {
    engine::director().frame();
    glFinish();
  }

  void report(benchmark::State& state) {
    const auto& s = renderer.lastFrame();
    state.counters["draw_calls"] = static_cast<double>(s.drawCalls);
    state.counters["changes"] = static_cast<double>(s.stateChanges);
    state.counters["quads"] = static_cast<double>(s.quads);
  }

  ~Stage() {
    runtime.reset();
    if (window) {
      renderer.releaseGlObjects();
    }
    window.reset();
    SDL_Quit();
  }
};

// Sprites over four pictures, moving, scaling and fading; the picture changes every `run` sprites
// in drawing order, so the frame needs count / run draw calls.
void BM_DrawMovingSprites(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const auto run = static_cast<int>(state.range(1));
  Stage stage;
  if (!stage.open(state, benchAssets())) {
    return;
  }
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);
  for (int i = 0; i < count; ++i) {
    engine::Sprite* s = engine::Sprite::create("gfx/p" + std::to_string((i / run) % 4) + ".png");
    s->setPosition(static_cast<float>((i * 37) % 1024), static_cast<float>((i * 53) % 768));
    layer->addChild(s);
    const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
    s->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(d, {30, 10}), engine::ScaleTo::create(d, 1.5f),
                                engine::FadeTo::create(d, 80), engine::RotateBy::create(d, 45)}),
         engine::Spawn::create({engine::MoveBy::create(d, {-30, -10}), engine::ScaleTo::create(d, 1.0f),
                                engine::FadeTo::create(d, 255), engine::RotateBy::create(d, -45)})})));
  }
  engine::director().runWithScene(scene);
  stage.frame();
  for (auto _ : state) {
    stage.frame();
  }
  stage.report(state);
}
BENCHMARK(BM_DrawMovingSprites)
    ->Args({2000, 2000})
    ->Args({2000, 50})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ArgNames({"sprites", "run"});

// One of the game's scenes, three seconds after it came on screen (its opening played), drawn
// frame after frame.
// The game launched in the stage's window, its platform calls recorded; gone with the object.
struct LaunchedGame {
  explicit LaunchedGame(Stage& stage) : stage_(stage) {
    setPlatformBridge(&bridge_);
    int w = 0;
    int h = 0;
    stage.window->drawableSize(w, h);
    app::surfaceCreated(w, h);
  }
  LaunchedGame(const LaunchedGame&) = delete;
  LaunchedGame& operator=(const LaunchedGame&) = delete;
  ~LaunchedGame() {
    stage_.runtime.reset();
    setPlatformBridge(nullptr);
  }

private:
  Stage& stage_;
  engine::Trace trace_;
  RecordingBridge bridge_{&trace_};
};

void BM_DrawScene(benchmark::State& state, const std::string& name) {
  Stage stage;
  if (!stage.open(state, AIRPORT_ASSET_DIR)) {
    return;
  }
  const LaunchedGame game(stage);
  engine::director().replaceScene(SceneRegistry::make(name));
  for (int i = 0; i < 3 * 60; ++i) {
    stage.frame();
  }
  for (auto _ : state) {
    stage.frame();
  }
  stage.report(state);
}

// Coming to one of the game's scenes through the game's fade of 0.2 s, its pictures not cached (each
// time from the exit dialog, after whose fade they are let go): every frame of the fade and the one
// after it, from the frame that asks for the scene. The time is the whole way; longest_frame_ms the
// longest of those frames, updates, uploads, drawing and the GPU's work in it.
void BM_ChangeTo(benchmark::State& state, const std::string& name) {
  Stage stage;
  if (!stage.open(state, AIRPORT_ASSET_DIR)) {
    return;
  }
  const LaunchedGame game(stage);
  const auto milliseconds = [](std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
  };
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::director().replaceScene(SceneRegistry::make("SceneExit"), 0.2f);
    for (int i = 0; i < 30; ++i) {
      stage.frame();
    }
    state.ResumeTiming();
    auto started = std::chrono::steady_clock::now();
    engine::director().replaceScene(SceneRegistry::make(name), 0.2f);
    stage.frame();
    longest = std::max(longest, milliseconds(started));
    for (int i = 0; i < 13; ++i) {
      started = std::chrono::steady_clock::now();
      stage.frame();
      longest = std::max(longest, milliseconds(started));
    }
  }
  state.counters["longest_frame_ms"] = longest;
}

} // namespace

int main(int argc, char** argv) {
  for (const std::string& name : SceneRegistry::names()) {
    benchmark::RegisterBenchmark(("BM_ChangeTo/" + name).c_str(),
                                 [name](benchmark::State& state) { BM_ChangeTo(state, name); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  for (const std::string& name : SceneRegistry::names()) {
    benchmark::RegisterBenchmark(("BM_DrawScene/" + name).c_str(),
                                 [name](benchmark::State& state) { BM_DrawScene(state, name); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
