// One frame of updates for a scene of many sprites, each running a repeat-forever sequence of a
// move, a scale and a fade: what the engine must do every 1/60 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backends/null/null_renderer.h"
#include "engine/engine.h"
#include "tests/support/temp_folder.h"

namespace {

// A one-picture asset tree in a temporary folder, removed when the program ends.
struct BenchAssets {
  BenchAssets() {
    std::string pattern = test_support::tempPattern("airport-bench");
    dir = ::mkdtemp(pattern.data());
    engine::Image image;
    image.width = image.height = 32;
    image.rgba.assign(32 * 32 * 4, 255);
    const auto bytes = engine::encodePng(image);
    std::filesystem::create_directories(dir + "/gfx");
    std::ofstream(dir + "/gfx/dot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~BenchAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  BenchAssets(const BenchAssets&) = delete;
  BenchAssets& operator=(const BenchAssets&) = delete;
  std::string dir;
};

const std::string& benchAssets() {
  static const BenchAssets assets;
  return assets.dir;
}

void BM_FrameOfMovingSprites(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::NullRenderer renderer;
  engine::Runtime runtime(engine::RuntimeConfig{benchAssets(), "", &renderer, nullptr, nullptr});
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);
  for (int i = 0; i < count; ++i) {
    engine::Sprite* s = engine::Sprite::create("gfx/dot.png");
    s->setPosition(static_cast<float>(i % 1024), static_cast<float>((i * 7) % 768));
    layer->addChild(s, i % 5);
    const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
    s->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(d, {30, 10}), engine::ScaleTo::create(d, 1.5f), engine::FadeTo::create(d, 80),
         engine::MoveBy::create(d, {-30, -10}), engine::ScaleTo::create(d, 1.0f), engine::FadeTo::create(d, 255)})));
  }
  engine::director().runWithScene(scene);
  engine::director().frame();
  for (auto _ : state) {
    engine::director().frame();
  }
  state.counters["ns_per_node"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfMovingSprites)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same scene's draw list, as a drawing renderer would need it every frame.
void BM_DrawListOfSprites(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::NullRenderer renderer;
  engine::Runtime runtime(engine::RuntimeConfig{benchAssets(), "", &renderer, nullptr, nullptr});
  engine::Scene* scene = engine::Scene::create();
  for (int i = 0; i < count; ++i) {
    engine::Sprite* s = engine::Sprite::create("gfx/dot.png");
    s->setPosition(static_cast<float>(i % 1024), static_cast<float>((i * 7) % 768));
    scene->addChild(s, i % 5);
  }
  engine::director().runWithScene(scene);
  engine::DrawList list;
  for (auto _ : state) {
    list.clear();
    engine::director().buildDrawList(list);
    benchmark::DoNotOptimize(list.quadCount());
  }
  state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_DrawListOfSprites)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
