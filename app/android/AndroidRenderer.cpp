/*
 * Picks the renderer and the sound backend at compile time: one macro chooses between GLES and the
 * null renderer, another between plain JNI sound and JNI sound paired with a recorder. With the
 * pair, each call from the game goes to the recorder first and then to Java. makeSound hands back
 * the backend together with a pointer into it, through which a caller reads what was recorded.
 */
#include "app/android/AndroidRenderer.h"

#include "engine/backends/android/jni_sound.h"

#if defined(AIRPORT_ANDROID_GLES)
#include "engine/backends/gles/gles_renderer.h"
#else
#include "engine/backends/null/null_renderer.h"
#endif
#if !defined(AIRPORT_ANDROID_DEVICE)
#include "engine/backends/recording/recording_sound.h"
#endif

namespace android_host {

namespace {
#if !defined(AIRPORT_ANDROID_DEVICE)
// Each call goes to the recorder and then to Java under the recorder's id; the game is answered
// by the recorder.
class RecordedJniSound final : public engine::SoundBackend {
public:
  explicit RecordedJniSound(engine::Trace* trace) : record_(trace) {}

  [[nodiscard]] const engine::RecordingSound& record() const { return record_; }

  unsigned playEffect(const std::string& path, const std::string& fullPath, bool loop) override {
    // Both sides share the recorder's id, so the id the game gets back later stops the same effect
    // in the recorder and in Java.
    const unsigned id = record_.playEffect(path, fullPath, loop);
    java_.playEffectAs(id, path, fullPath, loop);
    return id;
  }
  void stopEffect(unsigned id) override {
    record_.stopEffect(id);
    java_.stopEffect(id);
  }
  void stopAllEffects() override {
    record_.stopAllEffects();
    java_.stopAllEffects();
  }
  void pauseAllEffects() override {
    record_.pauseAllEffects();
    java_.pauseAllEffects();
  }
  void resumeAllEffects() override {
    record_.resumeAllEffects();
    java_.resumeAllEffects();
  }
  void playMusic(const std::string& path, const std::string& fullPath, bool loop) override {
    record_.playMusic(path, fullPath, loop);
    java_.playMusic(path, fullPath, loop);
  }
  void stopMusic() override {
    record_.stopMusic();
    java_.stopMusic();
  }
  void pauseMusic() override {
    record_.pauseMusic();
    java_.pauseMusic();
  }
  void resumeMusic() override {
    record_.resumeMusic();
    java_.resumeMusic();
  }
  [[nodiscard]] bool isMusicPlaying() const override { return record_.isMusicPlaying(); }
  void shutdown() override {
    record_.shutdown();
    java_.shutdown();
  }

private:
  engine::RecordingSound record_;
  engine::jni::JniSound java_;
};
#endif
} // namespace

std::unique_ptr<engine::Renderer> makeRenderer() {
#if defined(AIRPORT_ANDROID_GLES)
  return std::make_unique<engine::gles::GlesRenderer>();
#else
  return std::make_unique<engine::NullRenderer>();
#endif
}

Sound makeSound([[maybe_unused]] engine::Trace* record) {
  Sound sound;
#if defined(AIRPORT_ANDROID_DEVICE)
  // No recorder exists in this branch, so the parameter goes unused and sound.record keeps its
  // default.
  sound.backend = std::make_unique<engine::jni::JniSound>();
#else
  auto recorded = std::make_unique<RecordedJniSound>(record);
  // Taken before the move, which leaves `recorded` null. The object itself stays where it is on
  // the heap, so this pointer holds for as long as sound.backend keeps it.
  sound.record = &recorded->record();
  sound.backend = std::move(recorded);
#endif
  return sound;
}

} // namespace android_host
