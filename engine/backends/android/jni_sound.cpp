/*
 * Turns sound requests into a look-up of a static Java method, a call and a check for exceptions.
 * Once the shut-down flag is set, requests no longer reach Java. The music name and its pause flag
 * are changed before Java is called, and isMusicPlaying reads just these two, so a failed look-up
 * gives the same answer as a successful call.
 */
#include "engine/backends/android/jni_sound.h"

#include "engine/backends/android/jni_support.h"

namespace engine::jni {

namespace {
constexpr const char* kNoArgument = "()V";
constexpr const char* kIdArgument = "(I)V";
constexpr const char* kEffectArguments = "(ILjava/lang/String;Z)V";
constexpr const char* kMusicArguments = "(Ljava/lang/String;Z)V";

// Java has no unsigned int: ids past 2^31 - 1 go over as negative numbers and come back the same.
jint javaId(unsigned id) {
  // For example, 4294967295 goes over as -1.
  return static_cast<jint>(id);
}

std::string describe(const std::string& className, const char* method) {
  return "calling " + className + "." + method;
}
} // namespace

JniSound::~JniSound() {
  if (!shutDown_) {
    shutdown();
  }
}

void JniSound::call(const char* method) {
  const StaticMethod target = staticMethod(className_.c_str(), method, kNoArgument);
  if (!target) {
    return;
  }
  target.env->CallStaticVoidMethod(target.classRef, target.method);
  // A Java method that throws must not leave its exception pending in the middle of a frame.
  clearException(target.env, describe(className_, method));
}

void JniSound::callWithId(const char* method, unsigned id) {
  const StaticMethod target = staticMethod(className_.c_str(), method, kIdArgument);
  if (!target) {
    return;
  }
  target.env->CallStaticVoidMethod(target.classRef, target.method, javaId(id));
  clearException(target.env, describe(className_, method));
}

unsigned JniSound::playEffect(const std::string& path, const std::string& fullPath, bool loop) {
  // The number is used up even when nothing reaches Java, as after shutdown, so the caller gets an
  // id in every case.
  const unsigned id = nextId_++;
  playEffectAs(id, path, fullPath, loop);
  return id;
}

void JniSound::playEffectAs(unsigned id, const std::string&, const std::string& fullPath, bool loop) {
  if (shutDown_) {
    return;
  }
  const StaticMethod target = staticMethod(className_.c_str(), "playEffect", kEffectArguments);
  if (!target) {
    return;
  }
  jstring file = newString(target.env, fullPath);
  if (file == nullptr) {
    return;
  }
  target.env->CallStaticVoidMethod(target.classRef, target.method, javaId(id), file, loop ? JNI_TRUE : JNI_FALSE);
  clearException(target.env, describe(className_, "playEffect"));
  // The render thread returns to Java only at the end of a frame; a frame full of effects would
  // otherwise pile up local references.
  target.env->DeleteLocalRef(file);
}

void JniSound::stopEffect(unsigned id) {
  if (!shutDown_) {
    callWithId("stopEffect", id);
  }
}

void JniSound::stopAllEffects() {
  if (!shutDown_) {
    call("stopAllEffects");
  }
}

void JniSound::pauseAllEffects() {
  if (!shutDown_) {
    call("pauseAllEffects");
  }
}

void JniSound::resumeAllEffects() {
  if (!shutDown_) {
    call("resumeAllEffects");
  }
}

void JniSound::playMusic(const std::string& path, const std::string& fullPath, bool loop) {
  if (shutDown_) {
    return;
  }
  // Set before the look-up can fail: a missing Java method still leaves this track counted as
  // playing. A new track also lifts an earlier pause.
  music_ = path;
  musicPaused_ = false;
  const StaticMethod target = staticMethod(className_.c_str(), "playMusic", kMusicArguments);
  if (!target) {
    return;
  }
  jstring file = newString(target.env, fullPath);
  if (file == nullptr) {
    return;
  }
  target.env->CallStaticVoidMethod(target.classRef, target.method, file, loop ? JNI_TRUE : JNI_FALSE);
  clearException(target.env, describe(className_, "playMusic"));
  target.env->DeleteLocalRef(file);
}

void JniSound::stopMusic() {
  if (shutDown_) {
    return;
  }
  music_.clear();
  musicPaused_ = false;
  call("stopMusic");
}

void JniSound::pauseMusic() {
  if (shutDown_) {
    return;
  }
  // Without a track there is no pause to remember, though Java is told all the same.
  if (!music_.empty()) {
    musicPaused_ = true;
  }
  call("pauseMusic");
}

void JniSound::resumeMusic() {
  if (shutDown_) {
    return;
  }
  musicPaused_ = false;
  call("resumeMusic");
}

void JniSound::shutdown() {
  if (shutDown_) {
    return;
  }
  // Set first, so that a second shutdown returns early. The last message still gets through
  // because call() does not look at this flag; the public methods do.
  shutDown_ = true;
  music_.clear();
  musicPaused_ = false;
  call("shutdown");
}

} // namespace engine::jni
