/*
 * Turns the game's requests into calls on the audio engine, the settings store, one shared random
 * generator and the platform bridge. Sound requests first pass through soundFile(), which builds
 * the file name or refuses it. The wrappers that open something outside ask GateGuard first and
 * reach the bridge only when it agrees; event logging goes straight through.
 */
#include "core/GlobalVar.h"

#include <cstdio>
#include <cstring>

#include "core/GateGuard.h"
#include "core/PlatformBridge.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/store.h"

namespace {
engine::Rand48 gameRandom{0};

// Builds "<name>.ogg" in a fixed buffer. A name that would not fit is refused whole rather than cut
// (a cut name would play some other file, or none, without saying why).
bool soundFile(const std::string& name, char (&buffer)[GlobalVar::kSoundNameBuffer]) {
  // snprintf returns the length it wanted to write, so a result of 1024 or more means the text was
  // cut; the longest name that fits has 1019 characters. The strlen comparison catches a name with
  // a zero byte inside, since c_str() output ends there and the file name comes out shorter than
  // name.size() + 4.
  const int written = std::snprintf(buffer, sizeof buffer, "%s.ogg", name.c_str());
  if (written < 0 || static_cast<std::size_t>(written) >= sizeof buffer || std::strlen(buffer) != name.size() + 4) {
    engine::log::error("sound name too long or malformed; not played");
    buffer[0] = '\0';
    return false;
  }
  return true;
}
} // namespace

unsigned GlobalVar::playEffect(const std::string& name) {
  char file[kSoundNameBuffer];
  if (!soundFile(name, file)) {
    return 0;
  }
  return engine::audio().playEffect(file, false);
}

unsigned GlobalVar::playEffectLoop(const std::string& name) {
  char file[kSoundNameBuffer];
  if (!soundFile(name, file)) {
    return 0;
  }
  return engine::audio().playEffect(file, true);
}

void GlobalVar::playBackgroundMusic(const std::string& name, bool loop) {
  char file[kSoundNameBuffer];
  if (!soundFile(name, file)) {
    return;
  }
  engine::audio().playBackgroundMusic(file, loop);
}

void GlobalVar::playMainTheme() {
  // Music that is already playing is left alone whatever it is, so moving from another track to
  // the theme needs a stop first, as SceneBase::applyMusic does.
  if (engine::audio().isBackgroundMusicPlaying()) {
    return;
  }
  if (!isMusicEnabled()) {
    return;
  }
  playBackgroundMusic("sfx/theme", true);
}

void GlobalVar::playGameTheme() {
  // The setting is checked before the stop, so with music switched off this call leaves the audio
  // engine untouched.
  if (!isMusicEnabled()) {
    return;
  }
  if (engine::audio().isBackgroundMusicPlaying()) {
    engine::audio().stopBackgroundMusic();
  }
  playBackgroundMusic("sfx/gameplay", true);
}

bool GlobalVar::isMusicEnabled() {
  return engine::store().getBool(kMusicKey, true);
}

void GlobalVar::setMusicEnabled(bool enabled) {
  // Only the stored setting changes; starting or stopping the music is left to the caller.
  engine::store().setBool(kMusicKey, enabled);
}

int GlobalVar::getRandom(int low, int high) {
  // Drawn before the range check, so even an empty range uses up one number and later draws keep
  // their place in the sequence.
  const long long r = gameRandom.next();
  if (high <= low) {
    return low;
  }
  // Widened to long long because high - low + 1 can exceed an int. For 3 to 7 the span is 5, and a
  // draw of 12 gives 3 + 12 % 5 = 5.
  const long long span = static_cast<long long>(high) - low + 1;
  return static_cast<int>(low + r % span);
}

engine::Rand48& GlobalVar::random() {
  return gameRandom;
}

void GlobalVar::seedRandom(long seed) {
  gameRandom.setSeed(seed);
}

void GlobalVar::setLabelWithValue(engine::Label* label, int value, int type) {
  if (label == nullptr || type < 1 || type > 4) {
    return;
  }
  // Type t pads with zeros to t digits; the padding is chosen by the value's range, as a table.
  int digits = 4;
  if (value <= 9) {
    digits = 1;
  } else if (value <= 99) {
    digits = 2;
  } else if (value <= 999) {
    digits = 3;
  }
  // Value 7 with type 3 has one digit, so two zeros are taken from "000" and the label shows 007.
  // Value 150 with type 2 needs none and is shown whole. Type 4 asks for three zeros at most,
  // which is all that the string holds.
  const int zeros = type > digits ? type - digits : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.*s%d", zeros, "000", value);
  label->setString(text);
}

void GlobalVar::jniExitApp() {
  engine::audio().shutdown();
  engine::director().end();
}

void GlobalVar::jniLogEvent(const char* eventName) {
  bridge::logEvent(eventName);
}
void GlobalVar::jniShowRate() {
  if (GateGuard::allow("showRate")) {
    bridge::showRate();
  }
}
void GlobalVar::jniShowMail() {
  if (GateGuard::allow("showMail")) {
    bridge::showMail();
  }
}
void GlobalVar::jniShowMore() {
  if (GateGuard::allow("showMore")) {
    bridge::showMore();
  }
}
void GlobalVar::jniShowFB() {
  if (GateGuard::allow("showFacebook")) {
    bridge::showFacebook();
  }
}
void GlobalVar::jniShowTwitter() {
  if (GateGuard::allow("showTwitter")) {
    bridge::showTwitter();
  }
}
void GlobalVar::jniShowWebsite() {
  if (GateGuard::allow("showWebsite")) {
    bridge::showWebsite();
  }
}
void GlobalVar::jniShowUrl(const char* url) {
  if (GateGuard::allow("showUrl")) {
    bridge::showUrl(url);
  }
}
// A successful allow() spends the pass, so a second request needs the gate answered again.
void GlobalVar::jniOpenOtherApps(const char* androidPackage) {
  if (GateGuard::allow("openOtherApps")) {
    bridge::openOtherApps(androidPackage);
  }
}
