// The six passenger characters every activity shows: who they are, how their sheets are cut, the
// frame strips they play, and the small set of things scenes do with them (show a first picture,
// stand idle, cheer, sulk).
//
// A character is named in code by its index 0-5. Indices 0-4 select characters 1-5 and any other
// value selects character 6, so a stray index still shows somebody rather than nothing; the
// character number (index + 1 for 0-4, else 6) is what picture and sound names carry.
//
// Each character has three 2 x 2 sheets of equal frames of its own frame size (idle, happy, angry):
// "gfx/Chara%dIdle1.png", "gfx/Chara%dSenang1.png", "gfx/Chara%dMarah1.png". Sheet frames are
// numbered 1-4: 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right.
//
// Scenes differ only in which idle and angry strips they play; that choice is a `PassengerVariant`,
// a row each scene keeps in its own file. A `Passengers` object holds the row and makes the frames
// and actions; `kit::ActivityScene` (ActivityScene.h) holds one and offers the scene operations by
// their names.
//
// Sheets come from the texture cache (loaded once, shared); frames, animations and actions are new
// reference-counted engine objects on every call. No strip restores the picture a sprite showed
// before it: the sprite keeps the strip's last frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

namespace kit {

inline constexpr int kCharacterCount = 6;

struct Character {
  const char* name; // display name, printed on tickets and passports
  int frameWidth;   // of one sheet frame, in pixels (= points)
  int frameHeight;
};

inline constexpr std::array<Character, kCharacterCount> kCharacters{{
    {"Tomas Pell", 168, 267},
    {"Lulu", 185, 291},
    {"Pedro Salas", 168, 307},
    {"Nora", 196, 267},
    {"Omar Fadil", 284, 260},
    {"Kirana", 232, 272},
}};

// The index rule: 0-4 stay, anything else is 5.
[[nodiscard]] constexpr int characterIndex(int index) {
  return index >= 0 && index <= 4 ? index : 5;
}
// 1-6, as picture and sound names carry it.
[[nodiscard]] constexpr int characterNumber(int index) {
  return characterIndex(index) + 1;
}
[[nodiscard]] const char* displayName(int index);
[[nodiscard]] engine::Size frameSize(int index);

enum class Sheet { Idle, Happy, Angry };
// "gfx/Chara%dIdle1.png", "gfx/Chara%dSenang1.png" or "gfx/Chara%dMarah1.png".
[[nodiscard]] std::string sheetPicture(Sheet sheet, int index);

// Any 2 x 2 sheet (the passengers', the seated and chewing sheets, the scanner officer's): the
// rectangle of sheet frame 1-4 measured from the picture's top-left corner.
[[nodiscard]] engine::Rect sheetFrameRect(engine::Size frame, int sheetFrame);
[[nodiscard]] engine::SpriteFrame* sheetFrame(const std::string& picture, engine::Size frame, int sheetFrame);
// A one-pass animate action over sheet frames in the order given, `delay` seconds each.
[[nodiscard]] engine::Animate* sheetStrip(const std::string& picture, engine::Size frame,
                                          const std::vector<int>& sheetFrames, float delay);

// Idle strips (idle sheet): standard and short at 0.1 s a frame, slow at 0.2 s; the standard and
// slow strips differ per character.
enum class IdleStrip { Standard, Slow, Short };
// Angry strips (angry sheet): sheet frame 4 six times at 0.1 s, with or without a closing frame 1 for
// character index 0 ("tail"); or frame 4 five times at 0.2 s (the lost-and-found counter).
enum class AngryStrip { WithTail, WithoutTail, LongFive };

struct PassengerVariant {
  IdleStrip idle = IdleStrip::Standard;
  AngryStrip angry = AngryStrip::WithTail;
};

// The sheet frames of each strip, for one character index (after the index rule).
[[nodiscard]] const std::vector<int>& idleFrames(IdleStrip strip, int index);
[[nodiscard]] float idleDelay(IdleStrip strip);
// 1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1 at 0.1 s for everybody.
[[nodiscard]] const std::vector<int>& happyFrames();
inline constexpr float kHappyDelay = 0.1f;
[[nodiscard]] std::vector<int> angryFrames(AngryStrip strip, int index);
[[nodiscard]] float angryDelay(AngryStrip strip);

// The voices, by character number: "sfx/senang%d" and "sfx/marah%d". Return the effect id.
unsigned playHappyVoice(int index);
unsigned playAngryVoice(int index);

// One scene's passenger strips and the reactions built on them.
class Passengers {
public:
  constexpr explicit Passengers(PassengerVariant variant = {}) : variant_(variant) {}

  [[nodiscard]] PassengerVariant variant() const { return variant_; }

  // Sheet frame 1 of the idle sheet: the picture a passenger is reset to before it stands idle, and
  // the first picture of an empty passenger sprite.
  [[nodiscard]] engine::SpriteFrame* spriteFrame(int index) const;
  // One pass of the scene's idle strip (callers wrap it in a repeat-forever).
  [[nodiscard]] engine::Animate* idle(int index) const;
  // One pass of the happy strip (run once).
  [[nodiscard]] engine::Animate* happy(int index) const;
  // One pass of the scene's angry strip (run once; the scene restores idle afterwards).
  [[nodiscard]] engine::Animate* angry(int index) const;

  // Puts the sprite into idle as that character: stop its actions, re-initialise it from
  // spriteFrame(index), run the idle strip forever. Position, scale, z, tag and children stay.
  void putIntoIdle(engine::Sprite* sprite, int index) const;
  // The same without stopping what the sprite runs (a scene whose passenger walks while it idles).
  void startIdle(engine::Sprite* sprite, int index) const;

  // Happy reaction: the happy voice, stop the sprite's actions, the happy strip once. Scenes add
  // their own movement (walking off) after it.
  void cheer(engine::Sprite* sprite, int index) const;
  // Angry reaction without the way back: stop the sprite's actions, the angry strip once, the angry
  // voice. Scenes add their own return (a walk back, a bounce) and then restore idle.
  void sulk(engine::Sprite* sprite, int index) const;
  // Angry reaction with the way back: sulk, then after `idleAfter` seconds put it back into idle.
  // The return runs on the sprite, so stopping the sprite's actions cancels it.
  void sulkThenIdle(engine::Sprite* sprite, int index, float idleAfter) const;

private:
  PassengerVariant variant_;
};

} // namespace kit
