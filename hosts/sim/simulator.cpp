#include "hosts/sim/simulator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

#include "app/Entries.h"
#include "core/PlatformBridge.h"
#include "core/SceneBase.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"

namespace sim {

namespace {
std::string fmt(double v) {
  char buffer[48];
  if (std::fabs(v - std::round(v)) < 1e-4) {
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(v));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
  }
  std::string s = buffer;
  return s == "-0" ? "0" : s;
}

void collect(engine::Node* node, std::vector<engine::Node*>& out) {
  // Drawing order: children below z 0 before the node, the rest after it.
  const auto ordered = node->childrenInDrawingOrder();
  std::size_t i = 0;
  for (; i < ordered.size() && ordered[i]->zOrder() < 0; ++i) {
    collect(ordered[i], out);
  }
  out.push_back(node);
  for (; i < ordered.size(); ++i) {
    collect(ordered[i], out);
  }
}
} // namespace

Simulator::Simulator(Options options) : options_(std::move(options)) {
  settingsPath_ = options_.settings;
  if (settingsPath_.empty()) {
    std::string pattern = "/tmp/airport-sim-settings-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
      ::close(fd);
      settingsPath_ = pattern;
      ownsSettings_ = true;
    }
  }
  if (options_.traceOut != nullptr) {
    std::ostream* out = options_.traceOut;
    trace_.setSink([out](const engine::Trace::Event& e) { *out << e.json() << '\n' << std::flush; });
  }
  renderer_ = std::make_unique<engine::NullRenderer>();
  sound_ = std::make_unique<engine::RecordingSound>(&trace_);
  bridge_ = std::make_unique<RecordingBridge>(&trace_);
  setPlatformBridge(bridge_.get());
  runtime_ = std::make_unique<engine::Runtime>(
      engine::RuntimeConfig{options_.assets, settingsPath_, renderer_.get(), sound_.get(), &trace_});
}

Simulator::~Simulator() {
  runtime_.reset();
  if (platformBridge() == bridge_.get()) {
    setPlatformBridge(nullptr);
  }
  if (ownsSettings_) {
    std::remove(settingsPath_.c_str());
  }
}

void Simulator::launch() { app::surfaceCreated(kSurfaceWidth, kSurfaceHeight); }

bool Simulator::startScene(const std::string& className) {
  if (!app::launched()) {
    launch();
  }
  engine::Scene* next = SceneRegistry::make(className);
  if (next == nullptr) {
    return false;
  }
  engine::director().replaceScene(next);
  frames(1);
  return true;
}

void Simulator::frames(int count) {
  for (int i = 0; i < count; ++i) {
    app::frame();
  }
}

void Simulator::wait(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

double Simulator::time() const { return engine::director().gameTime(); }

void Simulator::deliver(int phase, engine::Vec2 at) {
  // The runner's surface is the design size, so a pixel is a point; y counts from the top.
  app::touches(static_cast<engine::TouchPhase>(phase),
               {{0, at.x, static_cast<float>(kSurfaceHeight) - at.y}});
}

void Simulator::touch(engine::Vec2 at) {
  deliver(static_cast<int>(engine::TouchPhase::Began), at);
  frames(1);
}

void Simulator::move(engine::Vec2 to) {
  deliver(static_cast<int>(engine::TouchPhase::Moved), to);
  frames(1);
}

void Simulator::release(engine::Vec2 at) {
  deliver(static_cast<int>(engine::TouchPhase::Ended), at);
  frames(1);
}

void Simulator::tap(engine::Vec2 at) {
  touch(at);
  release(at);
}

void Simulator::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  touch(from);
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
  for (int i = 1; i <= steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(steps);
    move(from + (to - from) * k);
  }
  release(to);
}

void Simulator::back() {
  app::backKey();
  frames(1);
}

void Simulator::tilt(double ax) {
  app::acceleration(ax, 0, -1);
  frames(1);
}

void Simulator::background() { app::enteredBackground(); }

void Simulator::foreground() { app::willEnterForeground(); }

void Simulator::surface() { app::surfaceCreated(kSurfaceWidth, kSurfaceHeight); }

engine::Scene* Simulator::scene() const {
  return app::launched() ? engine::director().runningScene() : nullptr;
}

