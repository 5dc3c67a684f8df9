/*
 * Runs the check-in desk for six passengers in turn. mulai brings the next one forward and
 * generateSoal asks for a desk and thaws the scene. In state kToDesk the passenger is dragged to
 * that desk, where animPassportMuncul slides in the passport and switches to kStamp. Dragging the
 * matching stamp over the mark calls stamp, then animPassportMundur clears the desk and either
 * calls mulai again or shows the result. request, from 1 to 4, ties desk, stamp and mark together,
 * and freeze blocks input while the timed steps play.
 */
#include "scenes/activities/check_in/SceneBermain2.h"

#include <string>

#include "scenes/kit/Animations.h"
#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using engine::DelayTime;
using engine::JumpBy;
using engine::JumpTo;
using engine::MoveTo;
using engine::RepeatForever;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

REGISTER_SCENE(SceneBermain2);

namespace {

// The scene's rows: standard idle strips, the angry strip without its tail; the panel's halt stops
// every effect first.
constexpr kit::PassengerVariant kPassengers{kit::IdleStrip::Standard, kit::AngryStrip::WithoutTail};
constexpr kit::PanelStyle kPanel{.panelZ = 5, .overlayZ = 4, .menuZ = 5, .haltStopsEffects = true};

// Position k in this table, the stamp table and the spot arrays belongs to request k + 1, so all
// must keep the same colour order.
constexpr const char* kDeskPictures[4] = {"gfx/Meja1Merah.png", "gfx/Meja2Kuning.png", "gfx/Meja3Hijau.png",
                                          "gfx/Meja4Biru.png"};
constexpr const char* kStampPictures[4] = {"gfx/Stempel1Merah.png", "gfx/Stempel2Kuning.png", "gfx/Stempel3Hijau.png",
                                           "gfx/Stempel4Biru.png"};
constexpr Vec2 kBarrierSpots[5] = {{27, 165}, {269, 165}, {511, 165}, {753, 165}, {995, 165}};

// Only builds the label. The caller adds it to the passport, so the position is relative to the
// passport and the text slides along with it.
engine::Label* passportLabel(const char* text, Vec2 at) {
  engine::Label* label =
      engine::Label::create(text, "fonts/Dimbo.ttf", 18, {200, 25}, engine::HAlign::Left, engine::VAlign::Center);
  label->setColor(engine::kBlack);
  label->setPosition(at);
  return label;
}

} // namespace

SceneBermain2::SceneBermain2() : SceneOf(kPassengers, kPanel) {}

bool SceneBermain2::init() {
  request = -1;
  // No draw from 1 to 4 equals -1, so the first request is accepted at once.
  previousRequest = -1;
  arrivals = 0;
  served = 0;
  state = kCreated;
  firstArrival = true;
  stamped = false;
  wrongDesk = false;

  addSprite("gfx/BGBermain2.png", {512, 384});
  for (int i = 0; i < kit::kCharacterCount; ++i) {
    passengers[i] = engine::Sprite::createWithSpriteFrame(getSpriteFrameChara(i));
    passengers[i]->setPosition(kOffScreen);
    addChild(passengers[i]);
    // Balloon and request picture are children of the passenger and move along with it. Scale 0
    // hides them until generateSoal pops them in.
    balloons[i] = addSprite("gfx/BalonKata.png", {-50, 250}, 0, passengers[i]);
    balloons[i]->setScale(0);
    requests[i] = engine::Sprite::create();
    requests[i]->setPosition(-50, 260);
    requests[i]->setScale(0);
    passengers[i]->addChild(requests[i]);
  }
  addSprite("gfx/EkskalatorDepan.png", {912, 438});
  for (const Vec2& at : kBarrierSpots) {
    addSprite("gfx/PembatasAntrianSatuan.png", at);
  }
  for (int k = 0; k < 4; ++k) {
    desks[k] = addSprite(kDeskPictures[k], kDeskSpots[k], 1);
    stamps[k] = addSprite(kStampPictures[k], kStampSpots[k], 2);
  }
  passport = addSprite("gfx/BukuPassport.png", {-200, -300});
  // The mark is a child of the scene, not of the passport, so it can pulse alone; every slide of
  // the passport must therefore move the mark too.
  stampMark = engine::Sprite::create();
  stampMark->setPosition(-200, -300);
  addChild(stampMark);
  for (int k = 0; k < 4; ++k) {
    // Invisible drop areas: passport pictures at half size and opacity 0, used only for the
    // overlap test in touchesEnded.
    targets[k] = addSprite("gfx/BukuPassport.png", kTargetSpots[k]);
    targets[k]->setScale(0.5f);
    targets[k]->setOpacity(0);
    targets[k]->setTag(k);
  }
  photo = addSprite("gfx/PotoChara1.png", {86, 138}, 0, passport);
  nameLabel = passportLabel(kit::displayName(0), {190, 86});
  passport->addChild(nameLabel);
  originLabel = passportLabel("Cutenesia", {190, 69});
  passport->addChild(originLabel);

  addResultPictures();
  addResultOverlay();
  addButtonMenu();
  return true;
}

