// Calls into the app's Java part: reporting a screen, opening something outside the game. The
// game neither waits for nor reads any result. Which implementation answers is the host's choice:
// the Android host calls the static methods of "com/quillora/wrapper/CreativeWrapper", the runner
// records the calls, the desktop player records them too.
#pragma once

#include <string>

namespace engine {
class Trace;
}

class PlatformBridge {
public:
  PlatformBridge() = default;
  PlatformBridge(const PlatformBridge&) = delete;
  PlatformBridge& operator=(const PlatformBridge&) = delete;
  virtual ~PlatformBridge() = default;

  // A method without an argument: "showRate", "showMail", "showMore", "showFacebook",
  // "showTwitter", "showWebsite".
  virtual void call(const char* method) = 0;
  // A method with one text argument: "logEvent", "showUrl", "openOtherApps".
  virtual void call(const char* method, const std::string& argument) = 0;
};

// The bridge the game's calls go to (nullptr: calls do nothing).
void setPlatformBridge(PlatformBridge* bridge);
PlatformBridge* platformBridge();

// A bridge that records every call as a "bridge" event of the trace.
class RecordingBridge final : public PlatformBridge {
public:
  explicit RecordingBridge(engine::Trace* trace) : trace_(trace) {}
  void call(const char* method) override;
  void call(const char* method, const std::string& argument) override;

private:
  engine::Trace* trace_;
};

// The bridge functions, one per Java method.
namespace bridge {
void logEvent(const char* eventName);
void showRate();
void showMail();
void showMore();
void showFacebook();
void showTwitter();
void showWebsite();
void showUrl(const char* url);
void openOtherApps(const char* androidPackage);
} // namespace bridge
