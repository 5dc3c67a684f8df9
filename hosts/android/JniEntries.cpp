// The library's JNI entries: JNI_OnLoad and the native methods of the Java class
// com.quillora.airporttrip.GameRenderer, which calls them on its GL thread (android/README.md).
//
// No C++ exception may cross into the VM, so every entry catches what the game throws, reports
// it and returns.

#include <jni.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/PlatformBridge.h"
#include "engine/backends/android/jni_support.h"
#include "engine/log.h"
#include "hosts/android/AndroidHost.h"
#include "hosts/android/AndroidRenderer.h"
#include "hosts/android/JniBridge.h"
#include "hosts/common/app_identity.h"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace {

// Used both to ask GetEnv for an environment and as JNI_OnLoad's answer, so the version the VM is
// told is the one just checked.
constexpr jint kJniVersion = JNI_VERSION_1_4;

#if defined(__ANDROID__)
// The sink is handed only the text of a line, so errors and warnings alike go out at WARN, under
// one tag.
void toAndroidLog(const std::string& line) {
  __android_log_write(ANDROID_LOG_WARN, hosts::kLogName, line.c_str());
}
#endif

// Runs the body at once on the calling thread, which is why the entries may capture their
// arguments by reference. The body's result is not passed on: an entry with an answer writes it to
// a variable set beforehand. A std::runtime_error("no file") thrown in a frame is logged as
// "nativeRender failed: no file".
template <class Body> void guarded(const char* entry, Body&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    engine::log::error(std::string(entry) + " failed: " + e.what());
  } catch (...) {
    engine::log::error(std::string(entry) + " failed");
  }
}

// The touches of parallel id and coordinate arrays; arrays of unequal length give as many touches
// as the shortest holds, a null array none.
std::vector<app::PixelTouch> readTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
  // JNI's array functions must not be given null, so this comes before the lengths are asked.
  if (ids == nullptr || xs == nullptr || ys == nullptr) {
    return {};
  }
  // Lengths 3, 2 and 3 give 2, and the third id is dropped. Reading past the shortest array would
  // leave a Java exception pending.
  const jsize count = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
  if (count <= 0) {
    return {};
  }
  std::vector<jint> idValues(static_cast<std::size_t>(count));
  std::vector<jfloat> xValues(static_cast<std::size_t>(count));
  std::vector<jfloat> yValues(static_cast<std::size_t>(count));
  // The region calls copy into our own memory, so there is nothing to release and Java may reuse
  // its arrays after the call.
  env->GetIntArrayRegion(ids, 0, count, idValues.data());
  env->GetFloatArrayRegion(xs, 0, count, xValues.data());
  env->GetFloatArrayRegion(ys, 0, count, yValues.data());
  std::vector<app::PixelTouch> touches;
  touches.reserve(idValues.size());
  for (std::size_t i = 0; i < idValues.size(); ++i) {
    touches.push_back({idValues[i], xValues[i], yValues[i]});
  }
  return touches;
}

} // namespace

extern "C" {

// Runs when Java loads the library; JNI_ERR makes that load fail. The log is set up first, so that
// what the later steps report already has its name and sink. The VM is handed over before
// rememberClass(), which is given nothing but a class name.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  void* env = nullptr;
  if (vm == nullptr || vm->GetEnv(&env, kJniVersion) != JNI_OK) {
    return JNI_ERR;
  }
  engine::log::setName(hosts::kLogName);
#if defined(__ANDROID__)
  engine::log::setSink(&toAndroidLog);
#endif
  engine::jni::setJavaVM(vm);
  // Here the app's class loader is in force; the GL thread's own FindClass might not see the
  // classes the game calls.
  engine::jni::rememberClass(JniBridge::kClassName);
  engine::jni::rememberClass(android_host::kSoundClass);
  // The trace's address stays good for the bridge's whole life: its Host is not destroyed, and a
  // new launch clears the trace in place instead of replacing it.
  static JniBridge* const bridge = new JniBridge(android_host::kKeepsRecord ? &android_host::record() : nullptr);
  setPlatformBridge(bridge);
  return kJniVersion;
}

