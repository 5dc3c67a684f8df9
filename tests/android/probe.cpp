// A test-only JNI library loaded beside libairporttrip.so: it reads the game's state inside that
// library (the scene on screen, its pictures, the application object) and makes the bridge calls a
// host cannot provoke by itself (a flood within one frame, a call from a thread of its own). It
// links against the game library, so it sees the very objects the JNI entries drive. It also
// listens, as a layer of the scene on screen, to the touches and accelerometer samples the game
// receives, and reads what the sound backend was asked to play.

#include <jni.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/GateQuestions.h"
#include "core/MoreAppsVar.h"
#include "core/PlatformBridge.h"
#include "core/SceneRegistry.h"
#include "engine/backends/android/jni_support.h"
#include "engine/backends/null/null_renderer.h"
#include "engine/backends/recording/recording_sound.h"
#include "engine/engine.h"
#include "hosts/android/AndroidHost.h"
#include "hosts/common/scene_walk.h"
#include "scenes/parents/SceneSetting.h"
#include "string_array.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

bool running() {
  return engine::Runtime::active() && engine::director().runningScene() != nullptr;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

constexpr int kListenerTag = 0x7E57;

// What reached the game's layers: "began 3 512.0 384.0" (phase, id, design point) and
// "accelerate 0.25 -0.50 -1.00".
std::vector<std::string>& heardLines() {
  static std::vector<std::string> lines;
  return lines;
}

class Listener final : public engine::Layer {
public:
  static Listener* create() {
    auto* listener = new Listener();
    listener->autorelease();
    return listener;
  }
  void touchesBegan(const engine::TouchSet& touches) override { note("began", touches); }
  void touchesMoved(const engine::TouchSet& touches) override { note("moved", touches); }
  void touchesEnded(const engine::TouchSet& touches) override { note("ended", touches); }
  void touchesCancelled(const engine::TouchSet& touches) override { note("cancelled", touches); }
  void didAccelerate(const engine::Acceleration& a) override {
    char text[96];
    std::snprintf(text, sizeof text, "accelerate %.2f %.2f %.2f", a.x, a.y, a.z);
    heardLines().emplace_back(text);
  }

private:
  Listener() {
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
  }
  static void note(const char* phase, const engine::TouchSet& touches) {
    for (const engine::Touch* t : touches) {
      heardLines().push_back(std::string(phase) + " " + std::to_string(t->id) + " " + number(t->location.x) + " " +
                             number(t->location.y));
    }
  }
};

// One round of every bridge function; the texts carry characters beyond U+FFFF on purpose.
void everyBridgeCall() {
  bridge::logEvent("Flood \xE2\x9C\x88 \xF0\x9F\x9B\xAB");
  bridge::showRate();
  bridge::showMail();
  bridge::showMore();
  bridge::showFacebook();
  bridge::showTwitter();
  bridge::showWebsite();
  bridge::showUrl("https://example.org/\xF0\x9F\x8E\x92?a=1&b=\xC3\xA9");
  bridge::openOtherApps("com.quillora.littlebaker");
}

// The record holds the whole trace; these are what the sound backend was asked.
bool isSound(const engine::Trace::Event& e) {
  return e.kind == "effect" || e.kind == "music";
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_airporttest_Probe_onLoadVersion(JNIEnv* env, jclass) {
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) != JNI_OK) {
    return -1;
  }
  return JNI_OnLoad(vm, nullptr);
}