void SceneBermain2::playOpening() {
  GlobalVar::playGameTheme();
  freeze = true;
  popBackMapButton();
  afterOpening();
}

void SceneBermain2::afterOpening() {
  // The scene stays frozen until the first passenger asks for a desk.
  for (int i = 0; i < kit::kCharacterCount; ++i) {
    chara.putIntoIdle(passengers[i], i);
  }
  passengers[0]->setPosition(kWaitingSpot);
  passengers[0]->runAction(JumpTo::create(1, kFrontSpot, 5, 7));
  // The one-second wait matches the first passenger's hop, so mulai runs once they stand at the
  // front.
  runAction(Sequence::create({callback(&SceneBermain2::sRun1), DelayTime::create(1), callback(&SceneBermain2::mulai)}));
}

// Null when no passenger is current, so callers outside a running turn must check.
engine::Sprite* SceneBermain2::currentPassenger() const {
  const int i = currentIndex();
  return i >= 0 && i < kit::kCharacterCount ? passengers[i] : nullptr;
}

// Makes passenger i = arrivals the current one and moves the queue up. On the first call passenger
// 0 is already at the front, so only passenger 1 walks to the waiting spot. Later, passenger i
// hops forward and i + 1 follows a second afterwards. The request comes after one second, when the
// hop is done.
void SceneBermain2::mulai() {
  state = kToDesk;
  const int i = arrivals;
  if (i >= kit::kCharacterCount) {
    return;
  }
  arrivals = i + 1;
  auto stepForward = [this](engine::Sprite* p) {
    p->runAction(Sequence::create({callback(&SceneBermain2::sRun1), JumpTo::create(1, kFrontSpot, 5, 7)}));
  };
  // With five served, i is 5, the last passenger; there is no i + 1 to bring to the waiting spot.
  if (served > 4) {
    stepForward(passengers[i]);
  } else if (firstArrival) {
    passengers[i + 1]->runAction(MoveTo::create(1.5f, kWaitingSpot));
    firstArrival = false;
  } else {
    stepForward(passengers[i]);
    passengers[i + 1]->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(1.5f, kWaitingSpot)}));
  }
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain2::generateSoal)}));
}

// Ends the freeze that began with the opening or with the last stamping, and starts the turn's
// request.
void SceneBermain2::generateSoal() {
  freeze = false;
  // gantiZOrderStempel left the used stamp at z 1; all go back above the desks, which are at z 1
  // too.
  for (engine::Sprite* s : stamps) {
    s->setZOrder(2);
  }
  // Draws again until the desk differs from the last one, so two passengers in a row never ask for
  // the same desk.
  do {
    request = GlobalVar::getRandom(1, 4);
  } while (request == previousRequest);
  previousRequest = request;
  stampMark->initWithFile(kit::numbered("gfx/CapKrem%d.png", request));
  const int i = currentIndex();
  requests[i]->initWithFile(kit::numbered("gfx/Request%d.png", request));
  balloons[i]->runAction(kit::popIn(0, 0.2f, 0.8f));
  requests[i]->runAction(kit::popIn(0, 0.2f));
}

