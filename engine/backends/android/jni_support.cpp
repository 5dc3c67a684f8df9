/*
 * Gives native threads access to Java: an environment for the current thread, cached classes and
 * static methods, string conversion and the clearing of exceptions. setJavaVM has to come first,
 * since env() returns null until then and look-ups come back empty. staticMethod asks env(), then
 * the class table, then the method table, holding one mutex for both tables. Failed look-ups are
 * cached as null, so they are not tried again until forgetAll empties the tables.
 */
#include "engine/backends/android/jni_support.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>

#include "engine/backends/android/utf16.h"
#include "engine/log.h"

namespace engine::jni {

namespace {
std::atomic<JavaVM*> currentVM{nullptr};

// The look-ups are made on the render thread in practice, but JNI_OnLoad runs on the loading
// thread, so the tables are guarded.
std::mutex tableMutex;
// Owns a global reference for each class found; null marks one that was not.
std::map<std::string, jclass, std::less<>>& classes() {
  static std::map<std::string, jclass, std::less<>> table;
  return table;
}
// Keys join class, name and signature, as in "org/example/app/Sound.stopEffect(I)V", so overloads
// stay apart.
std::map<std::string, jmethodID, std::less<>>& methods() {
  static std::map<std::string, jmethodID, std::less<>> table;
  return table;
}

// Detaches, when the thread ends, a thread that env() attached.
struct Attachment {
  // Stays null on a thread that was attached by other means, which must not be detached here.
  JavaVM* vm = nullptr;
  Attachment() = default;
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;
  ~Attachment() {
    if (vm != nullptr) {
      vm->DetachCurrentThread();
    }
  }
};
thread_local Attachment attachment;

// Android's JNI header declares the first parameter as JNIEnv**, the desktop one as void**.
jint attach(JavaVM* vm, JNIEnv** out) {
#if defined(__ANDROID__)
  return vm->AttachCurrentThread(out, nullptr);
#else
  return vm->AttachCurrentThread(reinterpret_cast<void**>(out), nullptr);
#endif
}

// With the table lock held.
jclass classLocked(JNIEnv* env, const char* className) {
  auto& table = classes();
  if (auto found = table.find(className); found != table.end()) {
    return found->second;
  }
  jclass global = nullptr;
  if (jclass local = env->FindClass(className); local != nullptr) {
    // A local reference ends with the native call and belongs to one thread; the table needs one
    // that outlives both.
    global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
  }
  if (global == nullptr) {
    // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    env->ExceptionClear();
    log::warnOnce(std::string("jni-class:") + className,
                  std::string("Java class ") + className + " not found: calls into it do nothing");
  }
  table.emplace(className, global);
  return global;
}
} // namespace

void setJavaVM(JavaVM* vm) {
  currentVM.store(vm);
}

JavaVM* javaVM() {
  return currentVM.load();
}

JNIEnv* env() {
  JavaVM* vm = currentVM.load();
  if (vm == nullptr) {
    return nullptr;
  }
  void* found = nullptr;
  const jint status = vm->GetEnv(&found, JNI_VERSION_1_4);
  // A thread attached earlier, by Java or by this function, ends here, so attaching happens once
  // per thread.
  if (status == JNI_OK) {
    return static_cast<JNIEnv*>(found);
  }
  if (status != JNI_EDETACHED) {
    log::warnOnce("jni-env", "the Java VM gave no environment for this thread: Java calls do nothing");
    return nullptr;
  }
  JNIEnv* attached = nullptr;
  if (attach(vm, &attached) != JNI_OK || attached == nullptr) {
    log::warnOnce("jni-attach", "a thread could not join the Java VM: its Java calls do nothing");
    return nullptr;
  }
  attachment.vm = vm;
  return attached;
}

// On Android, FindClass on a natively attached thread sees only system classes. Calling this early
// from a thread that can see the app's classes lets later look-ups use the cached reference.
bool rememberClass(const char* className) {
  JNIEnv* e = env();
  if (e == nullptr) {
    return false;
  }
  const std::lock_guard lock(tableMutex);
  return classLocked(e, className) != nullptr;
}

StaticMethod staticMethod(const char* className, const char* name, const char* signature) {
  StaticMethod result;
  JNIEnv* e = env();
  if (e == nullptr) {
    return result;
  }
  std::string key;
  key.reserve(64);
  key.append(className).append(1, '.').append(name).append(signature);

  const std::lock_guard lock(tableMutex);
  jclass cls = classLocked(e, className);
  if (cls == nullptr) {
    return result;
  }
  auto& table = methods();
  auto found = table.find(key);
  if (found == table.end()) {
    // The id is valid only while the class stays loaded, which the global reference in the class
    // table ensures.
    jmethodID id = e->GetStaticMethodID(cls, name, signature);
    if (id == nullptr) {
      e->ExceptionClear();
      log::warnOnce("jni-method:" + key, "Java method " + key + " not found: calling it does nothing");
    }
    found = table.emplace(std::move(key), id).first;
  }
  if (found->second == nullptr) {
    return result;
  }
  // The environment belongs to the calling thread, so the result must not be passed to another
  // one. The class reference is borrowed from the table and ends with forgetAll.
  result.env = e;
  result.classRef = cls;
  result.method = found->second;
  return result;
}

jstring newString(JNIEnv* env, const std::string& utf8) {
  // NewStringUTF expects JNI's modified UTF-8, which differs for characters beyond U+FFFF, so the
  // text goes over as UTF-16.
  const std::u16string text = utf16FromUtf8(utf8);
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
    log::error("a text of " + std::to_string(utf8.size()) + " bytes is too long for a Java string");
    return nullptr;
  }
  static_assert(sizeof(char16_t) == sizeof(jchar));
  jstring made = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
  if (made == nullptr) {
    clearException(env, "making a Java string");
  }
  return made;
}

std::string toUtf8(JNIEnv* env, jstring text) {
  if (env == nullptr || text == nullptr) {
    return {};
  }
  const jsize length = env->GetStringLength(text);
  std::u16string chars(static_cast<std::size_t>(length), u'\0');
  static_assert(sizeof(char16_t) == sizeof(jchar));
  // Copies into our own buffer, so there is nothing to release afterwards. The length counts
  // UTF-16 units, not characters.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(chars.data()));
  return utf8FromUtf16(chars);
}

bool clearException(JNIEnv* env, const std::string& context) {
  if (env == nullptr || !env->ExceptionCheck()) {
    return false;
  }
  // Prints the Java stack trace (standard error; the log on Android) and clears the exception.
  env->ExceptionDescribe();
  env->ExceptionClear();
  log::error("a Java exception while " + context + " was ignored");
  return true;
}

void forgetAll() {
  JNIEnv* e = env();
  const std::lock_guard lock(tableMutex);
  if (e != nullptr) {
    for (auto& [name, cls] : classes()) {
      if (cls != nullptr) {
        e->DeleteGlobalRef(cls);
      }
    }
  }
  // Method ids go together with the classes that kept them valid. Remembered failures go too, so a
  // class missing before can be found next time.
  classes().clear();
  methods().clear();
}

} // namespace engine::jni