// The bridge is taken out of use before the remembered classes are forgotten, since its calls look
// those classes up.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
  setPlatformBridge(nullptr);
  engine::jni::forgetAll();
}

// Config is filled by position, asset root first; both are strings, so swapping them would still
// compile.
JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeConfigure(JNIEnv* env, jclass,
                                                                                  jstring assetRoot,
                                                                                  jstring settingsPath) {
  guarded("nativeConfigure", [&] {
    android_host::configure({engine::jni::toUtf8(env, assetRoot), engine::jni::toUtf8(env, settingsPath)});
  });
}

// The path is only stored here. The file is opened when nativeInit makes a runtime, so a call
// during a game leaves that session as it is.
JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeRecord(JNIEnv* env, jclass, jstring path) {
  guarded("nativeRecord", [&] { android_host::recordSession(engine::jni::toUtf8(env, path)); });
}

// The first call launches the game; a later one, while it runs, tells it of a new surface. A size
// of zero or less is logged and makes no runtime, so nativeRender goes on answering false.
JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
  guarded("nativeInit", [&] { android_host::surfaceCreated(width, height); });
}

// Dropped before the launch, and also for a size of zero or less, here without a log line.
JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeResize(JNIEnv*, jclass, jint width,
                                                                               jint height) {
  guarded("nativeResize", [&] { android_host::surfaceResized(width, height); });
}

JNIEXPORT jboolean JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeRender(JNIEnv*, jclass) {
  // Stays false unless frame() returns true, so Java gets JNI_FALSE when there is no runtime, when
  // the game has ended and when the frame threw.
  bool running = false;
  guarded("nativeRender", [&] { running = android_host::frame(); });
  return running ? JNI_TRUE : JNI_FALSE;
}

// One pointer goes in as a list of one. Its id must be the same in the later move, end or cancel,
// because a recorded session finds the finger by it.
JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                     jfloat y) {
  guarded("nativeTouchesBegin", [&] { android_host::touches(engine::TouchPhase::Began, {{id, x, y}}); });
}

JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                                   jfloat y) {
  guarded("nativeTouchesEnd", [&] { android_host::touches(engine::TouchPhase::Ended, {{id, x, y}}); });
}

JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                                    jfloatArray xs, jfloatArray ys) {
  // The arrays are read inside the guard, so a failed allocation there is caught as well.
  guarded("nativeTouchesMove",
          [&] { android_host::touches(engine::TouchPhase::Moved, readTouches(env, ids, xs, ys)); });
}

JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                      jintArray ids, jfloatArray xs,
                                                                                      jfloatArray ys) {
  // While a session is recorded, these reach the game as Ended, not as Cancelled.
  guarded("nativeTouchesCancel",
          [&] { android_host::touches(engine::TouchPhase::Cancelled, readTouches(env, ids, xs, ys)); });
}

JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeKeyBack(JNIEnv*, jclass) {
  guarded("nativeKeyBack", [] { android_host::backKey(); });
}

JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeAccelerometer(JNIEnv*, jclass, jfloat x,
                                                                                      jfloat y, jfloat z) {
  guarded("nativeAccelerometer", [&] { android_host::acceleration(x, y, z); });
}

// Reaches the game at once even in a recorded session, where touches, tilts and the back key wait
// for a nativeRender.
JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeOnPause(JNIEnv*, jclass) {
  guarded("nativeOnPause", [] { android_host::enteredBackground(); });
}

// Says nothing of the surface: a new one is announced by nativeInit.
JNIEXPORT void JNICALL Java_com_quillora_airporttrip_GameRenderer_nativeOnResume(JNIEnv*, jclass) {
  guarded("nativeOnResume", [] { android_host::willEnterForeground(); });
}

} // extern "C"