void SceneBermain2::touchesBegan(const engine::TouchSet& touches) {
  if (freeze) {
    return;
  }
  if (state == kToDesk) {
    passengerDrag.pickUp(currentPassenger(), touches, currentIndex());
  } else if (state == kStamp) {
    const int k = stampDrag.pickUpFirst(stamps, touches);
    if (k < 0) {
      return;
    }
    // A new drag has stamped nothing yet; the flag of the last passenger's stamping must not make
    // this drop skip its way home.
    stamped = false;
    // Only the right stamp makes the mark pulse, as a hint. One cycle takes a second: half a
    // second of scaling, half a second of rest.
    if (k + 1 == request) {
      stampMark->runAction(RepeatForever::create(
          Sequence::create({ScaleTo::create(0.15f, 1.3f), ScaleTo::create(0.1f, 0.5f), ScaleTo::create(0.1f, 1),
                            ScaleTo::create(0.075f, 0.7f), ScaleTo::create(0.075f, 1), DelayTime::create(0.5f)})));
    }
  }
}

void SceneBermain2::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (freeze || finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  if (state == kToDesk) {
    passengerDrag.follow(at);
  } else if (state == kStamp && stampDrag.isDragging()) {
    stampDrag.follow(at);
    // Stamping happens as soon as the right stamp passes over the mark, without lifting the
    // finger. stamp() freezes the scene, so further moves of the same drag are ignored.
    if (stampDrag.isOver(stampMark)) {
      if (stampDrag.index() + 1 == request) {
        stamp();
      } else {
        stamped = false;
      }
    } else {
      stamped = false;
    }
  }
}

// Lifting the finger settles the drag. A passenger is tested against all four desk targets; a
// stamp that has not stamped wiggles and flies home. Both drags are released at the end, whatever
// the result.
void SceneBermain2::touchesEnded(const engine::TouchSet& touches) {
  if (kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  if (passengerDrag.isDragging() && state == kToDesk) {
    engine::Sprite* p = currentPassenger();
    bool hitAny = false;
    for (int k = 0; k < 4; ++k) {
      if (!passengerDrag.isOver(targets[k])) {
        continue;
      }
      hitAny = true;
      if (k + 1 == request) {
        passengerDrag.release();
        // Seats the passenger 200 points above the desk's own spot.
        p->setPosition(kDeskSpots[k] + Vec2{0, 200});
        animPassportMuncul();
        wrongDesk = false;
      } else {
        wrongDesk = true;
      }
    }
    if (!hitAny) {
      angryReturn(nullptr);
    } else if (wrongDesk) {
      wrongDesk = false;
      // From a wrong desk the passenger first hops 210 points up, then to the start of the drag:
      // dropped at (300, 200), they go by way of (300, 410). A drop that hit no desk passes no
      // route of its own.
      angryReturn(
          Sequence::create({callback(&SceneBermain2::sRun1), JumpTo::create(0.5f, p->position() + Vec2{0, 210}, 5, 3),
                            JumpTo::create(0.5f, passengerDrag.returnPoint(), 5, 3)}));
    }
  } else if (stampDrag.isDragging() && state == kStamp && !stamped) {
    // Ends the pulse that touchesBegan may have started. It can stop at any size, so the scale is
    // set back as well.
    stampMark->stopAllActions();
    stampMark->setScale(1);
    stampDrag.flyBack(Sequence::create({RotateTo::create(0.2f, 30), RotateTo::create(0.2f, -30),
                                        RotateTo::create(0.2f, 0), DelayTime::create(0.2f), stampDrag.wayHome()}));
  }
  passengerDrag.release();
  stampDrag.release();
}

void SceneBermain2::angryReturn(engine::FiniteTimeAction* way) {
  chara.sulk(currentPassenger(), currentIndex());
  // The drag thaws the scene before the passenger idles again: going idle stops every action of the
  // passenger, the way back included, so a thaw after it would never come.
  passengerDrag.flyBack(way);
}

// Passport and mark start 500 points below their places at the requested desk and rise together in
// one second. The scene is frozen meanwhile, so no stamp can be picked up before the mark is in
// place.
void SceneBermain2::animPassportMuncul() {
  const int d = request - 1;
  freeze = true;
  GlobalVar::playEffect("sfx/masuk");
  state = kStamp;
  passport->setZOrder(2);
  stampMark->setZOrder(2);
  nameLabel->setString(kit::displayName(currentIndex()));
  passport->setPosition(kPassportSpots[d] + Vec2{0, -500});
  stampMark->setPosition(kMarkSpots[d] + Vec2{0, -500});
  // arrivals already counts the current passenger, so it serves as the picture number starting at
  // 1.
  photo->initWithFile(kit::numbered("gfx/PotoChara%d.png", arrivals));
  // Seated, the passenger has said where to go: the balloon goes, and at the leftmost desk it
  // would stand half off the screen.
  balloons[currentIndex()]->runAction(ScaleTo::create(0.2f, 0));
  requests[currentIndex()]->runAction(ScaleTo::create(0.2f, 0));
  passport->runAction(MoveTo::create(1, kPassportSpots[d]));
  stampMark->runAction(MoveTo::create(1, kMarkSpots[d]));
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain2::unfreeze)}));
}

