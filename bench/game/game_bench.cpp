// The game's own speed and memory, run headless on the simulator (null renderer):
//
//   BM_Launch                 the application starts and its first scene (the splash) is built
//   BM_BuildScene/<S>/0       building scene S on its first visit on the null renderer: every picture
//                             read and checked on the game's thread (its header and chunks: its size and soundness)
//   BM_BuildScene/<S>/1       building it again with its pictures already in the texture cache
//   BM_FirstVisit/<S>         the first visit as a drawing renderer pays it: the scene built and its
//                             later pictures asked for (the game's thread: headers read, decoding
//                             handed to the worker threads; counter build_ms), then every picture
//                             decoded (the time, wall clock: what a fade must cover); pixels go to a
//                             renderer that keeps nothing
//   BM_Frame/<S>              one frame of updates of S running, its opening animation done
//   BM_DrawList/<S>           the draw list of that frame, as a drawing renderer needs it each frame
//   BM_FirstDraw/<S>          the first draw list of S just built, its labels' text drawn
//   BM_Playthrough            launch, the ticket counter and the check-in desks played by touches
//   BM_WholeTrip              the runner replaying the whole trip's script (testkit/trip.h, as
//                             airport-trip-script writes it) from launch, its trace written as it
//                             goes: counter x_real_time, game seconds played per second
//
// Every scene the game registers is measured, in the order of their names.
//
// Counters per scene: nodes (every node in the tree, shown or not), quads and batches (of the draw
// list: one batch is one draw call), texture_changes (batches whose picture differs from the one
// before: a batch more than those is a blend change), texture_bytes (width x height x 4 of every
// distinct texture the scene's nodes hold: pictures, particle pictures and the pictures labels draw
// their text into), picture_bytes (every picture the scene has cached once it runs: its nodes' and its
// later pictures) and labels (text nodes: each lays its text out when built and rasterises it on its
// first draw).
// The null renderer keeps the pictures' checked sizes for the life of the process, so the figures of
// a first visit forget them before each build to pay for the checks a new process makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Entries.h"
#include "core/SceneBase.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "hosts/sim/script.h"
#include "hosts/sim/simulator.h"
#include "testkit/pixel_sink.h"
#include "testkit/play.h"
#include "testkit/trip.h"

