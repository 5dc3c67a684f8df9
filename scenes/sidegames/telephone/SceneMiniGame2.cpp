/*
 * Turns a touch into one reaction of the toy telephone, a key press or a mumble. The flag ready
 * gates both: a reaction clears it, and bTomasFinish sets it again from an action on the key or on
 * the layer. A key press first puts the moving parts back to rest through selesai, then starts the
 * sound, the key's bounce and either the talking head or a dance. A dance outlasts the bounce, so
 * the next key may interrupt it; left alone, it ends with selesai, called from the note's
 * sequence.
 */
#include "scenes/sidegames/telephone/SceneMiniGame2.h"

#include <utility>
#include <vector>

#include "core/GlobalVar.h"
#include "scenes/kit/Animations.h"
#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"
#include "scenes/kit/Passengers.h"

using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::MoveBy;
using engine::MoveTo;
using engine::Repeat;
using engine::RotateBy;
using engine::RotateTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

REGISTER_SCENE(SceneMiniGame2);

namespace {

// No panel: only the Back-to-map button, above everything; it leads to the map with the theme.
constexpr kit::PanelStyle kPanel{.menuZ = 25, .hasPanel = false};

constexpr const char* kSheetA = "gfx/TomasKepala1A.png";
constexpr const char* kSheetB = "gfx/TomasKepala1B.png";
constexpr const char* kSheetC = "gfx/TomasKepala1C.png";
constexpr const char* kSheetD = "gfx/TomasKepala1D.png";

// Keys 0-9, star, hash.
constexpr const char* kKeyPictures[SceneMiniGame2::kKeyCount] = {
    "gfx/Keypad0.png", "gfx/Keypad1.png", "gfx/Keypad2.png",       "gfx/Keypad3.png",
    "gfx/Keypad4.png", "gfx/Keypad5.png", "gfx/Keypad6.png",       "gfx/Keypad7.png",
    "gfx/Keypad8.png", "gfx/Keypad9.png", "gfx/KeypadBintang.png", "gfx/KeypadPagar.png"};
// Same index as kKeyPictures, so 0 comes first but stands in the middle of the bottom row at {835,
// 222}, between the star at x 727 and the hash at x 937.
constexpr Vec2 kKeySpots[SceneMiniGame2::kKeyCount] = {{835, 222}, {727, 532}, {835, 532}, {937, 532},
                                                       {727, 429}, {835, 429}, {937, 429}, {727, 325},
                                                       {835, 325}, {937, 325}, {727, 222}, {937, 222}};

struct Mumble {
  const char* sheet;
  // Shown for 0.1 s each. The longest row has 13 frames, 1.3 s, which fits into kMumbleBusy (1.5
  // s); a row longer than that would still run when the next touch is taken.
  std::vector<int> frames;
};

const Mumble& mumble(int n) {
  static const Mumble kMumbleRows[SceneMiniGame2::kMumbles] = {
      {kSheetB, {2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 4, 1}}, {kSheetB, {2, 2, 2, 2, 2, 3, 4, 3, 2, 1}},
      {kSheetA, {2, 3, 4, 2, 3, 4, 2, 3, 4, 1}},          {kSheetD, {2, 3, 4, 2, 3, 4, 2, 3, 4, 1}},
      {kSheetB, {4, 4, 4, 4, 4, 2, 2, 4, 4, 4, 1}},
  };
  // n counts from 1: 5 gives row 4, while 0 or 6 falls back to row 0 instead of reading outside
  // the table.
  return kMumbleRows[n >= 1 && n <= SceneMiniGame2::kMumbles ? n - 1 : 0];
}

// One step of the dance: a tilt and a dip together, 0.4 s.
FiniteTimeAction* tilt(float degrees, float dy) {
  return Spawn::create({RotateBy::create(0.4f, degrees), MoveBy::create(0.4f, {0, dy})});
}
// Rock A tilts one way and back, rock B the other way and back.
FiniteTimeAction* rockA() {
  return Sequence::create({tilt(5, -4), tilt(-5, 4)});
}
FiniteTimeAction* rockB() {
  return Sequence::create({tilt(-5, 4), tilt(5, -4)});
}
FiniteTimeAction* backToRest(Vec2 rest) {
  // Absolute targets, unlike tilt: the node ends upright on its rest spot whatever the steps
  // before have added up to.
  return Spawn::create({RotateTo::create(0.4f, 0), MoveTo::create(0.4f, rest)});
}
FiniteTimeAction* bob() {
  return Repeat::create(Sequence::create({MoveBy::create(0.4f, {0, -10}), MoveBy::create(0.4f, {0, 10})}), 7);
}

} // namespace

