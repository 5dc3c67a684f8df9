#include "support/virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#ifndef AIRPORT_XVFB
#define AIRPORT_XVFB ""
#endif

namespace desktop_test {

namespace {

class Server {
public:
  ~Server() { stop(); }

  bool start(std::string* why) {
    const std::string program = AIRPORT_XVFB;
    if (program.empty()) {
      *why = "Xvfb was not found when the build was configured (Debian package xvfb)";
      return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
      *why = "cannot make a pipe for Xvfb";
      return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      *why = "cannot start Xvfb";
      return false;
    }
    if (child == 0) {
      ::close(fds[0]);
      // A test program that crashes takes its server with it.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      // The server's chatter is of no use to a test's output.
      const int devnull = ::open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
      }
      const std::string fd = std::to_string(fds[1]);
      // Clients reach it on its abstract socket alone: with no socket file it makes nothing in /tmp
      // (not even /tmp/.X11-unix).
      ::execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", "-nolisten", "unix", "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    pid_ = child;
    // The server writes its display number once it takes connections; it writes nothing when it fails.
    std::string number;
    char c = 0;
    while (true) {
      const ssize_t n = ::read(fds[0], &c, 1);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0 || c == '\n') {
        break;
      }
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
      *why = "Xvfb did not start";
      stop();
      return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }

  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }

private:
  pid_t pid_ = -1;
};

} // namespace

bool ensureDisplay(std::string* why) {
  static Server server;
  static int state = 0; // 0 untried, 1 ready, -1 none
  static std::string reason;
  if (state == 0) {
    state = server.start(&reason) ? 1 : -1;
    if (state < 0) {
      // A display the caller already has will do in place of our own.
      if (const char* given = std::getenv("DISPLAY"); given != nullptr && given[0] != '\0') {
        state = 1;
      }
    }
  }
  if (state < 0) {
    *why = reason;
  }
  return state > 0;
}

} // namespace desktop_test
