// Shared services of the game: sounds and music with the game's naming rule, the music setting,
// random numbers, label formatting, ending the app and the calls into the app's Java part.
#pragma once

#include <string>

namespace engine {
class Label;
class Rand48;
} // namespace engine

class GlobalVar {
public:
  GlobalVar() = delete;

  // Sound names are paths without the extension ("sfx/touch"); ".ogg" is added here. A name too
  // long for the sound buffer plays nothing and returns 0.
  static unsigned playEffect(const std::string& name);
  static unsigned playEffectLoop(const std::string& name);
  static void playBackgroundMusic(const std::string& name, bool loop);
  // Starts "sfx/theme" unless music plays already or music is switched off.
  static void playMainTheme();
  // (Re)starts "sfx/gameplay" from its beginning unless music is switched off.
  static void playGameTheme();
  // The stored "MUSIC" setting; true when it was never stored.
  static bool isMusicEnabled();
  static void setMusicEnabled(bool enabled);

  // A pseudo-random int in [low, high] from the process-wide 48-bit generator.
  static int getRandom(int low, int high);
  // The generator behind getRandom and every shuffle; seeded with 0 at launch.
  static engine::Rand48& random();
  static void seedRandom(long seed);

  // The label's text becomes the value with zero padding by type (1-4); other types leave it.
  static void setLabelWithValue(engine::Label* label, int value, int type);

  // Shuts the audio engine down, then ends the director: the app closes.
  static void jniExitApp();
  static void jniLogEvent(const char* eventName);
  static void jniShowRate();
  static void jniShowMail();
  static void jniShowMore();
  static void jniShowFB();
  static void jniShowTwitter();
  static void jniShowWebsite();
  static void jniShowUrl(const char* url);
  static void jniOpenOtherApps(const char* androidPackage);

  static constexpr int kSoundNameBuffer = 1024;
  static constexpr const char* kMusicKey = "MUSIC";
};
