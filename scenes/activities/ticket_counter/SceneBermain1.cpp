/*
 * Runs a two-phase game on one shared counter, turn, and on the passengers' tags. While the queue
 * forms, turn is the last place taken, and a passenger dropped in the lane gets that place as its
 * tag. After the fourth drop turn starts over and counts the passengers being served: the one
 * whose tag equals turn is at the front, so the tags stay as they are while the queue moves up. A
 * right tap plays the ticket animation, whose last callback asks the next question; a wrong tap
 * leaves the question standing. freeze blocks new touches in between.
 */
#include "scenes/activities/ticket_counter/SceneBermain1.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "scenes/kit/Animations.h"
#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using engine::DelayTime;
using engine::FadeIn;
using engine::FadeOut;
using engine::JumpBy;
using engine::MoveBy;
using engine::MoveTo;
using engine::Place;
using engine::RepeatForever;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

REGISTER_SCENE(SceneBermain1);

namespace {

// The scene's rows: slow idle strips, the angry strip with its tail; the panel above the counter.
constexpr kit::PassengerVariant kPassengers{kit::IdleStrip::Slow, kit::AngryStrip::WithTail};
constexpr kit::PanelStyle kPanel{.panelZ = 15, .overlayZ = 9, .menuZ = 15};

// Countries count from 0 and pictures from 1: country 0 is Bendera1.png, country 7 is
// Bendera8.png.
std::string flagPicture(int country) {
  return kit::numbered("gfx/Bendera%d.png", country + 1);
}

} // namespace

SceneBermain1::SceneBermain1() : SceneOf(kPassengers, kPanel) {}

bool SceneBermain1::init() {
  turn = -1;
  destination = -1;
  previousDestination = -1;
  state = kCreated;

  addSprite("gfx/BG1Bermain1.png", {512, 384});
  plane = addSprite("gfx/PesawatTerbang.png", {1200, 722});
  helicopter = addSprite("gfx/Heli2.png", {1200, 640});
  addSprite("gfx/PesawatLanding.png", {271, 606});
  addSprite("gfx/BG2Bermain1.png", {512, 384});
  addSprite("gfx/TempatSampah1.png", {920, 542});
  addSprite("gfx/BatasKanan.png", {574, 414});
  addSprite("gfx/BatasKiri.png", {291, 416});

  static constexpr Vec2 kDeskFlagSpots[4] = {{291, 120}, {425, 120}, {600, 120}, {735, 120}};
  static constexpr Vec2 kSparkleSpots[4] = {{404, 320}, {444, 370}, {394, 420}, {454, 470}};
  for (int k = 0; k < 4; ++k) {
    // Passengers get their picture when the opening deals the characters.
    passengers[k] = engine::Sprite::create();
    passengers[k]->setPosition(kStartSpots[k]);
    passengers[k]->setTag(kNotQueued);
    // The fourth start spot lies straight below the third, (134, 332) under (134, 532), so its
    // passenger gets the higher z and is drawn in front.
    addChild(passengers[k], k == 3 ? 1 : 0);
    // Balloon and flag are children of the passenger, so they move and scale with it. Scale 0
    // hides them until generateSoalBendera pops them in.
    balloons[k] = addSprite("gfx/BalonKata.png", {0, 310}, 0, passengers[k]);
    balloons[k]->setScale(0);
    balloonFlags[k] = engine::Sprite::create();
    balloonFlags[k]->setPosition(0, 310);
    balloonFlags[k]->setScale(0);
    passengers[k]->addChild(balloonFlags[k]);

    deskFlags[k] = addSprite(flagPicture(k), kDeskFlagSpots[k], 7);
    // The tag is the country shown plus one, which touchesBegan compares with destination + 1.
    deskFlags[k]->setTag(k + 1);

    tickets[k] = engine::Sprite::create();
    tickets[k]->setPosition(795, -341);
    addChild(tickets[k], 10);

    sparkles[k] = addSprite("gfx/PartikelKelip.png", kSparkleSpots[k]);
    sparkles[k]->setOpacity(0);
  }

  addSprite("gfx/Meja1.png", {513, 145}, 6);
  originFlag = addSprite("gfx/BenderaAsal.png", {708, -365}, 10);
  originFlag->setScale(0.8f);
  destinationFlag = engine::Sprite::create();
  destinationFlag->setPosition(906, -364);
  destinationFlag->setScale(0.8f);
  addChild(destinationFlag, 10);
  nameLabel = addTicketLabel(" ", {777, -309}, 200);
  originLabel = addTicketLabel("Cutenesia", {708, -414}, 100);
  destinationLabel = addTicketLabel(" ", {955, -415}, 200);

  addResultPictures();
  dropZone = addSprite("gfx/PintuKanan.png", {432, 384});
  dropZone->setScale(1.2f, 1.6f);
  // Unseen at opacity 0, this sprite serves as the drop target in touchesEnded; the scale makes
  // the target larger than the picture.
  dropZone->setOpacity(0);
  pointerHand = addSprite("gfx/TanganPointer.png", {864, 332});
  pointerHand->setVisible(false);
  addResultOverlay();
  addButtonMenu();
  return true;
}

