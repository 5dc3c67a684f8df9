// The desktop player: the game in an SDL2 window drawn with OpenGL ES 2.0, with SDL2_mixer sound,
// the mouse as one finger, and frames of exactly 1/60 s of game time however fast the machine is.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/gles/gles_renderer.h"
#include "engine/backends/recording/tee_sound.h"
#include "engine/backends/sdl/sdl_input.h"
#include "engine/backends/sdl/sdl_sound.h"
#include "engine/backends/sdl/sdl_window.h"
#include "engine/trace.h"
#include "hosts/common/recorder.h"
#include "hosts/desktop/input_queue.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/script_player.h"

namespace engine {
class Runtime;
}
class RecordingBridge;

namespace desktop {

// Milliseconds from the player's start (before the window) to each step of its start-up.
struct StartUp {
  double windowOpen = 0;     // the window and its GL context exist
  double gameLaunched = 0;   // the engine made, the first scene built (its pictures decoding)
  double shadersReady = 0;   // the renderer's shaders built and used once
  double firstFrame = 0;     // the first frame drawn and presented
  double picturesWaited = 0; // of the first frame, waiting for pictures still decoding
  double soundOpen = 0;      // the sound device opened (or failed) beside the rest; 0 when muted
};

struct Figures {
  std::uint64_t frames = 0;
  std::uint64_t drawnFrames = 0;
  double totalMs = 0;
  double maxMs = 0;
  std::uint64_t drawCalls = 0;
  std::uint64_t maxDrawCalls = 0;
  std::uint64_t stateChanges = 0;
  std::uint64_t quads = 0;
  // After the first frame: frames longer than one of a 60 Hz display, and the slowest.
  std::uint64_t longFrames = 0;
  double slowestMs = 0;
  std::uint64_t slowestFrame = 0;
  std::string slowestScene;
  // With --stats: resident memory sampled after each frame, at its highest.
  double peakResidentMiB = 0;
  std::uint64_t peakFrame = 0;
  std::string peakScene;
  double peakPictureMiB = 0;
};

class Player final : private hosts::GameInput {
public:
  explicit Player(Options options);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player() override;

  // Plays until the window closes, the game ends or the --exit-after time is up. The exit status:
  // 0, 1 when no window could be opened, 2 for a script or a file that cannot be used.
  int run();
  [[nodiscard]] const Figures& figures() const { return figures_; }
  [[nodiscard]] const StartUp& startUp() const { return startUp_; }

  // run() in parts, for a host whose own loop calls back once a frame (a browser's): start() opens
  // the window and launches the game (false: it could not, and finish() gives the status); each
  // step() plays one frame, false once the run is over; finish() ends the run and gives the status.
  bool start();
  bool step();
  int finish();
  // Hands the game a tilt the host read from a device rather than from the arrow keys.
  void holdTilt(double x) { queue_.holdTilt(x); }
  // Every trace event also goes here, once written.
  void setEventListener(std::function<void(const engine::Trace::Event&)> listener) { listener_ = std::move(listener); }

private:
  bool prepare();
  bool openWindow();
  void startGame();
  [[nodiscard]] bool playing() const;
  void pumpEvents();
  void handle(const engine::sdl::InputEvent& e);
  void surfaceResized();
  void redraw();
  bool drewSince(std::uint64_t before) const { return renderer_.framesRendered() != before; }
  void writeScreenshot();
  void countFrame(double ms, bool drawn);
  void returnFreedMemory();
  void printFigures() const;
  void teardown();
  // A trace or recording that cannot be written (a full disk): said once, and the run ends with
  // status 2.
  void failWrite(const std::string& message);

  // GameInput: what reaches the game, recorded as it goes.
  void touch(engine::TouchPhase phase, engine::Vec2 design, int finger, bool scripted) override;
  void back() override;
  void tilt(double x) override;
  void background() override;
  void foreground() override;
  void surface() override;
  void dump() override;

  // A script's input, given as a person's would be: the back key as the window's key events; its
  // touches at the script's own points (see touch()).
  class ScriptInput final : public ScriptSink {
  public:
    explicit ScriptInput(Player& player) : player_(player) {}
    void touch(engine::TouchPhase phase, engine::Vec2 design, int finger, bool scripted) override;
    void back() override;
    void tilt(double x) override;
    void background() override;
    void foreground() override;
    void surface() override;
    void dump() override;
    void gateSeed(std::uint32_t seed) override;
    std::vector<engine::Vec2> pictureCentres(const std::string& picture) override;

  private:
    void push(GameEvent::Kind kind, double tilt = 0);
    Player& player_;
  };

  Options options_;
  std::string settingsPath_;
  std::ofstream traceFile_;
  hosts::SessionRecorder recorder_;
  std::optional<ScriptPlayer> script_;
  ScriptInput scriptInput_{*this};
  std::unique_ptr<engine::sdl::GlWindow> window_;
  engine::gles::GlesRenderer renderer_;
  engine::Trace trace_;
  // The mixer plays; the game is answered, and the trace written, as the headless runner does it.
  engine::TeeSound<engine::sdl::MixerSound> sound_{&trace_};
  std::unique_ptr<RecordingBridge> bridge_;
  std::unique_ptr<engine::Runtime> runtime_;
  engine::sdl::InputTranslator translator_;
  InputQueue queue_;
  std::vector<engine::sdl::InputEvent> translated_;
  std::function<void(const engine::Trace::Event&)> listener_;
  bool started_ = false;
  bool over_ = false;
  bool writeFailed_ = false;
  bool quit_ = false;
  bool needsRedraw_ = false;
  bool screenshotTaken_ = false;
  int status_ = 0;
  std::uint64_t frame_ = 0;
  Figures figures_;
  StartUp startUp_;
  std::size_t releasedSeen_ = 0;
  std::uint64_t startedAt_ = 0;
};

} // namespace desktop
