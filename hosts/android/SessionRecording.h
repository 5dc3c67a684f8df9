// A session of the Android host written down as the runner's script (hosts/common/recorder.h), so
// that a bug seen on a tablet replays headless: `airport-sim --settings COPY session.txt`.
//
// The runner gives each touch, move, release, back key and tilt a frame of its own; a device sends
// several of them between two frames. While a session is recorded the game is given what the script
// can say, and the script says what the game was given: such input waits for the next frame, one at
// a time (a finger's move takes the place of that finger's move still waiting, when that is its
// last input waiting; a tilt that of a tilt still waiting); a finger down is the script's finger K,
// the lowest of 0 to 9 that is free (an eleventh is not felt until one is up), and the game knows it
// by K; the system taking fingers away lifts them; touches land on the grid of points a script line
// carries exactly; a sample is the tilt along x of a device lying flat. When no session is
// recorded, everything reaches the game at once, as it comes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/Entries.h"
#include "hosts/common/recorder.h"
#include "hosts/common/script.h"

namespace android_host {

class SessionRecording {
public:
  // False (the reason logged) when the file cannot be written.
  bool open(const std::string& path, const std::string& settingsPath);
  [[nodiscard]] bool isOpen() const { return recorder_.isOpen(); }

  // Input that takes a frame waits for the next one.
  void touches(engine::TouchPhase phase, const std::vector<app::PixelTouch>& touches);
  void backKey();
  void acceleration(double x, double y, double z);
  // Reach the game at once: going to the background and back, a new surface.
  void enteredBackground();
  void willEnterForeground();
  void surfaceCreated(int width, int height);
  // The parental gate's questions were seeded at the launch: the script says so first.
  void gateSeed(std::uint32_t seed);

  // One frame: the input waiting longest reaches the game (and the script), then the game runs.
  void frame();
  // The frames still owed as a last wait; the script is complete.
  void finish();

private:
  struct Input {
    enum class Kind { Touch, Back, Tilt } kind = Kind::Back;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    app::PixelTouch touch{}; // its id: the script's finger
    double tilt = 0;
  };
  void push(const Input& input);
  void deliver(const Input& input);
  // The script's finger the pointer `id` is down as, if it is.
  [[nodiscard]] std::optional<int> fingerOf(int id) const;

  hosts::SessionRecorder recorder_;
  std::deque<Input> waiting_;
  // The pointer id of each script finger that is down.
  std::array<std::optional<int>, hosts::script::kFingers> pointers_;
};

} // namespace android_host