engine::Label* SceneBermain1::addTicketLabel(const char* text, engine::Vec2 at, float width) {
  engine::Label* label =
      engine::Label::create(text, "fonts/Dimbo.ttf", 24, {width, 29}, engine::HAlign::Left, engine::VAlign::Center);
  label->setColor(engine::kBlack);
  label->setPosition(at);
  addChild(label, 10);
  return label;
}

void SceneBermain1::playOpening() {
  GlobalVar::playGameTheme();
  freeze = true;
  generateChara();
  popBackMapButton();
  // Both aircraft fly 1500 points left, from x 1200 to -300, and Place puts them back at the start
  // in one step.
  plane->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(9, {-1500, 0}), Place::create({1200, 722})})));
  helicopter->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(12, {-1500, 0}), Place::create({1200, 640})})));
  afterOpening();
}

void SceneBermain1::afterOpening() {
  freeze = false;
  STATE1();
}

void SceneBermain1::STATE1() {
  state = kQueue;
  pointerHand->setVisible(true);
  // One cycle takes 2.5 seconds: move to the lane, wait, fade out, return unseen to the start,
  // fade in, wait. Picking up a passenger ends it.
  pointerHand->runAction(RepeatForever::create(
      Sequence::create({MoveTo::create(0.5f, {452, 304}), DelayTime::create(0.5f), FadeOut::create(0.5f),
                        Place::create({864, 332}), FadeIn::create(0.5f), DelayTime::create(0.5f)})));
}

void SceneBermain1::STATE2() {
  freeze = false;
  state = kFlags;
  // turn still holds the last queue place, 3. It goes back to -1 because generateSoalBendera
  // counts up before it asks, which makes the first question turn 0.
  turn = -1;
  generateSoalBendera();
}

void SceneBermain1::touchesBegan(const engine::TouchSet& touches) {
  if (freeze) {
    return;
  }
  const Vec2 at = touchLocation(touches);
  if (state == kQueue) {
    const auto hall = std::span(passengers).first(4);
    // The tag test keeps a passenger who is already in the lane from being picked up again.
    if (passengerDrag.pickUpFirst(hall, touches, [](const engine::Node* p) { return p->tag() == kNotQueued; }) >= 0) {
      pointerHand->stopAllActions();
      pointerHand->setVisible(false);
    }
  } else if (state == kFlags) {
    for (int k = 0; k < 4; ++k) {
      if (!deskFlags[k]->boundingBox().containsPoint(at)) {
        continue;
      }
      // Holds off further taps until the answer has played out; the sequences in animBenar and
      // animSalah lift it. Without it a second tap could start another answer on top of the first.
      freeze = true;
      GlobalVar::playEffect("sfx/touch");
      deskFlags[k]->runAction(kit::squash(1, 0.7f, 0.1f));
      if (deskFlags[k]->tag() == destination + 1) {
        runAction(Sequence::create({DelayTime::create(0.3f), callback(&SceneBermain1::animBenar)}));
      } else {
        animSalah();
      }
      return;
    }
  }
}

void SceneBermain1::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (state == kQueue && finger != nullptr) {
    passengerDrag.follow(finger->location);
  }
}

