/*
 * Drives the game without a window: input goes in through the app's entry calls, and what happens
 * is collected in a trace. Most inputs are delivered and then followed by one frame, while
 * background, foreground, surface, dump and the gate seed run none. An optional recorder is told
 * of inputs as script commands; the counter quiet_ keeps it from also hearing the smaller steps
 * and frames that an input is made of. recordScript() builds on this to write a script that can be
 * played back.
 */
#include "hosts/sim/simulator.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/Entries.h"
#include "core/CustomVar.h"
#include "core/GateGuard.h"
#include "core/PlatformBridge.h"
#include "core/SceneBase.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "hosts/common/app_identity.h"
#include "hosts/common/scene_walk.h"
#include "hosts/common/script.h"

namespace sim {

// The renderer, sound and bridge come before the runtime, which is given raw pointers to them.
// settingsPath_ reads options_, not the moved-from parameter, so options_ must be declared first.
Simulator::Simulator(Options options) : options_(std::move(options)), settingsPath_(options_.settings) {
  if (options_.traceOut != nullptr) {
    std::ostream* out = options_.traceOut;
    // The sink captures this and the bare stream pointer, so the stream must outlive the tracing.
    // After the first failure it writes nothing more, which keeps the first reason in traceError_.
    trace_.setSink([this, out](const engine::Trace::Event& e) {
      if (traceError_) {
        return;
      }
      *out << e.json() << '\n' << std::flush;
      // The flush just before makes a full disk show on the event that met it, not at some later
      // one.
      if (!*out) {
        traceError_ = std::strerror(errno);
      }
    });
  }
  renderer_ = std::make_unique<engine::NullRenderer>();
  sound_ = std::make_unique<engine::RecordingSound>(&trace_);
  bridge_ = std::make_unique<RecordingBridge>(&trace_);
  setPlatformBridge(bridge_.get());
  engine::log::setName(hosts::kLogName);
  runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeConfig{options_.assets, settingsPath_, renderer_.get(),
                                                                     sound_.get(), &trace_, hosts::kSettingsHeader});
}

Simulator::~Simulator() {
  // The runtime goes first because it was given pointers to the other members. The global bridge
  // is cleared only if it is still this simulator's, so that one set since then stays in place.
  runtime_.reset();
  if (platformBridge() == bridge_.get()) {
    setPlatformBridge(nullptr);
  }
}

void Simulator::launch() {
  app::surfaceCreated(kSurfaceWidth, kSurfaceHeight);
}

// An unknown name returns false, but by then the game may already have been launched.
bool Simulator::startScene(const std::string& className) {
  if (!app::launched()) {
    launch();
    // What the menu sets when it opens, which the splash leads to on every launch.
    CustomVar::fromMenu = true;
    CustomVar::selectedApp = -1;
  }
  engine::Scene* next = SceneRegistry::make(className);
  if (next == nullptr) {
    return false;
  }
  engine::director().replaceScene(next);
  // Goes through frames(), so a recorder hears of it as a wait of one frame.
  frames(1);
  return true;
}

void Simulator::setRecorder(std::function<void(const hosts::script::Command&)> recorder) {
  recorder_ = std::move(recorder);
}

void Simulator::recordScript(std::ostream* out) {
  // Frames still owed belong to the old stream, so they are written before script_ changes. That
  // stream must stay alive until this call.
  if (script_ != nullptr) {
    writeWait();
  }
  script_ = out;
  idleFrames_ = 0;
  if (out == nullptr) {
    setRecorder(nullptr);
    return;
  }
  setRecorder([this](const hosts::script::Command& command) {
    if (command.verb == hosts::script::Verb::Wait) {
      // Waits are only added up here and written as one before the next input: frames(20) and then
      // frames(40) become a single wait of 1 s.
      idleFrames_ += hosts::script::framesFor(command.seconds);
      return;
    }
    writeWait();
    *script_ << hosts::script::lineFor(command) << '\n';
  });
}

