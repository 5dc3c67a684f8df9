/*
 * Runs the bag scan as a chain of timed actions around one counter, current, which picks the
 * passenger, the bag picture and the outcome. playOpening deals characters and bags, then mulai
 * brings in a passenger and shows looseBag, the one sprite that can be dragged. Dropping it on the
 * conveyor in touchesEnded freezes dragging and schedules animLampu and then animSelesaiScan,
 * which either schedules mulai for the next passenger or, after the last, plays the closing. Only
 * their delays tie these steps together, so a changed duration has to be checked against the
 * others.
 */
#include "scenes/activities/luggage_scanner/SceneBermain3a.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using engine::Animate;
using engine::Animation;
using engine::CallFunc;
using engine::DelayTime;
using engine::Hide;
using engine::JumpBy;
using engine::JumpTo;
using engine::MoveBy;
using engine::Rect;
using engine::Repeat;
using engine::RepeatForever;
using engine::Sequence;
using engine::Show;
using engine::Size;
using engine::SpriteFrame;
using engine::Vec2;

REGISTER_SCENE(SceneBermain3a);

namespace {

constexpr const char* kOfficerIdle = "gfx/OmPabu.png";
constexpr const char* kOfficerAnnoyed = "gfx/OmPabuSebel.png";
constexpr Size kOfficerFrame{220, 284};
constexpr const char* kGreenLamp = "gfx/DetectorLampuHijau.png";
constexpr const char* kRedLamp = "gfx/DetectorLampuMerah.png";
constexpr Rect kLampOff{0, 0, 36, 36};
constexpr Rect kLampLit{36, 0, 36, 36};

// The scene's rows: standard idle strips (its passengers never sulk); no panel, only Back-to-map.
constexpr kit::PassengerVariant kPassengers{kit::IdleStrip::Standard, kit::AngryStrip::WithTail};
constexpr kit::PanelStyle kPanel{.panelZ = 1, .overlayZ = 1, .menuZ = 1, .hasPanel = false};

std::string bagPicture(int number) {
  return kit::numbered("gfx/Tas%d.png", number);
}

// One pass of a lamp's two frames, 0.2 s each.
Animate* lampBlink(const char* picture) {
  return Animate::create(
      Animation::create({SpriteFrame::create(picture, kLampOff), SpriteFrame::create(picture, kLampLit)}, 0.2f));
}

} // namespace

SceneBermain3a::SceneBermain3a() : SceneOf(kPassengers, kPanel) {}

bool SceneBermain3a::init() {
  current = -1;
  bag = kNoBag;
  officerReady = true;
  alarmed = false;

  addSprite("gfx/BGBermain3a.png", {512, 384});
  addSprite("gfx/TempatSampah1.png", {136, 543});
  officer = engine::Sprite::createWithSpriteFrame(kit::sheetFrame(kOfficerIdle, kOfficerFrame, 1));
  officer->setPosition(kOfficerSpot);
  addChild(officer);
  conveyor = addSprite("gfx/ScannerConveyor.png", kConveyorSpot);
  addSprite("gfx/ScannerDalam.png", {495, 428});
  looseBag = engine::Sprite::create();
  looseBag->setVisible(false);
  // At 10 the bag lies in front of the scanner's casing, which is at 2; touchesEnded drops it to 0
  // so that the casing hides it during the ride.
  addChild(looseBag, 10);
  addSprite("gfx/ScannerLuar.png", {548, 389}, 2);
  xray = engine::Sprite::create();
  xray->setPosition(kScreenSpot);
  xray->setVisible(false);
  addChild(xray, 3);
  addSprite("gfx/DetectorTiangDalam.png", {713, 350}, 2);
  for (int k = 0; k < kit::kCharacterCount; ++k) {
    passengers[k] = engine::Sprite::createWithSpriteFrame(getSpriteFrameChara(k));
    passengers[k]->setPosition(kEntrySpot);
    // Passengers at 2 walk between the detector's two posts: the outer post at 4 covers them.
    addChild(passengers[k], 2);
    passengerBags[k] = engine::Sprite::create();
    passengerBags[k]->setTag(1);
    // As a child of the passenger the carried bag moves along with it, so only showing and hiding
    // it is left to do.
    passengers[k]->addChild(passengerBags[k]);
  }
  addSprite("gfx/DetectorTiangLuar.png", {777, 264}, 4);
  greenLamp = engine::Sprite::create(kGreenLamp, kLampOff);
  greenLamp->setPosition(kGreenLampSpot);
  addChild(greenLamp, 3);
  redLamp = engine::Sprite::create(kRedLamp, kLampOff);
  redLamp->setPosition(kRedLampSpot);
  addChild(redLamp, 3);

  addButtonMenu();
  return true;
}