// Input stays frozen from here until the next generateSoal, about four seconds later: two to
// animPassportMundur, one to mulai and one to the request.
void SceneBermain2::stamp() {
  freeze = true;
  stamped = true;
  // The drag ends here, under the finger, so touchesEnded finds nothing to fly back. index() and
  // returnPoint() are still read below and must outlast the release.
  stampDrag.release();
  ++served;
  stampMark->stopAllActions();
  stampMark->setScale(1);
  engine::Sprite* s = stamps[stampDrag.index()];
  const Vec2 mark = stampMark->position();
  s->setPosition(mark + Vec2{0, 100});
  stampMark->runAction(Sequence::create({DelayTime::create(0.2f), callback(&SceneBermain2::animGantiCap)}));
  // The steps add up to 1.51 seconds, so the stamp is home before the passport leaves at 2
  // seconds. Lengthening them means lengthening that wait too.
  s->runAction(Sequence::create(
      {DelayTime::create(0.2f), MoveTo::create(0.01f, mark + Vec2{0, 30}), callback(&SceneBermain2::sCap),
       DelayTime::create(0.5f), MoveTo::create(0.1f, mark + Vec2{0, 100}), DelayTime::create(0.2f),
       MoveTo::create(0.5f, stampDrag.returnPoint()), callback(&SceneBermain2::gantiZOrderStempel)}));
  runAction(Sequence::create({DelayTime::create(2), callback(&SceneBermain2::animPassportMundur)}));
}

// Runs as the stamp comes down: the cream mark becomes the stamped picture for the same request.
void SceneBermain2::animGantiCap() {
  stampMark->initWithFile(kit::numbered("gfx/Cap%d.png", request));
  addChild(kit::starBurst(kMarkSpots[request - 1]), 5);
}

// Sends passport and mark back down and the happy passenger away. The index is kept in i because
// mulai moves on to the next passenger while this one is still leaving.
void SceneBermain2::animPassportMundur() {
  const int d = request - 1;
  const int i = currentIndex();
  engine::Sprite* p = passengers[i];
  p->stopAllActions();
  p->runAction(getAnimasiCharaSenang(i));
  balloons[i]->setScale(0);
  requests[i]->setScale(0);
  passport->runAction(MoveTo::create(1, kPassportSpots[d] + Vec2{0, -500}));
  stampMark->runAction(MoveTo::create(1, kMarkSpots[d] + Vec2{0, -500}));
  kit::playHappyVoice(i);
  // Below the desks at z 1, so the passenger sinks away behind the desk.
  p->setZOrder(0);
  engine::FiniteTimeAction* away = JumpBy::create(0.5f, {0, -300}, 5, 5);
  if (i == 4) {
    away = Spawn::create({away, ScaleTo::create(0.5f, 0.8f, 1)});
  }
  p->runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain2::sRun05), away}));
  // After the sixth passenger the result waits 1.5 seconds, just long enough for the one-second
  // pause and the half-second exit. Otherwise the next turn starts as the exit begins.
  if (served > 5) {
    runAction(Sequence::create({DelayTime::create(1.5f), callback(&SceneBermain2::result)}));
  } else {
    runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain2::mulai)}));
  }
}

void SceneBermain2::animEdle() {
  const int i = currentIndex();
  if (i >= 0 && i < kit::kCharacterCount) {
    chara.putIntoIdle(passengers[i], i);
  }
}

void SceneBermain2::haltForResult() {
  // The panel thaws the scene after its drop; under the overlay the stamps must stay where they are.
  state = kResult;
}

// Last step of the stamp's way home. It relies on the drag still knowing its index after release;
// a negative index means no stamp was picked up.
void SceneBermain2::gantiZOrderStempel() {
  if (stampDrag.index() >= 0) {
    stamps[stampDrag.index()]->setZOrder(1);
  }
}
