// The game run headless, frame by frame, on the null renderer with the recording sound and bridge:
// what the airport-sim runner and the tests drive. Every input goes through the same entries as on
// a device; every sound, setting, scene change and platform call lands in the trace.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/null/null_renderer.h"
#include "engine/backends/recording/recording_sound.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/trace.h"
#include "hosts/common/script.h"

namespace engine {
class Node;
class Runtime;
class Scene;
} // namespace engine
class RecordingBridge;
class SceneBase;

namespace sim {

struct Options {
  std::string assets = AIRPORT_DEFAULT_ASSET_DIR;
  // The settings file; empty: the settings are kept in memory, and nothing is written anywhere (a
  // runner that is killed leaves no file behind).
  std::string settings;
  // Where trace lines go as they happen (nullptr: kept in memory only).
  std::ostream* traceOut = nullptr;
};

class Simulator {
public:
  static constexpr double kFrame = hosts::script::kFrameSeconds;
  static constexpr int kSurfaceWidth = 1024;
  static constexpr int kSurfaceHeight = 768;

  explicit Simulator(Options options = {});
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;
  ~Simulator();

  // The first surface: the application launches and the first scene runs.
  void launch();
  // Launches and puts the named scene on screen at once, in place of the first scene (tests of
  // one scene), as the menu would lead to it: with the values the menu leaves for the next scene
  // (the parental gate's Open leads to the parents' settings). Already launched, the values the
  // game holds stay. False when no scene of that name is built.
  bool startScene(const std::string& className);

  // Time.
  void frames(int count);
  // Whole frames, rounded.
  void wait(double seconds);
  [[nodiscard]] double time() const;

  // A finger (its id, 0 to 9; the plain touches and taps are finger 0), in design space; each is
  // delivered in a frame of its own, which then advances. A point off the screen is felt at the
  // nearest point on it, as on a device.
  void touch(engine::Vec2 at, int finger = 0);
  void move(engine::Vec2 to, int finger = 0);
  void release(engine::Vec2 at, int finger = 0);
  // Several fingers in one touch event (a palm landing, moving or lifted as one), then a frame. No
  // script line holds more than one finger: the recorder hears of its frame only, as a wait.
  void palm(engine::TouchPhase phase, const std::vector<std::pair<int, engine::Vec2>>& fingers);
  void tap(engine::Vec2 at);
  void tap(float x, float y) { tap({x, y}); }
  // Touch at `from`, a move each frame along the straight line for `seconds`, release at `to`.
  void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  void back();
  void tilt(double ax);
  void background();
  void foreground();
  // The renderer-initialisation entry again (the graphics context came back).
  void surface();
  // Seeds the parental gate's questions from here on (the runner's own seed at launch is 0), as a
  // recording's gate-seed line does.
  void seedGate(std::uint32_t seed);

  // Told of what drives the game from now on, as the runner's script commands that replay it, each
  // as it begins: every touch, move, release, tap, drag, back, tilt, background, foreground,
  // surface and gate seed, and time passing between them as waits (told per call of frames() or wait()). The
  // frames an input advances by itself belong to that input. Empty: nothing is told.
  void setRecorder(std::function<void(const hosts::script::Command&)> recorder);

  // Writes every input from here on to `out` as the runner's script lines that replay it, the
  // frames between them as waits (a recorder of its own, in place of any set); nullptr writes the
  // frames still owed as a last wait and stops. The runner launches before its first line, so a
  // script recorded from launch replays the whole session to the same trace.
  void recordScript(std::ostream* out);

  // The k-th (from 1) visible node in drawing order that shows `picture`; nullptr when none.
  [[nodiscard]] engine::Node* findPicture(const std::string& picture, int k = 1) const;
  // Every visible node showing `picture`, in drawing order.
  [[nodiscard]] std::vector<engine::Node*> nodesShowing(const std::string& picture) const;
  // Where tapPicture taps, or why it cannot (no such node, or its centre is off the screen).
  [[nodiscard]] hosts::script::PictureTap pictureTap(const std::string& picture, int k = 1) const;
  // Taps the centre of that node's design-space box; false when there is none or it is off the
  // screen, where no finger can reach it.
  bool tapPicture(const std::string& picture, int k = 1);
  // Every node of the running scene in drawing order, as the dump event's "nodes" array.
  [[nodiscard]] std::string dumpNodes() const;
  // Writes the dump event into the trace.
  void dump();

  [[nodiscard]] engine::Scene* scene() const;
  // The class name of the running scene (empty when none).
  [[nodiscard]] std::string sceneName() const;
  // The running scene's layer (tag 1) as a game scene, nullptr when it is not one.
  [[nodiscard]] SceneBase* layer() const;
  [[nodiscard]] bool ended() const;

  engine::Trace& trace() { return trace_; }
  // Why the trace could not be written to Options::traceOut (a full disk), after the first line
  // that failed; nothing more is written there then.
  [[nodiscard]] const std::optional<std::string>& traceError() const { return traceError_; }
  engine::RecordingSound& sound() { return *sound_; }
  engine::NullRenderer& renderer() { return *renderer_; }
  // Empty when the settings are kept in memory.
  [[nodiscard]] const std::string& settingsPath() const { return settingsPath_; }

  // The trace events of one kind (optionally with one field equal to a text value).
  [[nodiscard]] std::vector<engine::Trace::Event> events(const std::string& kind) const;
  [[nodiscard]] std::vector<engine::Trace::Event> events(const std::string& kind, const std::string& key,
                                                         const std::string& value) const;

private:
  void deliver(int phase, const std::vector<std::pair<int, engine::Vec2>>& fingers);
  // One finger's touch, move or release, told to the recorder, in a frame of its own.
  void oneFinger(hosts::script::Verb verb, engine::TouchPhase phase, engine::Vec2 at, int finger);
  // Tells the recorder of an input unless it is part of one already told; true while told.
  bool record(const hosts::script::Command& command);

  std::function<void(const hosts::script::Command&)> recorder_;
  // Inside an input already told: its parts and frames are not told again.
  int quiet_ = 0;
  // recordScript's lines: where they go and the frames waited since the last one.
  void writeWait();
  std::ostream* script_ = nullptr;
  long long idleFrames_ = 0;

  Options options_;
  std::string settingsPath_;
  std::optional<std::string> traceError_;
  engine::Trace trace_;
  std::unique_ptr<engine::NullRenderer> renderer_;
  std::unique_ptr<engine::RecordingSound> sound_;
  std::unique_ptr<RecordingBridge> bridge_;
  std::unique_ptr<engine::Runtime> runtime_;
};

} // namespace sim