void SceneBermain3a::playOpening() {
  GlobalVar::playGameTheme();
  freeze = true;
  popBackMapButton();
  officer->runAction(RepeatForever::create(getAnimasiOmPabu(0)));
  // The deal has to come before the next two lines, which read charaArray: one keeps the last
  // passenger's character for the body scanner, the other places bags by character size.
  dealCharacters(kit::kCharacterCount);
  CustomVar::indexCharaScan = charaArray[kit::kCharacterCount - 1];
  generateRandomTas();
  afterOpening();
}

void SceneBermain3a::afterOpening() {
  freeze = false;
  mulai();
}

float SceneBermain3a::bagScale(Size picture) {
  const float sx = picture.width > 118 ? 118 / picture.width : 0.75f;
  const float sy = picture.height > 98 ? 98 / picture.height : 0.75f;
  return std::max(sx, sy);
}

void SceneBermain3a::generateRandomTas() {
  const std::vector<int> numbers = shuffledRange(kBagPictures);
  for (int k = 0; k < kit::kCharacterCount; ++k) {
    // The pictures are numbered from 1, so a shuffled 0 to 8 becomes 1 to 9.
    bagNumbers[k] = numbers[k] + 1;
    engine::Sprite* b = passengerBags[k];
    b->initWithFile(bagPicture(bagNumbers[k]));
    const Size frame = kit::frameSize(charaArray[k]);
    // The position is local to the passenger: centred across its frame and a fifth of the way up.
    b->setPosition(frame.width * 0.5f, frame.height / 5);
    // The scale depends on the picture's size, so it is set after the picture is loaded.
    b->setScale(bagScale(b->contentSize()));
  }
}

void SceneBermain3a::mulai() {
  // Starts from -1, so the first call selects passenger 0.
  current += 1;
  const int n = current;
  if (n < 0 || n >= kit::kCharacterCount) {
    return;
  }
  // Ten small hops in one second, from x -200 to 300, where the passenger stops by the scanner.
  passengers[n]->runAction(JumpBy::create(1, {500, 0}, 5, 10));
  looseBag->setZOrder(10);
  looseBag->initWithFile(bagPicture(bagNumbers[n]));
  looseBag->setScale(bagScale(looseBag->contentSize()));
  looseBag->setPosition(kBagDownSpot);
  // The bag on the floor appears at the same moment as the carried one vanishes, one second in,
  // when the walk ends; it looks like a single bag being put down.
  looseBag->runAction(Sequence::create({DelayTime::create(1), Show::create()}));
  passengerBags[n]->runAction(Sequence::create({DelayTime::create(1), Hide::create()}));
  runAction(
      Sequence::create({callback(&SceneBermain3a::sRun1), DelayTime::create(1), callback(&SceneBermain3a::unfreeze)}));
}

void SceneBermain3a::touchesBegan(const engine::TouchSet& touches) {
  // While one finger carries the bag, the others play no part, the officer's included.
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  // The officer answers even while the scene is frozen, but only once every two seconds.
  if (officerReady && officer->boundingBox().containsPoint(at)) {
    officerReady = false;
    GlobalVar::playEffect("sfx/bapakcek");
    officer->runAction(
        Repeat::create(Sequence::create({MoveBy::create(0.5f, {0, -5}), MoveBy::create(0.5f, {0, 5})}), 2));
    // The two bobs take 0.5 + 0.5 s each, 2 s in all, the same as the rest. A new bob therefore
    // starts from the officer's own place and not from halfway through the last one.
    runAction(Sequence::create({DelayTime::create(kOfficerRest), callback(&SceneBermain3a::bOmFinish)}));
  }
  if (freeze) {
    return;
  }
  // The first passenger walks in with the scene already unfrozen, so visibility is what keeps the
  // bag from being picked up before it is put down.
  if (looseBag->isVisible()) {
    bagDrag.pickUp(looseBag, touches);
  }
}

void SceneBermain3a::touchesMoved(const engine::TouchSet& touches) {
  if (const engine::Touch* finger = kit::dragTouch(*this, touches)) {
    bagDrag.follow(finger->location);
  }
}

