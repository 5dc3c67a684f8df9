// A test-only JNI library loaded beside libairporttrip.so: it reads the game's state inside that
// library (the scene on screen, its pictures, the application object) and makes the bridge calls a
// host cannot provoke by itself (a flood within one frame, a call from a thread of its own). It
// links against the game library, so it sees the very objects the JNI entries drive.

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "core/GateQuestions.h"
#include "core/PlatformBridge.h"
#include "core/SceneRegistry.h"
#include "engine/backends/android/jni_support.h"
#include "engine/backends/null/null_renderer.h"
#include "engine/engine.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

bool running() {
  return engine::Runtime::active() && engine::director().runningScene() != nullptr;
}

void collect(engine::Node* node, std::vector<engine::Node*>& out) {
  const auto ordered = node->childrenInDrawingOrder();
  std::size_t i = 0;
  for (; i < ordered.size() && ordered[i]->zOrder() < 0; ++i) {
    collect(ordered[i], out);
  }
  out.push_back(node);
  for (; i < ordered.size(); ++i) {
    collect(ordered[i], out);
  }
}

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
    std::vector<engine::Node*> all;
    collect(engine::director().runningScene(), all);
    for (engine::Node* node : all) {
      const std::string picture = node->pictureName();
      if (picture.empty() || !node->isVisibleOnScreen()) {
        continue;
      }
      const engine::Vec2 centre = node->worldBoundingBox().center();
      lines.push_back(picture + " " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    }
  }
  jclass stringClass = env->FindClass("java/lang/String");
  jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
  for (std::size_t i = 0; out != nullptr && i < lines.size(); ++i) {
    jstring line = env->NewStringUTF(lines[i].c_str());
    env->SetObjectArrayElement(out, static_cast<jsize>(i), line);
    env->DeleteLocalRef(line);
  }
  env->DeleteLocalRef(stringClass);
  return out;
}

// During the next frame, `rounds` rounds of every bridge function, all before the frame returns
// to Java. The empty node that runs them stays in the scene; it draws nothing.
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

} // extern "C"
