#include "hosts/android/JniBridge.h"

#include "engine/backends/android/jni_support.h"

namespace {
std::string describe(const char* method) {
  return std::string("calling CreativeWrapper.") + method;
}
} // namespace

void JniBridge::call(const char* method) {
  record_.call(method);
  const engine::jni::StaticMethod target = engine::jni::staticMethod(kClassName, method, kNoArgument);
  if (!target) {
    return;
  }
  target.env->CallStaticVoidMethod(target.classRef, target.method);
  // A Java method that throws (no mail app, no browser) must not leave its exception pending in
  // the middle of a frame: the next JNI call would be undefined and the frame's return to Java
  // would crash the app.
  engine::jni::clearException(target.env, describe(method));
}

void JniBridge::call(const char* method, const std::string& argument) {
  record_.call(method, argument);
  const engine::jni::StaticMethod target = engine::jni::staticMethod(kClassName, method, kTextArgument);
  if (!target) {
    return;
  }
  jstring text = engine::jni::newString(target.env, argument);
  if (text == nullptr) {
    return;
  }
  target.env->CallStaticVoidMethod(target.classRef, target.method, text);
  engine::jni::clearException(target.env, describe(method));
  // The render thread returns to Java only at the end of a frame; a frame that calls the bridge
  // thousands of times would otherwise fill the local reference table.
  target.env->DeleteLocalRef(text);
}