// Splits the owed frames into waits the parser accepts. If the longest were 5,184,000 frames,
// 6,000,000 would become that and 816,000. The verb is not set, so a default Command has to be a
// wait.
void Simulator::writeWait() {
  // The runner takes no wait longer than a day.
  const long long longest = hosts::script::framesFor(hosts::script::kLongestTime);
  hosts::script::Command wait;
  while (idleFrames_ > 0) {
    const long long frames = std::min(idleFrames_, longest);
    wait.seconds = static_cast<double>(frames) * kFrame;
    *script_ << hosts::script::lineFor(wait) << '\n';
    idleFrames_ -= frames;
  }
}

// True means that quiet_ was raised, and the caller must lower it again, which Told does. False
// means there is no recorder, or an outer input has already been told.
bool Simulator::record(const hosts::script::Command& command) {
  if (!recorder_ || quiet_ > 0) {
    return false;
  }
  recorder_(command);
  ++quiet_;
  return true;
}

namespace {
hosts::script::Command input(hosts::script::Verb verb, engine::Vec2 at = {}) {
  hosts::script::Command c;
  c.verb = verb;
  c.at = at;
  return c;
}

// Ends the quiet of an input told to the recorder when it is done.
class Told {
public:
  Told(bool told, int& quiet) : told_(told), quiet_(quiet) {}
  Told(const Told&) = delete;
  Told& operator=(const Told&) = delete;
  ~Told() {
    // Lowers only what its own record() raised. In a tap, quiet_ goes to 1; the touch and release
    // inside get false and leave it there, and the end of the tap brings it back to 0.
    if (told_) {
      --quiet_;
    }
  }

private:
  bool told_;
  int& quiet_;
};
} // namespace

void Simulator::frames(int count) {
  // Frames run inside a told input are left out, because replaying that input runs them again.
  if (count > 0 && recorder_ && quiet_ == 0) {
    hosts::script::Command wait;
    wait.seconds = count * kFrame;
    recorder_(wait);
  }
  for (int i = 0; i < count; ++i) {
    app::frame();
  }
}

void Simulator::wait(double seconds) {
  // Whole frames are what gets run and recorded, so a recorder hears the rounded time rather than
  // the seconds given here.
  frames(static_cast<int>(hosts::script::framesFor(seconds)));
}

double Simulator::time() const {
  return engine::director().gameTime();
}

void Simulator::deliver(int phase, const std::vector<std::pair<int, engine::Vec2>>& fingers) {
  // The runner's surface is the design size, so a pixel is a point; y counts from the top.
  static_assert(kSurfaceWidth == hosts::script::kScreen.width && kSurfaceHeight == hosts::script::kScreen.height);
  std::vector<app::PixelTouch> touches;
  for (const auto& [id, at] : fingers) {
    const engine::Vec2 pixel = hosts::script::surfacePixel(at);
    touches.push_back({id, pixel.x, pixel.y});
  }
  app::touches(static_cast<engine::TouchPhase>(phase), touches);
}

void Simulator::oneFinger(hosts::script::Verb verb, engine::TouchPhase phase, engine::Vec2 at, int finger) {
  hosts::script::Command c = input(verb, at);
  c.finger = finger;
  // Must live to the end of the method, so that the frame below counts as part of this input and
  // not as a wait.
  const Told told(record(c), quiet_);
  deliver(static_cast<int>(phase), {{finger, at}});
  frames(1);
}

void Simulator::touch(engine::Vec2 at, int finger) {
  oneFinger(hosts::script::Verb::Touch, engine::TouchPhase::Began, at, finger);
}

void Simulator::move(engine::Vec2 to, int finger) {
  oneFinger(hosts::script::Verb::Move, engine::TouchPhase::Moved, to, finger);
}

void Simulator::release(engine::Vec2 at, int finger) {
  oneFinger(hosts::script::Verb::Release, engine::TouchPhase::Ended, at, finger);
}

