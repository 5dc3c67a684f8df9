// One frame of updates for a scene of many sprites, each running a repeat-forever sequence of a
// move, a scale and a fade: what the engine must do every 1/60 s; and the draw list of such a scene.
// Each comes beside its floor, BM_Flat…: the same work on a flat array of plain structs, with no
// tree, no actions and no virtual calls (bench/engine/per-node prints the ratios).
#include <benchmark/benchmark.h>

#include <array>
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

// From a scene's few thousand nodes to far more than any scene has.
void nodeCounts(benchmark::internal::Benchmark* b) {
  for (const int count : {2000, 8000, 32000, 128000}) {
    b->Arg(count);
  }
}

const std::string& benchAssets() {
  // Built on the first call and shared by both benchmarks, so the picture is written once per
  // process.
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
BENCHMARK(BM_FrameOfMovingSprites)->Apply(nodeCounts)->Unit(benchmark::kMicrosecond);

// The floor of a frame of updates: each sprite a plain struct stepping through the same sequence.
struct FlatSprite {
  float x = 0, y = 0, scale = 1, opacity = 255;
  float duration = 1;
  float elapsed = 0;
  int step = 0;
  float fromX = 0, fromY = 0, fromScale = 1, fromOpacity = 255;
};

void applyStep(FlatSprite& s, float t) {
  constexpr std::array<float, 6> kDx{30, 0, 0, -30, 0, 0};
  constexpr std::array<float, 6> kDy{10, 0, 0, -10, 0, 0};
  switch (s.step) {
  case 0:
  case 3:
    s.x = s.fromX + kDx[static_cast<std::size_t>(s.step)] * t;
    s.y = s.fromY + kDy[static_cast<std::size_t>(s.step)] * t;
    break;
  case 1:
  case 4:
    s.scale = s.fromScale + ((s.step == 1 ? 1.5f : 1.0f) - s.fromScale) * t;
    break;
  default:
    s.opacity = s.fromOpacity + ((s.step == 2 ? 80.0f : 255.0f) - s.fromOpacity) * t;
    break;
  }
}

void advance(FlatSprite& s, float dt) {
  s.elapsed += dt;
  while (s.elapsed >= s.duration) {
    applyStep(s, 1);
    s.elapsed -= s.duration;
    s.step = (s.step + 1) % 6;
    s.fromX = s.x, s.fromY = s.y, s.fromScale = s.scale, s.fromOpacity = s.opacity;
  }
  applyStep(s, s.elapsed / s.duration);
}

std::vector<FlatSprite> flatSprites(int count) {
  std::vector<FlatSprite> sprites(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    FlatSprite& s = sprites[static_cast<std::size_t>(i)];
    s.x = s.fromX = static_cast<float>(i % 1024);
    s.y = s.fromY = static_cast<float>((i * 7) % 768);
    s.duration = 0.5f + static_cast<float>(i % 7) * 0.1f;
  }
  return sprites;
}

void BM_FlatFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<FlatSprite> sprites = flatSprites(count);
  for (auto _ : state) {
    for (FlatSprite& s : sprites) {
      advance(s, 1.0f / 60);
    }
    benchmark::DoNotOptimize(sprites.data());
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_node"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlatFrame)->Apply(nodeCounts)->Unit(benchmark::kMicrosecond);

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
  state.counters["ns_per_node"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawListOfSprites)->Apply(nodeCounts)->Unit(benchmark::kMicrosecond);

// The floor of a draw list: each sprite a plain struct whose quad is carried to design space (an
// unturned sprite: scale and place) and appended in z order, already sorted.
void BM_FlatDrawList(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  struct Flat {
    float x, y, scale, width, height;
    std::uint8_t opacity;
  };
  std::vector<Flat> sprites;
  for (int z = 0; z < 5; ++z) {
    for (int i = z; i < count; i += 5) {
      sprites.push_back({static_cast<float>(i % 1024), static_cast<float>((i * 7) % 768), 1, 32, 32, 255});
    }
  }
  std::vector<engine::Vertex> vertices(sprites.size() * 4);
  for (auto _ : state) {
    engine::Vertex* out = vertices.data();
    for (const Flat& s : sprites) {
      const float w = s.width * s.scale;
      const float h = s.height * s.scale;
      const float x0 = s.x - w / 2;
      const float y0 = s.y - h / 2;
      *out++ = {x0, y0, 0, 1, 255, 255, 255, s.opacity};
      *out++ = {x0 + w, y0, 1, 1, 255, 255, 255, s.opacity};
      *out++ = {x0, y0 + h, 0, 0, 255, 255, 255, s.opacity};
      *out++ = {x0 + w, y0 + h, 1, 0, 255, 255, 255, s.opacity};
    }
    benchmark::DoNotOptimize(vertices.data());
  }
  state.counters["ns_per_node"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlatDrawList)->Apply(nodeCounts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
