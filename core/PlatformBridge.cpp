/*
 * Sends each bridge function to whichever PlatformBridge is installed. The functions in namespace
 * bridge supply the method name and go through callPlain() or callWithText(), which drop the call
 * when no bridge is set. RecordingBridge is one such receiver and writes what it gets to a trace.
 */
#include "core/PlatformBridge.h"

#include "engine/trace.h"

namespace {
PlatformBridge* currentBridge = nullptr;

void callPlain(const char* method) {
  if (currentBridge != nullptr) {
    currentBridge->call(method);
  }
}

void callWithText(const char* method, const char* text) {
  if (currentBridge != nullptr) {
    // A null text is sent as an empty string, because building a std::string from a null pointer
    // is undefined.
    currentBridge->call(method, text != nullptr ? std::string(text) : std::string());
  }
}
} // namespace

// Only the pointer is stored and nothing here deletes it, so the bridge must outlive its use or be
// replaced with nullptr first.
void setPlatformBridge(PlatformBridge* bridge) {
  currentBridge = bridge;
}
PlatformBridge* platformBridge() {
  return currentBridge;
}

void RecordingBridge::call(const char* method) {
  if (trace_ != nullptr) {
    trace_->emit("bridge", {{"method", std::string(method)}});
  }
}

// Unlike the plain form, the event carries an "arg" field, even for an empty argument.
void RecordingBridge::call(const char* method, const std::string& argument) {
  if (trace_ != nullptr) {
    trace_->emit("bridge", {{"method", std::string(method)}, {"arg", argument}});
  }
}

namespace bridge {
void logEvent(const char* eventName) {
  callWithText("logEvent", eventName);
}
void showRate() {
  callPlain("showRate");
}
void showMail() {
  callPlain("showMail");
}
void showMore() {
  callPlain("showMore");
}
void showFacebook() {
  callPlain("showFacebook");
}
void showTwitter() {
  callPlain("showTwitter");
}
void showWebsite() {
  callPlain("showWebsite");
}
void showUrl(const char* url) {
  callWithText("showUrl", url);
}
void openOtherApps(const char* androidPackage) {
  callWithText("openOtherApps", androidPackage);
}
} // namespace bridge
