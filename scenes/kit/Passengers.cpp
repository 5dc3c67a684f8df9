/*
 * Turns a character index into pictures, frame strips, actions and voices. The tables and lookups
 * come first; the Passengers methods combine them according to the scene's variant, going from
 * sheet picture and frame size through a frame list to an animate action. Out-of-range indices are
 * folded by characterIndex before a table is read, so no lookup needs its own range check.
 * Reactions replace what the sprite runs, and the idle loop has to be started again afterwards.
 */
#include "scenes/kit/Passengers.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "core/GlobalVar.h"
#include "engine/node.h"
#include "scenes/kit/Numbered.h"

namespace kit {

namespace {

// "1x7" in the strip tables: sheet frame 1 seven times.
std::vector<int> strip(std::initializer_list<std::pair<int, int>> runs) {
  // Runs are laid end to end: {1, 7}, {2, 1} gives seven 1s and then one 2.
  std::vector<int> frames;
  for (const auto& [frame, times] : runs) {
    frames.insert(frames.end(), static_cast<std::size_t>(times), frame);
  }
  return frames;
}

// Characters share three rhythms: indices 0 and 3 take 12 frames (1.2 s at 0.1 s each), while 1,
// 4, 2 and 5 take 19 (1.9 s), with the extra rest before the movement or after it. The strips are
// static because the table keeps their addresses and callers get a reference.
const std::vector<int>& standardIdle(int index) {
  static const std::vector<int> shortRest = strip({{1, 7}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}});
  static const std::vector<int> longRest = strip({{1, 14}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}});
  static const std::vector<int> restAfter = strip({{1, 7}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 7}});
  static const std::array<const std::vector<int>*, kCharacterCount> rows{&shortRest, &longRest, &restAfter,
                                                                         &shortRest, &longRest, &restAfter};
  return *rows[static_cast<std::size_t>(characterIndex(index))];
}

// Here every character has a row of its own, from 8 frames for index 0 (1.6 s at 0.2 s each) to 19
// for index 3 (3.8 s), which moves twice per pass.
const std::vector<int>& slowIdle(int index) {
  static const std::array<std::vector<int>, kCharacterCount> rows{
      strip({{1, 3}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}}),
      strip({{1, 6}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}}),
      strip({{1, 3}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 4}}),
      strip({{1, 7}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}}),
      strip({{1, 12}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}}),
      strip({{1, 7}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 2}}),
  };
  return rows[static_cast<std::size_t>(characterIndex(index))];
}

const std::vector<int>& shortIdle() {
  static const std::vector<int> frames = strip({{1, 7}, {2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}});
  return frames;
}

} // namespace

const char* displayName(int index) {
  return kCharacters[static_cast<std::size_t>(characterIndex(index))].name;
}

engine::Size frameSize(int index) {
  const Character& c = kCharacters[static_cast<std::size_t>(characterIndex(index))];
  return {static_cast<float>(c.frameWidth), static_cast<float>(c.frameHeight)};
}

std::string sheetPicture(Sheet sheet, int index) {
  switch (sheet) {
  case Sheet::Idle:
    return numbered("gfx/Chara%dIdle1.png", characterNumber(index));
  case Sheet::Happy:
    return numbered("gfx/Chara%dSenang1.png", characterNumber(index));
  case Sheet::Angry:
    return numbered("gfx/Chara%dMarah1.png", characterNumber(index));
  }
  // Reached only by a value outside the enum; the cases above cover every named sheet.
  return {};
}

// For 168 x 267 frames, sheet frame 4 is the rectangle at (168, 267). Any number other than 2, 3
// or 4 gives the top-left frame.
engine::Rect sheetFrameRect(engine::Size frame, int sheetFrame) {
  const float w = frame.width;
  const float h = frame.height;
  switch (sheetFrame) {
  case 2:
    return {w, 0, w, h};
  case 3:
    return {0, h, w, h};
  case 4:
    return {w, h, w, h};
  default:
    return {0, 0, w, h};
  }
}

engine::SpriteFrame* sheetFrame(const std::string& picture, engine::Size frame, int sheetFrame) {
  return engine::SpriteFrame::create(picture, sheetFrameRect(frame, sheetFrame));
}

engine::Animate* sheetStrip(const std::string& picture, engine::Size frame, const std::vector<int>& sheetFrames,
                            float delay) {
  // Four frames at most are cut per strip; the strip lists them as often as it shows them.
  std::array<engine::SpriteFrame*, 4> cut{};
  std::vector<engine::SpriteFrame*> frames;
  frames.reserve(sheetFrames.size());
  for (const int n : sheetFrames) {
    // Numbers outside 1-4 fall back to frame 1, the same choice sheetFrameRect makes.
    const int slot = n >= 1 && n <= 4 ? n - 1 : 0;
    // Cut on first use and then shared: the happy strip lists 11 entries but cuts four frames, and
    // an angry strip of nothing but 4s cuts one.
    if (cut[static_cast<std::size_t>(slot)] == nullptr) {
      cut[static_cast<std::size_t>(slot)] = sheetFrame(picture, frame, slot + 1);
    }
    frames.push_back(cut[static_cast<std::size_t>(slot)]);
  }
  return engine::Animate::create(engine::Animation::create(frames, delay));
}