void SceneBermain3a::touchesEnded(const engine::TouchSet& touches) {
  if (!bagDrag.isDragging() || kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  // A miss leaves freeze off, so the child can try again.
  if (!bagDrag.isOver(conveyor)) {
    bagDrag.flyBack();
    return;
  }
  bagDrag.release();
  // Stays on through the scan and the walk off, until mulai's unfreeze one second into the next
  // entrance.
  freeze = true;
  bag = kScanning;
  looseBag->setZOrder(0);
  sNaruh();
  looseBag->setPosition(kBeltStart);
  // The belt carries the bag from x 242 to 742 in 1.5 s.
  looseBag->runAction(MoveBy::create(1.5f, {500, 0}));
  engine::Sprite* p = passengers[current];
  sRun1();
  gantiZOrderTas();
  p->runAction(JumpTo::create(1, kDetectorSpot, 5, 5));
  // The lamp answers at 0.7 s and the scan ends at 1.9 s, when both the bag's ride (1.5 s) and the
  // passenger's walk (1 s) are over.
  runAction(Sequence::create({DelayTime::create(0.7f), callback(&SceneBermain3a::animLampu), DelayTime::create(1.2f),
                              callback(&SceneBermain3a::animSelesaiScan)}));
}

void SceneBermain3a::gantiZOrderTas() {
  looseBag->setZOrder(0);
}

void SceneBermain3a::animLampu() {
  // The bag is inside the scanner now: its X-ray shows on the screen until it comes out at the
  // far side (the belt's move ends 0.8 s later).
  xray->initWithFile(kit::numbered("gfx/TasXray%d.png", bagNumbers[current]));
  xray->setVisible(true);
  xray->runAction(Sequence::create({DelayTime::create(0.8f), Hide::create()}));
  // Index 5, the sixth passenger, falls through to the alarm.
  if (current < kit::kCharacterCount - 1) {
    GlobalVar::playEffect("sfx/lolos");
    // The blinks end on the lit frame: the lamp goes dark after them, or it would still shine
    // green when the red one blinks for the sixth passenger.
    greenLamp->runAction(Sequence::create({Repeat::create(lampBlink(kGreenLamp), 4), CallFunc::create([this] {
                                             greenLamp->setDisplayFrame(SpriteFrame::create(kGreenLamp, kLampOff));
                                           })}));
    return;
  }
  // Set before anything else because a bOmFinish from an earlier tap may still be pending.
  alarmed = true;
  officerReady = false;
  GlobalVar::playEffect("sfx/sirine");
  GlobalVar::playEffect("sfx/om_sebel");
  // Ends the idle strip as well as a bob, so the annoyed strip runs alone.
  officer->stopAllActions();
  // A bob cut short would leave the officer a few points off his place.
  officer->setPosition(kOfficerSpot);
  officer->runAction(RepeatForever::create(getAnimasiOmPabu(1)));
  redLamp->runAction(RepeatForever::create(lampBlink(kRedLamp)));
  redLamp->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, kAlarmLampScale)));
}

void SceneBermain3a::animSelesaiScan() {
  const int n = current;
  if (n < kit::kCharacterCount - 1) {
    bag = kScanned;
    passengers[n]->runAction(
        Sequence::create({callback(&SceneBermain3a::sRun05), JumpTo::create(0.4f, kPickUpSpot, 5, 5),
                          DelayTime::create(1), callback(&SceneBermain3a::sRun1), JumpTo::create(1, kExitSpot, 5, 5)}));
    // The bag waits 0.4 s while the passenger reaches the pick-up spot, then jumps for 0.4 s. It
    // hides at 0.8 s, just as the carried bag shows again.
    looseBag->runAction(Sequence::create({DelayTime::create(0.4f), JumpTo::create(0.4f, kBagCollectSpot, 100, 1),
                                          callback(&SceneBermain3a::sNaruh), Hide::create()}));
    passengerBags[n]->runAction(Sequence::create({DelayTime::create(0.8f), Show::create()}));
    // By 2.3 s looseBag has long been hidden, so mulai can give it the next picture unseen. The
    // leaving passenger, 0.4 + 1 + 1 s under way, is then on the last tenth of a second of its
    // walk.
    runAction(Sequence::create({DelayTime::create(2.3f), callback(&SceneBermain3a::mulai)}));
    return;
  }
  // No further mulai is scheduled here, so dragging stays frozen while the scene closes.
  selector = 1;
  officerReady = false;
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneBase::playClosing)}));
}

Animate* SceneBermain3a::getAnimasiOmPabu(int kind) {
  if (kind == 1) {
    // Round brackets make this six entries of frame 4, a held pose; braces would make it the two
    // frames 6 and 4.
    return kit::sheetStrip(kOfficerAnnoyed, kOfficerFrame, std::vector<int>(6, 4), 0.1f);
  }
  // Seven entries of frame 1 on either side of the movement make a long pause between repeats.
  static const std::vector<int> idle{1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1};
  return kit::sheetStrip(kOfficerIdle, kOfficerFrame, idle, 0.1f);
}

void SceneBermain3a::bOmFinish() {
  // A tap just before the alarm must not wake the officer up again after it.
  officerReady = !alarmed;
}