std::string Simulator::sceneName() const {
  const engine::Scene* s = scene();
  return s != nullptr ? s->name() : std::string{};
}

SceneBase* Simulator::layer() const {
  engine::Scene* s = scene();
  if (s == nullptr) {
    return nullptr;
  }
  return dynamic_cast<SceneBase*>(s->getChildByTag(1));
}

bool Simulator::ended() const { return engine::director().hasEnded(); }

std::vector<engine::Node*> Simulator::nodesShowing(const std::string& picture) const {
  std::vector<engine::Node*> all;
  std::vector<engine::Node*> matching;
  if (engine::Scene* s = scene()) {
    collect(s, all);
  }
  for (engine::Node* n : all) {
    if (n->isVisibleOnScreen() && n->pictureName() == picture) {
      matching.push_back(n);
    }
  }
  return matching;
}

engine::Node* Simulator::findPicture(const std::string& picture, int k) const {
  const auto matching = nodesShowing(picture);
  if (k < 1 || static_cast<std::size_t>(k) > matching.size()) {
    return nullptr;
  }
  return matching[static_cast<std::size_t>(k - 1)];
}

bool Simulator::tapPicture(const std::string& picture, int k) {
  engine::Node* node = findPicture(picture, k);
  if (node == nullptr) {
    return false;
  }
  tap(node->worldBoundingBox().center());
  return true;
}

std::string Simulator::dumpNodes() const {
  std::vector<engine::Node*> all;
  if (engine::Scene* s = scene()) {
    collect(s, all);
  }
  std::map<const engine::Node*, std::size_t> ids;
  for (std::size_t i = 0; i < all.size(); ++i) {
    ids[all[i]] = i;
  }
  std::string out = "[";
  for (std::size_t i = 0; i < all.size(); ++i) {
    const engine::Node* n = all[i];
    const auto parent = n->parent() != nullptr && ids.count(n->parent()) != 0
                            ? std::to_string(ids[n->parent()])
                            : std::string("-1");
    const engine::Rect box = n->worldBoundingBox();
    std::string item = "{\"id\":" + std::to_string(i) + ",\"parent\":" + parent + ",\"kind\":" +
                       engine::Trace::quote(n->kindName());
    const std::string picture = n->pictureName();
    if (!picture.empty()) {
      item += ",\"picture\":" + engine::Trace::quote(picture);
    }
    if (const std::string* text = n->text()) {
      item += ",\"text\":" + engine::Trace::quote(*text);
    }
    item += ",\"x\":" + fmt(n->positionX()) + ",\"y\":" + fmt(n->positionY());
    item += ",\"box\":[" + fmt(box.minX()) + "," + fmt(box.minY()) + "," + fmt(box.size.width) + "," +
            fmt(box.size.height) + "]";
    item += std::string(",\"visible\":") + (n->isVisibleOnScreen() ? "true" : "false");
    item += ",\"opacity\":" + std::to_string(n->opacity());
    item += ",\"scale\":[" + fmt(n->scaleX()) + "," + fmt(n->scaleY()) + "]";
    item += ",\"rotation\":" + fmt(n->rotation());
    item += ",\"z\":" + std::to_string(n->zOrder());
    item += ",\"tag\":" + std::to_string(n->tag());
    item += ",\"running\":" + std::to_string(n->numberOfRunningActions()) + "}";
    out += (i == 0 ? "" : ",") + item;
  }
  out += "]";
  return out;
}

void Simulator::dump() { trace_.emit("dump", {{"scene", sceneName()}, {"nodes", engine::RawJson{dumpNodes()}}}); }

std::vector<engine::Trace::Event> Simulator::events(const std::string& kind) const {
  std::vector<engine::Trace::Event> out;
  for (const auto& e : trace_.events()) {
    if (e.kind == kind) {
      out.push_back(e);
    }
  }
  return out;
}

std::vector<engine::Trace::Event> Simulator::events(const std::string& kind, const std::string& key,
                                                    const std::string& value) const {
  std::vector<engine::Trace::Event> out;
  for (const auto& e : trace_.events()) {
    if (e.kind == kind && e.text(key) == value) {
      out.push_back(e);
    }
  }
  return out;
}

} // namespace sim