SceneMiniGame2::SceneMiniGame2() : SceneOf(kit::PassengerVariant{}, kPanel) {}

bool SceneMiniGame2::init() {
  ready = true;
  keyNow = -1;
  mumbleBefore = -1;

  background = addSprite("gfx/BGMiniGame2.png", {512, 384});
  phone = addSprite("gfx/TilipunItunya.png", {758, 369});
  hand = addSprite("gfx/TomasTangan.png", kHandRest);
  hand->setAnchorPoint({0, 0});
  cable = addSprite("gfx/TilipunKabel.png", kCableRest);
  cable->setAnchorPoint({1, 1});
  phoneBox = addSprite("gfx/TilipunBox.png", {756, 336});
  body = addSprite("gfx/TomasBadan.png", {284, 46});
  head = engine::Sprite::createWithSpriteFrame(kit::sheetFrame(kSheetA, kHeadFrame, 1));
  head->setAnchorPoint({0.7f, 0});
  head->setPosition(kHeadRest);
  addChild(head);
  receiver = addSprite("gfx/TilipunGagang.png", kReceiverRest);
  receiver->setAnchorPoint({0.2f, 0});
  for (int k = 0; k < kKeyCount; ++k) {
    keys[k] = addSprite(kKeyPictures[k], kKeySpots[k]);
  }
  balloon = addSprite("gfx/BalonKata.png", kBalloonRest);
  balloon->setScale(0);
  note = addSprite("gfx/Nada.png", kNoteRest);
  note->setAnchorPoint({0, 1});
  note->setScale(0);

  addButtonMenu();
  return true;
}

void SceneMiniGame2::playOpening() {
  freeze = true;
  engine::audio().stopBackgroundMusic();
  popBackMapButton();
  afterOpening();
}

void SceneMiniGame2::touchesBegan(const engine::TouchSet& touches) {
  if (freeze) {
    return;
  }
  const Vec2 at = touchLocation(touches);
  for (int k = 0; k < kKeyCount; ++k) {
    if (ready && keys[k]->boundingBox().containsPoint(at)) {
      pressKey(k);
      break;
    }
  }
  // A key press has made Tomas busy, so it never also starts a mumble.
  if (ready && head->boundingBox().containsPoint(at)) {
    animBicara();
  }
}

void SceneMiniGame2::pressKey(int index) {
  ready = false;
  // Must come before the new actions below, since it stops whatever the head, balloon and note are
  // running.
  selesai();
  engine::audio().stopAllEffects();
  keyNow = index;
  if (index < kStarKey) {
    GlobalVar::playEffect(kit::numbered("sfx/touchtone%d", index));
    GlobalVar::playEffect(kit::numbered("sfx/%d", index));
  } else {
    GlobalVar::playEffect(index == kStarKey ? "sfx/music_star" : "sfx/music_hashtag");
  }
  // selesai leaves the keys alone, so this callback arrives even when a dance is reset. ready
  // returns only when the bounce is over, so a key cannot bounce twice at once.
  keys[index]->runAction(Sequence::create({kit::squash(1, 0.5f), callback(&SceneMiniGame2::bTomasFinish)}));
  if (index < kStarKey) {
    // Seven frames take 0.7 s, longer than the key is busy (0.325 s), so a quick next key cuts
    // this digit short.
    head->runAction(getAnimasiVocal(index));
  } else {
    balloon->runAction(kit::popIn(0, 0.2f));
    note->runAction(kit::popIn(0, 0.2f));
  }
  animTomas();
}

void SceneMiniGame2::bTomasFinish() {
  ready = true;
}

// An action left running would move its part again in the next frame, so stopping matters as much
// as placing. ready stays as it is: a reset during a mumble does not end the busy time.
void SceneMiniGame2::selesai() {
  head->stopAllActions();
  hand->stopAllActions();
  note->stopAllActions();
  note->setScale(0);
  note->setRotation(0);
  note->setPosition(kNoteRest);
  head->setPosition(kHeadRest);
  head->setRotation(0);
  hand->setPosition(kHandRest);
  hand->setRotation(0);
  receiver->stopAllActions();
  cable->stopAllActions();
  receiver->setRotation(0);
  cable->setRotation(0);
  receiver->setPosition(kReceiverRest);
  cable->setPosition(kCableRest);
  balloon->stopAllActions();
  balloon->setScale(0);
  balloon->setRotation(0);
  balloon->setPosition(kBalloonRest);
}