namespace {

struct Figures {
  double nodes = 0;
  double quads = 0;
  double batches = 0;
  double textureChanges = 0;
  double textureBytes = 0;
  double pictureBytes = 0;
  double labels = 0;
};

std::uint64_t textureBytes(const engine::Texture* t) {
  return static_cast<std::uint64_t>(t->width()) * static_cast<std::uint64_t>(t->height()) * 4;
}

// Nodes, and the memory of the textures they hold, counting a shared texture once.
void walk(const engine::Node* node, Figures& out, std::set<const engine::Texture*>& seen) {
  out.nodes += 1;
  const engine::Texture* texture = nullptr;
  switch (node->kind()) {
  case engine::NodeKind::Sprite:
    texture = static_cast<const engine::Sprite*>(node)->texture();
    break;
  case engine::NodeKind::Particles:
    texture = static_cast<const engine::ParticleEmitter*>(node)->texture();
    break;
  case engine::NodeKind::Button:
    if (const auto* button = dynamic_cast<const engine::ImageButton*>(node)) {
      if (const engine::SpriteFrame* frame = button->shownFrame()) {
        texture = frame->texture();
      }
    }
    break;
  case engine::NodeKind::Label: {
    // A label draws its text into a picture of its measured size (whole pixels, at least one).
    out.labels += 1;
    const engine::Size size = node->contentSize();
    const auto w = static_cast<std::uint64_t>(std::max(1, static_cast<int>(size.width)));
    const auto h = static_cast<std::uint64_t>(std::max(1, static_cast<int>(size.height)));
    out.textureBytes += static_cast<double>(w * h * 4);
    break;
  }
  default:
    break;
  }
  if (texture != nullptr && seen.insert(texture).second) {
    out.textureBytes += static_cast<double>(textureBytes(texture));
  }
  for (const engine::Node* child : node->children()) {
    walk(child, out, seen);
  }
}

Figures measure(const engine::Scene* scene) {
  Figures f;
  if (scene == nullptr) {
    return f;
  }
  std::set<const engine::Texture*> seen;
  walk(scene, f, seen);
  engine::DrawList list;
  engine::director().buildDrawList(list);
  f.quads = static_cast<double>(list.quadCount());
  f.batches = static_cast<double>(list.batches().size());
  const engine::Texture* previous = nullptr;
  for (std::size_t i = 0; i < list.batches().size(); ++i) {
    const engine::Texture* t = list.batches()[i].texture;
    f.textureChanges += i == 0 || t != previous ? 1 : 0;
    previous = t;
  }
  f.pictureBytes = static_cast<double>(engine::textureCache().figures().residentBytes);
  return f;
}

void report(benchmark::State& state, const Figures& f) {
  state.counters["nodes"] = f.nodes;
  state.counters["quads"] = f.quads;
  state.counters["batches"] = f.batches;
  state.counters["labels"] = f.labels;
  state.counters["texture_changes"] = f.textureChanges;
  state.counters["texture_bytes"] =
      benchmark::Counter(f.textureBytes, benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
  state.counters["picture_bytes"] =
      benchmark::Counter(f.pictureBytes, benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
}

void BM_FirstVisit(benchmark::State& state, const std::string& name) {
  play::PixelSink sink;
  const auto runtime =
      std::make_unique<engine::Runtime>(engine::RuntimeConfig{AIRPORT_DEFAULT_ASSET_DIR, "", &sink, nullptr, nullptr});
  app::surfaceCreated(1024, 768);
  engine::textureCache().finishDecoding();
  double buildMs = 0;
  double pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::director().frame();
    engine::textureCache().releaseUnused(engine::director().liveSceneNames());
    const std::size_t before = engine::textureCache().figures().loads;
    state.ResumeTiming();
    const auto started = std::chrono::steady_clock::now();
    engine::Ptr<engine::Scene> scene(SceneRegistry::make(name));
    engine::textureCache().loadLater(name);
    buildMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    engine::textureCache().finishDecoding();
    state.PauseTiming();
    pictures = static_cast<double>(engine::textureCache().figures().loads - before);
    scene->cleanup();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["build_ms"] = benchmark::Counter(buildMs, benchmark::Counter::kAvgIterations);
  state.counters["pictures_loaded"] = pictures;
}

// The named scene on screen, its opening animation over (and a second more for the entry
// animations that outlast it). False when the scene is not built or does not stay.
bool openScene(sim::Simulator& sim, const std::string& name) {
  if (!sim.startScene(name)) {
    return false;
  }
  play::waitUntil(
      sim,
      [&] {
        const SceneBase* layer = sim.layer();
        return layer == nullptr || !layer->isFrozen();
      },
      5);
  sim.wait(1);
  return sim.sceneName() == name;
}

void BM_Launch(benchmark::State& state) {
  Figures f;
  double cached = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::TextureCache::forgetKnownSizes();
    state.ResumeTiming();
    auto game = std::make_unique<sim::Simulator>();
    game->launch();
    game->frames(1);
    state.PauseTiming();
    f = measure(game->scene());
    cached = static_cast<double>(engine::textureCache().size());
    game.reset();
    state.ResumeTiming();
  }
  report(state, f);
  state.counters["cached_pictures"] = cached;
}

void BM_BuildScene(benchmark::State& state, const std::string& name) {
  const bool picturesCached = state.range(0) != 0;
  sim::Simulator sim;
  sim.launch();
  sim.frames(1);
  if (!SceneRegistry::has(name)) {
    state.SkipWithError(("no scene " + name + " is built").c_str());
    return;
  }
  if (picturesCached) {
    engine::Ptr<engine::Scene> first(SceneRegistry::make(name));
    first->cleanup();
    first.reset();
    sim.frames(1);
  }
  double cachedBefore = 0;
  double cachedAfter = 0;
  for (auto _ : state) {
    if (!picturesCached) {
      state.PauseTiming();
      engine::TextureCache::forgetKnownSizes();
      engine::textureCache().clear();
      cachedBefore = static_cast<double>(engine::textureCache().size());
      state.ResumeTiming();
    }
    engine::Ptr<engine::Scene> scene(SceneRegistry::make(name));
    state.PauseTiming();
    cachedAfter = static_cast<double>(engine::textureCache().size());
    // A scene that never ran still holds its actions and schedules, and through them its nodes:
    // stop them, then a frame, as the game runs between scenes, sweeps them out and frees the rest.
    scene->cleanup();
    scene.reset();
    sim.frames(1);
    state.ResumeTiming();
  }
  if (!picturesCached) {
    state.counters["pictures_loaded"] = cachedAfter - cachedBefore;
  }
}

void BM_Frame(benchmark::State& state, const std::string& name) {
  sim::Simulator sim;
  if (!openScene(sim, name)) {
    state.SkipWithError(("scene " + name + " does not run").c_str());
    return;
  }
  const Figures f = measure(sim.scene());
  for (auto _ : state) {
    sim.frames(1);
    if (sim.sceneName() != name) {
      // The scene moved on by itself (the splash does): put it back, outside the timing.
      state.PauseTiming();
      if (!openScene(sim, name)) {
        state.SkipWithError(("scene " + name + " does not stay").c_str());
        break;
      }
      state.ResumeTiming();
    }
  }
  report(state, f);
}

void BM_DrawList(benchmark::State& state, const std::string& name) {
  sim::Simulator sim;
  if (!openScene(sim, name)) {
    state.SkipWithError(("scene " + name + " does not run").c_str());
    return;
  }
  // The first draw rasterises every label's text; the figure is the steady frame after it.
  engine::DrawList list;
  engine::director().buildDrawList(list);
  for (auto _ : state) {
    list.clear();
    engine::director().buildDrawList(list);
    benchmark::DoNotOptimize(list.quadCount());
  }
  report(state, measure(sim.scene()));
}

// The first draw list of a scene just put on screen: on top of the steady draw list, every label
// lays its text out again and draws it into a picture of its own.
void BM_FirstDraw(benchmark::State& state, const std::string& name) {
  sim::Simulator sim;
  sim.launch();
  engine::DrawList list;
  for (auto _ : state) {
    state.PauseTiming();
    if (!sim.startScene(name)) {
      state.SkipWithError(("no scene " + name + " is built").c_str());
      break;
    }
    list.clear();
    state.ResumeTiming();
    engine::director().buildDrawList(list);
    benchmark::DoNotOptimize(list.quadCount());
  }
}

void BM_Playthrough(benchmark::State& state) {
  double frames = 0;
  double gameSeconds = 0;
  double cached = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::TextureCache::forgetKnownSizes();
    state.ResumeTiming();
    auto game = std::make_unique<sim::Simulator>();
    const auto played = chain::playFromLaunchToCheckInPanel(*game);
    state.PauseTiming();
    if (!played) {
      state.SkipWithError(played.message());
      break;
    }
    frames += static_cast<double>(engine::director().frameCount());
    gameSeconds += game->time();
    cached = static_cast<double>(engine::textureCache().size());
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["cached_pictures"] = cached;
}

// The whole trip as the runner's script, recorded once from a headless trip.
const std::string& wholeTripScript() {
  static const std::string script = [] {
    std::ostringstream out;
    sim::Simulator game;
    game.recordScript(&out);
    const auto played = chain::playTrip(game);
    game.recordScript(nullptr);
    return played ? out.str() : std::string();
  }();
  return script;
}

void BM_WholeTrip(benchmark::State& state) {
  if (wholeTripScript().empty()) {
    state.SkipWithError("the trip could not be played");
    return;
  }
  double gameSeconds = 0;
  for (auto _ : state) {
    // As a new runner process finds it: no picture's size known yet.
    engine::TextureCache::forgetKnownSizes();
    std::ostringstream trace;
    std::istringstream script(wholeTripScript());
    sim::Simulator game({AIRPORT_DEFAULT_ASSET_DIR, "", &trace});
    game.trace().setKeepEvents(false);
    game.launch();
    if (auto error = sim::runScript(game, script)) {
      state.SkipWithError(("line " + std::to_string(error->line) + ": " + error->message).c_str());
      break;
    }
    gameSeconds += game.time();
  }
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RegisterBenchmark("BM_Launch", BM_Launch)->Unit(benchmark::kMillisecond);
  // Every scene the game builds: a new scene is measured without a change here.
  const std::vector<std::string> scenes = SceneRegistry::names();
  for (const std::string& name : scenes) {
    benchmark::RegisterBenchmark(("BM_BuildScene/" + name).c_str(), BM_BuildScene, name)
        ->ArgName("cached")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const std::string& name : scenes) {
    benchmark::RegisterBenchmark(("BM_FirstVisit/" + name).c_str(), BM_FirstVisit, name)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (const std::string& name : scenes) {
    benchmark::RegisterBenchmark(("BM_Frame/" + name).c_str(), BM_Frame, name)->Unit(benchmark::kMicrosecond);
  }
  for (const std::string& name : scenes) {
    benchmark::RegisterBenchmark(("BM_DrawList/" + name).c_str(), BM_DrawList, name)->Unit(benchmark::kMicrosecond);
  }
  for (const std::string& name : scenes) {
    benchmark::RegisterBenchmark(("BM_FirstDraw/" + name).c_str(), BM_FirstDraw, name)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_Playthrough", BM_Playthrough)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_WholeTrip", BM_WholeTrip)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
