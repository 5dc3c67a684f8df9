/*
 * Turns a session, as it happens, into lines of the script language. Frames without input are only
 * counted; the next input or event, or the finish, first writes that count as a wait, so the
 * script keeps the order of the session. An input must be reported before the endFrame of the
 * frame it took. The first failed write keeps its reason and closes the stream, after which
 * further writes do nothing.
 */
#include "hosts/common/recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hosts/common/script.h"

namespace hosts {

bool SessionRecorder::open(const std::string& path, const std::string& program, const std::string& settingsPath,
                           std::string* error) {
  path_ = path;
  out_.open(path, std::ios::trunc);
  if (!out_) {
    *error = "cannot write the recording " + path;
    return false;
  }
  write("# Airport Trip session recorded by " + program + ": one frame is 1/60 s, points in design space.");
  if (settingsPath.empty()) {
    write("# Settings were kept in memory: replay with airport-sim THIS_FILE.");
  } else {
    write("# Replay with airport-sim --settings COPY THIS_FILE, COPY being the settings file as it was when");
    write("# the session started (" + settingsPath + "), or a new file for a first start.");
  }
  if (!error_.empty()) {
    *error = error_;
    return false;
  }
  return true;
}

void SessionRecorder::write(const std::string& line) {
  if (!out_.is_open()) {
    return;
  }
  // Line by line, so that a session cut short still replays up to where it stopped.
  out_ << line << '\n' << std::flush;
  if (!out_) {
    error_ = "cannot write the recording " + path_ + " (" + std::strerror(errno) + ")";
    out_.close();
  }
}

void SessionRecorder::flushWait() {
  // The runner takes no wait longer than a day.
  const auto longest = static_cast<std::uint64_t>(script::framesFor(script::kLongestTime));
  script::Command wait;
  wait.verb = script::Verb::Wait;
  // Three idle frames become one wait of 0.05 s; a count above 5184000, a day's frames, is split
  // over several waits.
  while (idle_ > 0) {
    const std::uint64_t frames = std::min(idle_, longest);
    wait.seconds = static_cast<double>(frames) / 60.0;
    write(script::lineFor(wait));
    idle_ -= frames;
  }
}

void SessionRecorder::input(const std::string& line) {
  flushWait();
  write(line);
  // Keeps endFrame from counting this frame as idle as well, which would make the replay one frame
  // longer.
  frameTaken_ = true;
}

void SessionRecorder::between(const std::string& line) {
  flushWait();
  write(line);
}

void SessionRecorder::endFrame() {
  ++frames_;
  if (!frameTaken_) {
    ++idle_;
  }
  frameTaken_ = false;
}

void SessionRecorder::finish() {
  flushWait();
  if (out_.is_open()) {
    out_.close();
    // Closing flushes what is left, so a failure may show only here; a reason kept earlier is not
    // replaced.
    if (!out_ && error_.empty()) {
      error_ = "cannot write the recording " + path_ + " (" + std::strerror(errno) + ")";
    }
  }
}

} // namespace hosts