const std::vector<int>& idleFrames(IdleStrip strip, int index) {
  switch (strip) {
  case IdleStrip::Slow:
    return slowIdle(index);
  case IdleStrip::Short:
    return shortIdle();
  // Leaves the switch, so that the standard strip is also the answer for a value outside the enum.
  case IdleStrip::Standard:
    break;
  }
  return standardIdle(index);
}

float idleDelay(IdleStrip strip) {
  return strip == IdleStrip::Slow ? 0.2f : 0.1f;
}

const std::vector<int>& happyFrames() {
  static const std::vector<int> frames{1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1};
  return frames;
}

std::vector<int> angryFrames(AngryStrip strip, int index) {
  switch (strip) {
  case AngryStrip::LongFive:
    // Parentheses matter: this is five 4s, while braces would make a list of 5 and 4.
    return std::vector<int>(5, 4);
  case AngryStrip::WithTail:
    // The tail brings index 0 back to frame 1 after 0.7 s; the others break out to the common
    // strip and end on frame 4 after 0.6 s.
    if (characterIndex(index) == 0) {
      std::vector<int> frames(6, 4);
      frames.push_back(1);
      return frames;
    }
    break;
  case AngryStrip::WithoutTail:
    break;
  }
  return std::vector<int>(6, 4);
}

float angryDelay(AngryStrip strip) {
  return strip == AngryStrip::LongFive ? 0.2f : 0.1f;
}

unsigned playHappyVoice(int index) {
  return GlobalVar::playEffect(numbered("sfx/senang%d", characterNumber(index)));
}

unsigned playAngryVoice(int index) {
  return GlobalVar::playEffect(numbered("sfx/marah%d", characterNumber(index)));
}

engine::SpriteFrame* Passengers::spriteFrame(int index) const {
  return sheetFrame(sheetPicture(Sheet::Idle, index), frameSize(index), 1);
}

engine::Animate* Passengers::idle(int index) const {
  return sheetStrip(sheetPicture(Sheet::Idle, index), frameSize(index), idleFrames(variant_.idle, index),
                    idleDelay(variant_.idle));
}

engine::Animate* Passengers::happy(int index) const {
  return sheetStrip(sheetPicture(Sheet::Happy, index), frameSize(index), happyFrames(), kHappyDelay);
}

engine::Animate* Passengers::angry(int index) const {
  return sheetStrip(sheetPicture(Sheet::Angry, index), frameSize(index), angryFrames(variant_.angry, index),
                    angryDelay(variant_.angry));
}

void Passengers::putIntoIdle(engine::Sprite* sprite, int index) const {
  if (sprite == nullptr) {
    return;
  }
  // Without this an earlier idle loop or reaction would go on changing the picture alongside the
  // new strip.
  sprite->stopAllActions();
  startIdle(sprite, index);
}

// Calling this again on a sprite that already idles adds a second endless loop, since nothing is
// stopped here.
void Passengers::startIdle(engine::Sprite* sprite, int index) const {
  if (sprite == nullptr) {
    return;
  }
  sprite->initWithSpriteFrame(spriteFrame(index));
  sprite->runAction(engine::RepeatForever::create(idle(index)));
}

// The voice plays even without a sprite. The strip runs once and ends on frame 1 of the happy
// sheet, so the sprite stands still until the scene gives it something else to do.
void Passengers::cheer(engine::Sprite* sprite, int index) const {
  playHappyVoice(index);
  if (sprite == nullptr) {
    return;
  }
  sprite->stopAllActions();
  sprite->runAction(happy(index));
}

void Passengers::sulk(engine::Sprite* sprite, int index) const {
  if (sprite != nullptr) {
    sprite->stopAllActions();
    sprite->runAction(angry(index));
  }
  playAngryVoice(index);
}

// The delay runs beside the angry strip, not after it: an `idleAfter` of 0.4 cuts a 0.6 s strip
// short. It has to be added after sulk, which stops everything on the sprite.
void Passengers::sulkThenIdle(engine::Sprite* sprite, int index, float idleAfter) const {
  sulk(sprite, index);
  if (sprite == nullptr) {
    return;
  }
  // Copied into the callback, so the return still works if this Passengers object is gone by then.
  // The copy is just the variant.
  const Passengers self = *this;
  sprite->runAction(engine::Sequence::create(
      {engine::DelayTime::create(idleAfter), engine::CallFuncN::create([self, index](engine::Node* node) {
         self.putIntoIdle(static_cast<engine::Sprite*>(node), index);
       })}));
}

} // namespace kit
