// Sound played by the Java side of the app: every call becomes a call of a static method of one
// Java class, which the host names (on Android it plays effects with SoundPool and the music with
// MediaPlayer). The ids of effects are numbered here and handed to Java, so the game gets its id at
// once and Java keeps which of its own streams belongs to which id.
//
// The Java methods, all static and void:
//   playEffect(ILjava/lang/String;Z)V  id, full path of the file, loop
//   stopEffect(I)V                     the effect with that id
//   stopAllEffects()V, pauseAllEffects()V, resumeAllEffects()V
//   playMusic(Ljava/lang/String;Z)V    full path of the file, loop
//   stopMusic()V, pauseMusic()V, resumeMusic()V
//   shutdown()V                        everything stops, the players are released
//
// A missing class or method makes that call a no-op (reported once); a Java exception is logged
// and cleared; the Java string made for a path is deleted at once. The game is answered from what
// it asked for, whatever Java did: music that was started and neither stopped nor paused is
// playing (the game's tracks loop), so the game behaves the same with sound as without.
#pragma once

#include <string>
#include <utility>

#include "engine/audio.h"

namespace engine::jni {

class JniSound final : public SoundBackend {
public:
  // The class as JNI names it ("org/example/app/Sound").
  explicit JniSound(std::string className) : className_(std::move(className)) {}
  // Stops what Java still plays, unless shutdown() already did.
  ~JniSound() override;
  JniSound(const JniSound&) = delete;
  JniSound& operator=(const JniSound&) = delete;

  unsigned playEffect(const std::string& path, const std::string& fullPath, bool loop) override;
  // Plays under an id the caller chose (a caller that numbers plays itself); ids must not repeat.
  void playEffectAs(unsigned id, const std::string& path, const std::string& fullPath, bool loop);
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void playMusic(const std::string& path, const std::string& fullPath, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  [[nodiscard]] bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
  // The game's end: Java stops and releases everything; later calls do nothing.
  void shutdown() override;

  [[nodiscard]] const std::string& className() const { return className_; }

private:
  void call(const char* method);
  void callWithId(const char* method, unsigned id);

  std::string className_;
  unsigned nextId_ = 1;
  std::string music_;
  bool musicPaused_ = false;
  bool shutDown_ = false;
};

} // namespace engine::jni