void SceneBermain1::touchesEnded(const engine::TouchSet& touches) {
  if (kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  if (passengerDrag.isDragging() && state == kQueue) {
    const int k = passengerDrag.index();
    engine::Sprite* p = passengers[k];
    if (passengerDrag.isOver(dropZone)) {
      // Places fill from the front: the first drop gets n = 0, z 4 and full size, the fourth n =
      // 3, z 1 and scale 0.6. The falling z draws nearer passengers over those behind, and all of
      // them stay below the counter at z 6.
      const int n = ++turn;
      p->setPosition(kQueueSpots[n]);
      p->setTag(n);
      p->setZOrder(4 - n);
      p->setScale(kQueueScales[n]);
      if (n == 3) {
        STATE2();
      }
    } else {
      balikinZOrder();
      // turn is -1 until the first passenger is queued, so the sparkles appear just for a child
      // who has not yet made a successful drop.
      if (turn == -1) {
        for (engine::Sprite* s : sparkles) {
          s->runAction(RepeatForever::create(RotateBy::create(5, -360)));
          s->runAction(Sequence::create({FadeIn::create(1), DelayTime::create(1), FadeOut::create(1)}));
        }
      }
      chara.sulk(p, charaArray[k]);
      passengerDrag.flyBack();
    }
  }
  passengerDrag.release();
}

// Repeats the z rule from init, so the two must change together.
void SceneBermain1::balikinZOrder() {
  const int k = passengerDrag.index();
  if (k >= 0) {
    passengers[k]->setZOrder(k == 3 ? 1 : 0);
  }
}

void SceneBermain1::generateSoalBendera() {
  // Tests the old value, then counts on. Starting from -1, four calls ask questions for turns 0 to
  // 3; the fifth finds 3 and goes to the result instead.
  if (turn++ == 3) {
    result();
    return;
  }
  // The first four shuffled countries go on the counter and the destination is picked from those
  // same four, so its flag is there to be tapped. With four different countries at most one equals
  // the previous destination, so the loop can find another.
  const std::vector<int> countries = shuffledRange(kCountries);
  do {
    destination = countries[GlobalVar::getRandom(0, 3)];
  } while (destination == previousDestination);

  destinationFlag->initWithFile(flagPicture(destination));
  destinationLabel->setString(kCountryNames[destination]);
  for (int k = 0; k < 4; ++k) {
    deskFlags[k]->initWithFile(flagPicture(countries[k]));
    deskFlags[k]->setTag(countries[k] + 1);
  }
  const int front = frontPassenger();
  if (front >= 0) {
    balloonFlags[front]->initWithFile(flagPicture(destination));
    balloonFlags[front]->setTag(destination + 1);
    balloons[front]->runAction(kit::popIn(0, 0.2f, 0.8f));
    balloonFlags[front]->runAction(kit::popIn(0, 0.2f, 0.7f));
  }
  previousDestination = destination;
}

int SceneBermain1::frontPassenger() const {
  for (int k = 0; k < 4; ++k) {
    if (passengers[k]->tag() == turn) {
      return k;
    }
  }
  return -1;
}

void SceneBermain1::animBenar() {
  GlobalVar::playEffect("sfx/masuk");
  freeze = true;
  // The ticket designs are dealt once, at the first right answer, and serve all four turns.
  if (turn == 0) {
    const std::vector<int> designs = shuffledRange(4);
    for (int k = 0; k < 4; ++k) {
      tickets[k]->initWithFile(kit::numbered("gfx/Tiket%d.png", designs[k] + 1));
    }
  }
  // The ticket and what is printed on it rise together, stay a second and sink again.
  for (engine::Node* n : std::initializer_list<engine::Node*>{tickets[turn], originFlag, destinationFlag, nameLabel,
                                                              originLabel, destinationLabel}) {
    n->runAction(kit::riseAndSink(kTicketRise));
  }
  for (int k = 0; k < 4; ++k) {
    engine::Sprite* p = passengers[k];
    if (p->tag() != turn) {
      // This small step is for passengers already served, whose tag is below turn; those still
      // waiting get another one below.
      engine::FiniteTimeAction* step = JumpBy::create(0.7f, {15, -100}, 5, 5);
      // With turn 1, the passenger tagged 2 goes to place 2 - 1 - 1 = 0, the front, and the one
      // tagged 3 to place 1.
      if (p->tag() > turn) {
        // One place forward, to the side that place stands on, growing to its size.
        const int place = p->tag() - turn - 1;
        step = engine::Spawn::create(
            {engine::JumpTo::create(0.7f, kQueueSpots[place], 5, 5), ScaleTo::create(0.7f, kQueueScales[place])});
      }
      p->runAction(Sequence::create({DelayTime::create(2.3f), step}));
      continue;
    }
    chara.cheer(p, charaArray[k]);
    p->runAction(Sequence::create({DelayTime::create(2), JumpBy::create(1, {-600, 0}, 5, 5)}));
    balloons[k]->runAction(ScaleTo::create(0.2f, 0));
    balloonFlags[k]->runAction(ScaleTo::create(0.2f, 0));
    nameLabel->setString(kit::displayName(charaArray[k]));
  }
  // Keeps time with the passengers: sRun1 fires at 2 seconds, as the served one sets off, and at 3
  // seconds, when the moves end (2 + 1 and 2.3 + 0.7), touches open and the next question comes.
  runAction(Sequence::create({DelayTime::create(2), callback(&SceneBermain1::sRun1), DelayTime::create(1),
                              callback(&SceneBermain1::unfreeze), callback(&SceneBermain1::generateSoalBendera)}));
}

// Neither turn nor destination changes, so the same question is open again after 2 seconds. The
// passenger returns to idle at 1.5, before the next tap can count.
void SceneBermain1::animSalah() {
  const int front = frontPassenger();
  if (front >= 0) {
    chara.sulk(passengers[front], charaArray[front]);
    passengers[front]->runAction(Sequence::create({DelayTime::create(1.5f), callback(&SceneBermain1::animIdle)}));
  }
  runAction(Sequence::create({DelayTime::create(2), callback(&SceneBermain1::unfreeze)}));
}

// Shared by the drag's fly-back and animSalah, hence the choice by phase. In any other state k
// stays -1 and a late call does nothing.
void SceneBermain1::animIdle() {
  int k = -1;
  if (state == kQueue) {
    k = passengerDrag.index();
  } else if (state == kFlags) {
    k = frontPassenger();
  }
  if (k >= 0) {
    chara.putIntoIdle(passengers[k], charaArray[k]);
  }
}

// Cancels the scene's own timed callbacks, such as a pending unfreeze. kResult then matches
// neither phase in the touch handlers.
void SceneBermain1::haltForResult() {
  stopAllActions();
  state = kResult;
}