// The fingers arrive together in a single call with one phase, then share one frame; calling
// touch() for each would spread them over several.
void Simulator::palm(engine::TouchPhase phase, const std::vector<std::pair<int, engine::Vec2>>& fingers) {
  deliver(static_cast<int>(phase), fingers);
  frames(1);
}

// Takes two frames, one with the finger down and one with it lifted, but is recorded as one
// command.
void Simulator::tap(engine::Vec2 at) {
  const Told told(record(input(hosts::script::Verb::Tap, at)), quiet_);
  touch(at);
  release(at);
}

void Simulator::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  hosts::script::Command told = input(hosts::script::Verb::Drag, from);
  told.to = to;
  told.seconds = seconds;
  const Told quiet(record(told), quiet_);
  touch(from);
  // With n points on the path the drag takes n + 2 frames, counting the touch and the release.
  for (const engine::Vec2 at : hosts::script::dragPath(from, to, seconds)) {
    move(at);
  }
  release(to);
}

void Simulator::back() {
  const Told told(record(input(hosts::script::Verb::Back)), quiet_);
  app::backKey();
  frames(1);
}

void Simulator::tilt(double ax) {
  hosts::script::Command c = input(hosts::script::Verb::Tilt);
  c.tilt = ax;
  const Told told(record(c), quiet_);
  app::acceleration(ax, 0, -1);
  frames(1);
}

void Simulator::background() {
  // No frame follows, matching the script's timing, in which this command takes none.
  const Told told(record(input(hosts::script::Verb::Background)), quiet_);
  app::enteredBackground();
}

void Simulator::foreground() {
  const Told told(record(input(hosts::script::Verb::Foreground)), quiet_);
  app::willEnterForeground();
}

void Simulator::seedGate(std::uint32_t seed) {
  hosts::script::Command c = input(hosts::script::Verb::GateSeed);
  c.seed = seed;
  const Told told(record(c), quiet_);
  GateGuard::seedQuestions(seed);
}

void Simulator::surface() {
  const Told told(record(input(hosts::script::Verb::Surface)), quiet_);
  app::surfaceCreated(kSurfaceWidth, kSurfaceHeight);
}

engine::Scene* Simulator::scene() const {
  // The director is asked for a scene only after launch; before that the callers get null and must
  // allow for it.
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
  // Null as well when the child with tag 1 is not a SceneBase.
  return dynamic_cast<SceneBase*>(s->getChildByTag(1));
}

bool Simulator::ended() const {
  return engine::director().hasEnded();
}

std::vector<engine::Node*> Simulator::nodesShowing(const std::string& picture) const {
  return hosts::visibleNodesShowing(scene(), picture);
}

engine::Node* Simulator::findPicture(const std::string& picture, int k) const {
  const auto matching = nodesShowing(picture);
  // k counts from 1: with three matches, 3 gives index 2 and 4 gives null. Without the first test,
  // 0 would pass the second and index far outside the vector.
  if (k < 1 || static_cast<std::size_t>(k) > matching.size()) {
    return nullptr;
  }
  return matching[static_cast<std::size_t>(k - 1)];
}

hosts::script::PictureTap Simulator::pictureTap(const std::string& picture, int k) const {
  std::vector<engine::Vec2> centres;
  for (const engine::Node* node : nodesShowing(picture)) {
    centres.push_back(node->worldBoundingBox().center());
  }
  return hosts::script::pictureTap(picture, k, centres);
}

bool Simulator::tapPicture(const std::string& picture, int k) {
  const hosts::script::PictureTap where = pictureTap(picture, k);
  if (where.error) {
    return false;
  }
  // Recorded as a tap at the point found, not by picture name, so a replay taps that same point.
  tap(where.at);
  return true;
}

std::string Simulator::dumpNodes() const {
  return hosts::dumpNodes(scene());
}

void Simulator::dump() {
  hosts::writeDump(trace_, scene());
}

// Returns copies in trace order, so the result stays valid while the trace grows.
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
