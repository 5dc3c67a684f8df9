// Writes what reached the game in a host as an airport-sim script: waits for the frames without
// input, one line for each input that took a frame of its own, and the background, foreground and
// surface events between them. Replayed in the runner, the script gives the same trace. The
// desktop player (and so the web page) and the Android host record with it.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace hosts {

class SessionRecorder {
public:
  // False (and the reason) when the file cannot be written. `program` is the host that records.
  bool open(const std::string& path, const std::string& program, const std::string& settingsPath, std::string* error);
  [[nodiscard]] bool isOpen() const { return out_.is_open(); }

  // An input that took this frame ("touch 512 300", "back", "tilt -0.5").
  void input(const std::string& line);
  // An event between frames ("background", "foreground", "surface").
  void between(const std::string& line);
  // The frame ran (the game advanced, or would have while in the background).
  void endFrame();
  // Writes the frames still owed as a last wait.
  void finish();

  [[nodiscard]] std::uint64_t framesRecorded() const { return frames_; }
  // Why the recording could not be written, after the first line that failed (empty while all is
  // well); nothing more is written then.
  [[nodiscard]] const std::string& error() const { return error_; }

private:
  void flushWait();
  void write(const std::string& line);

  std::ofstream out_;
  std::string path_;
  std::string error_;
  std::uint64_t idle_ = 0;
  std::uint64_t frames_ = 0;
  bool frameTaken_ = false;
};

} // namespace hosts
