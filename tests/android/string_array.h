// A Java String[] of the lines, for the test-only JNI libraries that read the game's state.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

inline jobjectArray stringArray(JNIEnv* env, const std::vector<std::string>& lines) {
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
