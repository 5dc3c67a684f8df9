// A test-only JNI library for giving the Android host a runner's script (SameTrace.java): it reads
// the script with the desktop player's frame-by-frame reader, which tells each frame's part, and
// hands the Java side the calls of GameRenderer that make it (touches at the surface pixels the
// runner touches, the back key, tilts, pause and resume, a new surface); Java makes them, as the
// activity would, and draws the frame. It also writes the runner's dump into the host's record and
// reads that record back as the runner's trace lines.

#include <jni.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/GateGuard.h"
#include "engine/backends/android/jni_support.h"
#include "engine/engine.h"
#include "hosts/android/AndroidHost.h"
#include "hosts/common/numbers.h"
#include "hosts/common/scene_walk.h"
#include "hosts/desktop/script_player.h"
#include "string_array.h"

namespace {

engine::Scene* runningScene() {
  return engine::Runtime::active() ? engine::director().runningScene() : nullptr;
}

// This frame's calls, one a line: "touch K X Y", "move K X Y", "release K X Y" (finger K, as the
// pointer id; surface pixels of a surface of the design's size, the runner's), "back", "tilt AX",
// "background", "foreground", "surface", "dump", "gate-seed N".
class Calls final : public desktop::ScriptSink {
public:
  void touch(engine::TouchPhase phase, engine::Vec2 design, int finger, bool /*scripted*/) override {
    const engine::Vec2 p = hosts::script::surfacePixel(design);
    const char* verb = phase == engine::TouchPhase::Began   ? "touch"
                       : phase == engine::TouchPhase::Moved ? "move"
                                                            : "release";
    lines.push_back(std::string(verb) + " " + std::to_string(finger) + " " + hosts::formatNumber(p.x) + " " +
                    hosts::formatNumber(p.y));
  }
  void back() override { lines.emplace_back("back"); }
  void tilt(double x) override { lines.push_back("tilt " + hosts::formatNumber(x)); }
  void background() override { lines.emplace_back("background"); }
  void foreground() override { lines.emplace_back("foreground"); }
  void surface() override { lines.emplace_back("surface"); }
  void dump() override { lines.emplace_back("dump"); }
  void gateSeed(std::uint32_t seed) override { lines.push_back("gate-seed " + std::to_string(seed)); }
  std::vector<engine::Vec2> pictureCentres(const std::string& picture) override {
    std::vector<engine::Vec2> centres;
    for (const engine::Node* n : hosts::visibleNodesShowing(runningScene(), picture)) {
      centres.push_back(n->worldBoundingBox().center());
    }
    return centres;
  }
  std::vector<std::string> lines;
};

std::optional<desktop::ScriptPlayer>& script() {
  static std::optional<desktop::ScriptPlayer> playing;
  return playing;
}

} // namespace

extern "C" {

// Reads the script; "" when it reads, else why not ("line N: why").
JNIEXPORT jstring JNICALL Java_airporttest_ScriptProbe_open(JNIEnv* env, jclass, jstring path) {
  std::ifstream in(engine::jni::toUtf8(env, path));
  std::string error = in ? "" : "cannot read the script";
  if (in) {
    script() = desktop::ScriptPlayer::parse(in, &error);
  }
  return env->NewStringUTF(error.c_str());
}

JNIEXPORT jboolean JNICALL Java_airporttest_ScriptProbe_finished(JNIEnv*, jclass) {
  return !script() || script()->finished() ? JNI_TRUE : JNI_FALSE;
}

// This frame's calls; one line "error line N: why" when a command cannot run.
JNIEXPORT jobjectArray JNICALL Java_airporttest_ScriptProbe_step(JNIEnv* env, jclass) {
  Calls calls;
  if (script()) {
    if (auto error = script()->step(calls)) {
      calls.lines = {"error " + *error};
    }
  }
  return stringArray(env, calls.lines);
}

// The parental gate's questions from this seed on, as the runner's gate-seed line has them.
JNIEXPORT void JNICALL Java_airporttest_ScriptProbe_seedGate(JNIEnv*, jclass, jlong seed) {
  GateGuard::seedQuestions(static_cast<std::uint32_t>(seed));
}

// The runner's dump of the scene on screen, into the host's record.
JNIEXPORT void JNICALL Java_airporttest_ScriptProbe_dump(JNIEnv*, jclass) {
  hosts::writeDump(android_host::record(), runningScene());
}

// The host's record as the runner's trace lines.
JNIEXPORT jobjectArray JNICALL Java_airporttest_ScriptProbe_trace(JNIEnv* env, jclass) {
  std::vector<std::string> lines;
  for (const engine::Trace::Event& e : android_host::record().events()) {
    lines.push_back(e.json());
  }
  return stringArray(env, lines);
}

} // extern "C"