JNIEXPORT jboolean JNICALL Java_airporttest_Probe_hasScene(JNIEnv* env, jclass, jstring name) {
  return SceneRegistry::has(engine::jni::toUtf8(env, name)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_airporttest_Probe_runningScene(JNIEnv* env, jclass) {
  return env->NewStringUTF(running() ? engine::director().runningScene()->name().c_str() : "");
}

JNIEXPORT jboolean JNICALL Java_airporttest_Probe_inTransition(JNIEnv*, jclass) {
  return running() && engine::director().isInTransition() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlong JNICALL Java_airporttest_Probe_application(JNIEnv*, jclass) {
  return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(engine::Application::instance()));
}

JNIEXPORT jint JNICALL Java_airporttest_Probe_postCount(JNIEnv* env, jclass, jstring name) {
  return engine::Runtime::active() ? engine::notifications().postCount(engine::jni::toUtf8(env, name)) : -1;
}

JNIEXPORT jdouble JNICALL Java_airporttest_Probe_gameTime(JNIEnv*, jclass) {
  return engine::Runtime::active() ? engine::director().gameTime() : -1.0;
}

JNIEXPORT jint JNICALL Java_airporttest_Probe_contextRecreations(JNIEnv*, jclass) {
  if (!engine::Runtime::active()) {
    return -1;
  }
  const auto* null = dynamic_cast<const engine::NullRenderer*>(&engine::renderer());
  return null != nullptr ? null->contextRecreations() : -1;
}

JNIEXPORT jint JNICALL Java_airporttest_Probe_textureReloads(JNIEnv*, jclass) {
  return engine::Runtime::active() ? static_cast<jint>(engine::textureCache().reloadCount()) : -1;
}

JNIEXPORT jfloatArray JNICALL Java_airporttest_Probe_viewSize(JNIEnv* env, jclass) {
  jfloatArray out = env->NewFloatArray(2);
  if (out != nullptr && engine::Runtime::active()) {
    const engine::Size size = engine::Runtime::current().view().frameSize();
    const jfloat values[2] = {size.width, size.height};
    env->SetFloatArrayRegion(out, 0, 2, values);
  }
  return out;
}

// Every visible node that shows a picture, in drawing order, as "name x y" with the centre of its
// box in design space.
JNIEXPORT jobjectArray JNICALL Java_airporttest_Probe_pictures(JNIEnv* env, jclass) {
  std::vector<std::string> lines;
  if (running()) {
    for (engine::Node* node : hosts::nodesInDrawingOrder(engine::director().runningScene())) {
      const std::string picture = node->pictureName();
      if (picture.empty() || !node->isVisibleOnScreen()) {
        continue;
      }
      const engine::Vec2 centre = node->worldBoundingBox().center();
      lines.push_back(picture + " " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    }
  }
  return stringArray(env, lines);
}

// During the next frame, `rounds` rounds of every bridge function and a click effect, all before
// the frame returns to Java. The empty node that runs them stays in the scene; it draws nothing.
JNIEXPORT void JNICALL Java_airporttest_Probe_floodNextFrame(JNIEnv*, jclass, jint rounds) {
  if (!running()) {
    return;
  }
  engine::Node* flooder = engine::Node::create();
  engine::director().runningScene()->addChild(flooder);
  flooder->scheduleOnce(
      [rounds](float) {
        for (jint i = 0; i < rounds; ++i) {
          everyBridgeCall();
          engine::audio().playEffect("sfx/touch.ogg");
        }
      },
      0.0F, "flood");
}

JNIEXPORT void JNICALL Java_airporttest_Probe_logFromNewThread(JNIEnv* env, jclass, jstring event) {
  const std::string text = engine::jni::toUtf8(env, event);
  std::thread worker([&text] { bridge::logEvent(text.c_str()); });
  worker.join();
}

JNIEXPORT jint JNICALL Java_airporttest_Probe_gateLetter(JNIEnv*, jclass, jint question) {
  return gate::expectedLetter(question);
}

JNIEXPORT jstring JNICALL Java_airporttest_Probe_stickerUrl(JNIEnv* env, jclass) {
  return env->NewStringUTF(SceneSetting::kStickerUrl);
}

JNIEXPORT jstring JNICALL Java_airporttest_Probe_otherAppPackage(JNIEnv* env, jclass, jint app) {
  const bool known = app >= 0 && app < MoreAppsVar::totalMoreApps;
  return env->NewStringUTF(known ? MoreAppsVar::androidPackage[app] : "");
}

// Puts a listener layer into the scene on screen (the one there before leaves it) and forgets what
// was heard so far.
JNIEXPORT void JNICALL Java_airporttest_Probe_listen(JNIEnv*, jclass) {
  heardLines().clear();
  if (!running()) {
    return;
  }
  engine::Scene* scene = engine::director().runningScene();
  scene->removeChildByTag(kListenerTag);
  scene->addChild(Listener::create(), 0, kListenerTag);
}

// What the listener heard since the last call.
JNIEXPORT jobjectArray JNICALL Java_airporttest_Probe_heard(JNIEnv* env, jclass) {
  std::vector<std::string> lines;
  lines.swap(heardLines());
  return stringArray(env, lines);
}

// What the sound backend was asked since the last call: "effect play sfx/touch.ogg",
// "music pause", ...
JNIEXPORT jobjectArray JNICALL Java_airporttest_Probe_sounds(JNIEnv* env, jclass) {
  std::vector<std::string> lines;
  engine::Trace& record = android_host::record();
  for (const engine::Trace::Event& e : record.events()) {
    if (!isSound(e)) {
      continue;
    }
    std::string line = e.kind + " " + e.text("action");
    if (e.has("name")) {
      line += " " + e.text("name");
    }
    lines.push_back(std::move(line));
  }
  record.clear();
  return stringArray(env, lines);
}

// What the game asked of its sound since the last call, written as the calls the Java side
// should get for it: "playEffect 3 sfx/touch.ogg false", "stopEffect 3", "pauseAllEffects",
// "playMusic sfx/theme.ogg true", "shutdown". Shares its record with sounds().
JNIEXPORT jobjectArray JNICALL Java_airporttest_Probe_soundCalls(JNIEnv* env, jclass) {
  std::vector<std::string> lines;
  engine::Trace& record = android_host::record();
  for (const engine::Trace::Event& e : record.events()) {
    if (!isSound(e)) {
      continue;
    }
    const std::string action = e.text("action");
    const std::string loop = e.flag("loop") ? " true" : " false";
    const std::string what = e.kind == "music" ? "Music" : "AllEffects";
    if (action == "play" && e.kind == "effect") {
      lines.push_back("playEffect " + std::to_string(e.integer("id")) + " " + e.text("name") + loop);
    } else if (action == "play") {
      lines.push_back("playMusic " + e.text("name") + loop);
    } else if (action == "stop" && e.kind == "effect") {
      lines.push_back("stopEffect " + std::to_string(e.integer("id")));
    } else if (action == "shutdown") {
      lines.emplace_back("shutdown");
    } else {
      // "stop-all", "pause-all", "resume-all" of the effects; "stop", "pause", "resume" of the music.
      lines.push_back(action.substr(0, action.find('-')) + what);
    }
  }
  record.clear();
  return stringArray(env, lines);
}

// Plays the sound as a looping effect, as a scene with a running machine does; its id.
JNIEXPORT jint JNICALL Java_airporttest_Probe_playLoop(JNIEnv* env, jclass, jstring path) {
  if (!engine::Runtime::active()) {
    return 0;
  }
  return static_cast<jint>(engine::audio().playEffect(engine::jni::toUtf8(env, path), true));
}

JNIEXPORT void JNICALL Java_airporttest_Probe_stopEffect(JNIEnv*, jclass, jint id) {
  if (engine::Runtime::active()) {
    engine::audio().stopEffect(static_cast<unsigned>(id));
  }
}

// The music track loaded now ("" when none), with " (paused)" when it is paused.
JNIEXPORT jstring JNICALL Java_airporttest_Probe_music(JNIEnv* env, jclass) {
  std::string text;
  if (engine::Runtime::active()) {
    if (const engine::RecordingSound* sound = android_host::recordedSound()) {
      text = sound->music();
      if (!text.empty() && sound->isMusicPaused()) {
        text += " (paused)";
      }
    }
  }
  return env->NewStringUTF(text.c_str());
}

} // extern "C"
