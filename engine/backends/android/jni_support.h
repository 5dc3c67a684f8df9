// The engine's side of the Java VM: the VM pointer kept from load time, the calling thread's
// environment, and static Java methods looked up by class name, method name and signature.
//
// Classes are held by global references. On Android, FindClass on a thread the VM did not start
// searches only the system class loader and misses the app's classes, so a class the engine will
// call is best looked up once from JNI_OnLoad (rememberClass), where the app's loader is in
// force; later lookups reuse that reference on any thread.
#pragma once

#include <jni.h>

#include <string>

namespace engine::jni {

// Stores the VM for the life of the process (JNI_OnLoad calls this).
void setJavaVM(JavaVM* vm);
[[nodiscard]] JavaVM* javaVM();

// The calling thread's environment, or nullptr without a VM. A thread unknown to the VM is
// attached, and detached again when the thread ends.
[[nodiscard]] JNIEnv* env();

// Looks the class up now and keeps it. False (and the failed lookup's exception cleared) when the
// class does not exist; calls into it are then no-ops.
bool rememberClass(const char* className);

struct StaticMethod {
  JNIEnv* env = nullptr;
  jclass classRef = nullptr; // a global reference owned by the cache: never delete it
  jmethodID method = nullptr;
  explicit operator bool() const { return method != nullptr; }
};

// The static method of that class with that name and signature. A missing class or method gives
// an empty result (reported once, the pending exception cleared); both answers are remembered, so
// asking again costs one look-up in a table.
[[nodiscard]] StaticMethod staticMethod(const char* className, const char* name, const char* signature);

// A new local reference to a Java string holding the UTF-8 text; nullptr when the VM could not
// make one (the exception cleared). The caller deletes the reference.
[[nodiscard]] jstring newString(JNIEnv* env, const std::string& utf8);

// The Java string's text as UTF-8 (empty for a null reference).
[[nodiscard]] std::string toUtf8(JNIEnv* env, jstring text);

// Clears an exception that Java code left pending and reports it with what was being done. True
// when there was one. Native code must not go on calling the VM with an exception pending.
bool clearException(JNIEnv* env, const std::string& context);

// Drops every remembered class and method (their global references too).
void forgetAll();

} // namespace engine::jni