const char* SceneMiniGame2::vocalSheet(int digit) {
  switch (digit) {
  case 1:
    return kSheetA;
  case 0:
  case 2:
  case 4:
    return kSheetB;
  case 3:
  case 6:
    return kSheetC;
  default:
    return kSheetD;
  }
}

engine::Animate* SceneMiniGame2::getAnimasiVocal(int digit) {
  return kit::sheetStrip(vocalSheet(digit), kHeadFrame, {1, 2, 3, 4, 3, 2, 1}, 0.1f);
}

engine::Animate* SceneMiniGame2::getAnimasiBicara(int n) {
  const Mumble& m = mumble(n);
  return kit::sheetStrip(m.sheet, kHeadFrame, m.frames, 0.1f);
}

void SceneMiniGame2::animBicara() {
  if (!ready) {
    return;
  }
  ready = false;
  int n = GlobalVar::getRandom(1, kMumbles);
  // mumbleBefore is -1 at first, so the first draw stands. With fewer than two mumbles this loop
  // would never end.
  while (n == mumbleBefore) {
    n = GlobalVar::getRandom(1, kMumbles);
  }
  GlobalVar::playEffect(kit::numbered("sfx/mumbling%d", n));
  // No reset here: a head that is still dancing goes on dancing while it mumbles.
  head->runAction(getAnimasiBicara(n));
  mumbleBefore = n;
  // The wait runs on the layer: the end of a dance stops the head's actions, and a wait on the head
  // would go with them and leave Tomas busy for good.
  runAction(Sequence::create({DelayTime::create(kMumbleBusy), callback(&SceneMiniGame2::bTomasFinish)}));
}

void SceneMiniGame2::animTomas() {
  if (keyNow == kStarKey) {
    danceStar();
  } else if (keyNow == kHashKey) {
    bobHash();
  }
}

void SceneMiniGame2::danceStar() {
  // Tomas and the receiver: 5.6 s; the cable, the balloon and the note: 6 s, then the reset.
  const std::pair<engine::Node*, Vec2> tomas[] = {{head, kHeadRest}, {hand, kHandRest}, {receiver, kReceiverRest}};
  // Six rocks of 0.8 s are 4.8 s; the last tilt makes 5.2 s and leaves the node at -5 degrees and
  // 4 up; the way back ends at 5.6 s.
  for (const auto& [node, rest] : tomas) {
    node->runAction(
        Sequence::create({Repeat::create(rockA(), 4), Repeat::create(rockB(), 2), tilt(-5, 4), backToRest(rest)}));
  }
  const std::pair<engine::Node*, Vec2> swinging[] = {{cable, kCableRest}, {balloon, kBalloonRest}};
  for (const auto& [node, rest] : swinging) {
    // Starts with rock B while Tomas does rock A, so these lean the other way. Seven rocks make
    // 5.6 s, with the way back 6 s.
    node->runAction(Sequence::create({Repeat::create(rockB(), 4), Repeat::create(rockA(), 3), backToRest(rest)}));
  }
  note->runAction(Sequence::create({Repeat::create(rockB(), 4), Repeat::create(rockA(), 3), backToRest(kNoteRest),
                                    callback(&SceneMiniGame2::selesai)}));
}

void SceneMiniGame2::bobHash() {
  // Everything bobs for 5.6 s; the note swings and resets everything at 5.2 s.
  for (engine::Node* node :
       {static_cast<engine::Node*>(head), static_cast<engine::Node*>(hand), static_cast<engine::Node*>(receiver),
        static_cast<engine::Node*>(cable), static_cast<engine::Node*>(balloon)}) {
    node->runAction(bob());
  }
  // Six swings of 0.8 s and 0.4 s to upright give 5.2 s; selesai then stops the bobs during their
  // seventh round.
  note->runAction(
      Sequence::create({Repeat::create(Sequence::create({RotateTo::create(0.4f, -10), RotateTo::create(0.4f, 10)}), 6),
                        RotateTo::create(0.4f, 0), callback(&SceneMiniGame2::selesai)}));
}
