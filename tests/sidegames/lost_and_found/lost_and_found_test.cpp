// The lost-and-found office played as a child plays it: the object in the balloon found and dragged
// onto the passenger or tapped, wrong objects tried, the buttons and the back key; checked by what
// the child sees and hears.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "hosts/common/scene_walk.h"
#include "scenes/kit/Passengers.h"
#include "scenes/kit/ResultPanel.h"
#include "scenes/sidegames/lost_and_found/SceneMiniGame3.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "support/trace.h"
#include "testkit/hint.h"
#include "testkit/sidegames/lost_and_found/play.h"

namespace {

using engine::Vec2;
using lost_and_found::Give;

constexpr float kEps = 0.01f;

class LostAndFoundTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneMiniGame3");
    // The scene came on screen a frame ago.
    t0 = sim.time() - sim::Simulator::kFrame;
  }
  // Frames until `t` seconds after the scene came on screen.
  void until(double t) {
    while (sim.time() + 1e-9 < t0 + t) {
      sim.frames(1);
    }
  }

  [[nodiscard]] SceneMiniGame3* scene() const { return dynamic_cast<SceneMiniGame3*>(sim.layer()); }
  // The first object lying about that is not the one wanted, also before the balloon shows it.
  [[nodiscard]] const engine::Node* objectNotWanted() const {
    for (int k = 0; k < SceneMiniGame3::kObjectCount; ++k) {
      if (k != scene()->wantedIndex()) {
        return lost_and_found::objectShowing(sim, SceneMiniGame3::pictureOf(k));
      }
    }
    return nullptr;
  }
  [[nodiscard]] engine::Sprite* passenger() const {
    return dynamic_cast<engine::Sprite*>(lost_and_found::passenger(sim));
  }
  // The sheet the passenger shows ("gfx/Chara2Marah1.png") and which of its four frames (1-4).
  [[nodiscard]] std::string sheet() const { return passenger()->pictureName(); }
  [[nodiscard]] int sheetFrame() const {
    const engine::Sprite* p = passenger();
    const engine::Rect r = p->textureRect();
    return 1 + (r.origin.x > 0 ? 1 : 0) + (r.origin.y > 0 ? 2 : 0);
  }
  // The character number the passenger's pictures carry.
  [[nodiscard]] int characterShown() const {
    for (int n = 1; n <= 6; ++n) {
      for (const char* pattern : {"gfx/Chara%dIdle1.png", "gfx/Chara%dSenang1.png", "gfx/Chara%dMarah1.png"}) {
        if (sheet() == play::numbered(pattern, n)) {
          return n;
        }
      }
    }
    return -1;
  }
  // Some object lying about that is not the asked one.
  [[nodiscard]] engine::Node* wrongObject() const {
    const engine::Node* asked = lost_and_found::askedObject(sim);
    for (engine::Node* n : lost_and_found::objects(sim)) {
      if (n != asked) {
        return n;
      }
    }
    return nullptr;
  }
  // The object's index, by its picture.
  [[nodiscard]] static int indexOf(const engine::Node* object) {
    for (int k = 0; k < SceneMiniGame3::kObjectCount; ++k) {
      if (object->pictureName() == SceneMiniGame3::pictureOf(k)) {
        return k;
      }
    }
    return -1;
  }
  void waitForAsk() { ASSERT_TRUE(lost_and_found::waitForAsk(sim, 4)); }

  double t0 = 0;
};

// --- a whole game ----------------------------------------------------------------------------

class LostAndFoundGameTest : public LostAndFoundTest, public ::testing::WithParamInterface<Give> {};

TEST_P(LostAndFoundGameTest, FivePassengersEachGetTheirObjectThenThePanel) {
  ASSERT_FALSE(sim.events("bridge", "method", "logEvent").empty());
  EXPECT_EQ(sim.events("bridge", "method", "logEvent").back().text("arg"), "SceneMiniGame3");
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sfx/gameplay.ogg"});
  EXPECT_EQ(lost_and_found::objects(sim).size(), 37u);

  std::vector<std::string> asked;
  std::vector<int> characters;
  for (int k = 0; k < lost_and_found::kPassengers; ++k) {
    waitForAsk();
    characters.push_back(characterShown());
    // The balloon holds the asked object at its own balloon scale, 0.6 of that on screen.
    const engine::Node* inBalloon = lost_and_found::askedInBalloon(sim);
    const engine::Node* object = lost_and_found::askedObject(sim);
    ASSERT_NE(object, nullptr);
    const int index = scene()->wantedIndex();
    EXPECT_EQ(object->pictureName(), SceneMiniGame3::pictureOf(index));
    EXPECT_NEAR(inBalloon->scale(), SceneMiniGame3::balloonScale(index, inBalloon->contentSize()), kEps);
    EXPECT_NEAR(inBalloon->worldBoundingBox().size.width, inBalloon->contentSize().width * 0.6f * inBalloon->scale(),
                0.5f);
    asked.push_back(object->pictureName());
    lost_and_found::give(sim, object, GetParam());
    sim.wait(1.0);
    // Handed over: below the passenger's middle, at its given scale.
    EXPECT_EQ(object->position(), passenger()->position() + SceneMiniGame3::kHandOver);
    EXPECT_NEAR(object->scale(), SceneMiniGame3::givenScale(index), kEps);
    sim.wait(2.0);
    EXPECT_FALSE(object->isVisible()) << "it left with the passenger";
  }
  EXPECT_EQ(characters, (std::vector<int>{2, 3, 4, 5, 6})) << "character indices 1-5 come in turn";
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size()) << "nothing asked twice";
  EXPECT_EQ(lost_and_found::objects(sim).size(), 32u);
  for (int n = 2; n <= 6; ++n) {
    EXPECT_EQ(timesPlayed(play::numbered("sfx/senang%d.ogg", n)), 1) << n;
    EXPECT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", n)), 0) << n;
  }
  EXPECT_EQ(timesPlayed("sfx/star.ogg"), 5);
  EXPECT_EQ(timesPlayed("sfx/run1.ogg"), 10) << "each passenger comes in and leaves";

  ASSERT_TRUE(play::waitForPanel(sim, 2));
  EXPECT_TRUE(scene()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/cringresult.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  EXPECT_TRUE(sim.events("effect", "action", "stop-all").empty()) << "the panel leaves the effects playing";
  int praises = 0;
  for (const char* praise : kit::kPraisePictures) {
    praises += sim.findPicture(praise) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(praises, 1);

  sim.trace().clear();
  sim.tap(play::centre(play::continueButton(sim)));
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  if (!play::notBuiltYet("SceneMiniGame4")) {
    EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMiniGame4"});
    // The office leaves the music alone up to the flight game's making; its opening chooses.
    const int made = play::indexOf(sim, "bridge", "arg", "SceneMiniGame4");
    ASSERT_GE(made, 0);
    for (int i = 0; i < made; ++i) {
      EXPECT_NE(sim.trace().events()[static_cast<std::size_t>(i)].kind, "music") << "the music is left alone";
    }
  } else {
    EXPECT_TRUE(scenesRequested().empty()) << "the flight game is not built yet: the press only clicks";
  }
}

INSTANTIATE_TEST_SUITE_P(Game, LostAndFoundGameTest, ::testing::Values(Give::ByDrag, Give::ByTap),
                         [](const ::testing::TestParamInfo<Give>& p) {
                           return std::string(p.param == Give::ByDrag ? "ByDrags" : "ByTaps");
                         });

// --- the office as it opens ------------------------------------------------------------------

TEST_F(LostAndFoundTest, TheOfficeOpensWithEveryObjectAtHomeAboveTheFurniture) {
  const std::vector<engine::Node*> all = hosts::nodesInDrawingOrder(sim.scene());
  auto place = [&](const std::string& picture) {
    const auto it = std::find_if(all.begin(), all.end(), [&](const engine::Node* n) {
      return n->pictureName() == picture && n->parent() == sim.layer();
    });
    return static_cast<int>(it - all.begin());
  };
  const int front = place("gfx/BG2MiniGame3.png");
  EXPECT_LT(place("gfx/BG1MiniGame3.png"), place(sheet()));
  EXPECT_LT(place(sheet()), front) << "the passenger stands behind the front wall";
  int lastFurniture = 0;
  for (const char* furniture : {"gfx/RakBesarA.png", "gfx/RakKayu.png", "gfx/RakPingky.png", "gfx/RakTembok.png",
                                "gfx/BaskomDalam.png", "gfx/RakBesarB.png", "gfx/RakBesarC.png", "gfx/BaskomLuar.png",
                                "gfx/Meja.png", "gfx/Kursi.png", "gfx/Keranjang.png"}) {
    EXPECT_GT(place(furniture), front) << furniture;
    lastFurniture = std::max(lastFurniture, place(furniture));
  }
  const auto objects = lost_and_found::objects(sim);
  ASSERT_EQ(objects.size(), 37u);
  for (int k = 0; k < SceneMiniGame3::kObjectCount; ++k) {
    const engine::Node* o = lost_and_found::objectShowing(sim, SceneMiniGame3::pictureOf(k));
    ASSERT_NE(o, nullptr) << k;
    EXPECT_EQ(o->position(), SceneMiniGame3::homeOf(k)) << k;
    EXPECT_EQ(o->scale(), k == 8 ? 0.8f : 1.0f) << k;
    EXPECT_GT(place(o->pictureName()), lastFurniture) << k;
    // Those on the table, the chair and in the basket lie over all the others.
    EXPECT_EQ(o->zOrder(), k < 30 ? 1 : 2) << k;
  }
  // The balloon waits empty at the counter; the panel waits above the screen.
  const engine::Node* balloon = sim.findPicture(lost_and_found::kBalloon);
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->position(), SceneMiniGame3::kBalloonSpot);
  EXPECT_EQ(balloon->scale(), 0);
  EXPECT_EQ(scene()->resultPanel().panel()->position(), kit::ResultPanel::kPanelFrom);
  EXPECT_EQ(scene()->resultPanel().praise()->pictureName(), "gfx/Area2Benda4.png");
  EXPECT_EQ(scene()->resultPanel().panel()->zOrder(), 15);
  EXPECT_EQ(scene()->resultPanel().overlay()->zOrder(), 9);
  EXPECT_EQ(scene()->resultPanel().menu()->zOrder(), 15);
  EXPECT_FALSE(scene()->resultPanel().continueButton()->isVisible());
}

TEST_F(LostAndFoundTest, APassengerJumpsInAndTheBalloonShowsAfterASecond) {
  EXPECT_EQ(timesPlayed("sfx/run1.ogg"), 1);
  EXPECT_EQ(sheet(), "gfx/Chara2Idle1.png");
  EXPECT_NEAR(passenger()->positionX(), SceneMiniGame3::kPassengerEntry.x - 300.0f / 60, 0.01f);
  const engine::Node* balloon = sim.findPicture(lost_and_found::kBalloon);
  // The Back-to-map button grows without easing between 0.2 s and 0.7 s.
  const engine::Node* backMap = sim.findPicture("gfx/ButtonBackMap1.png");
  until(0.45);
  EXPECT_NEAR(backMap->scale(), 0.5f, 0.01f);
  until(0.95);
  EXPECT_EQ(balloon->scale(), 0) << "the balloon waits a second";
  until(1.01);
  EXPECT_EQ(passenger()->position(), SceneMiniGame3::kCounterSpot);
  until(1.21);
  EXPECT_NEAR(balloon->scale(), 0.6f, kEps);
  EXPECT_EQ(backMap->scale(), 1);
  // The short idle strip: frame 1 for 0.7 s, then 2, 3, 4, 3, 2, over and over (1.2 s).
  struct Sample {
    double t;
    int frame;
  };
  for (const Sample& s : {Sample{1.25, 1}, Sample{1.95, 2}, Sample{2.05, 3}, Sample{2.15, 4}, Sample{2.25, 3},
                          Sample{2.35, 2}, Sample{2.45, 1}, Sample{3.35, 4}}) {
    until(s.t);
    EXPECT_EQ(sheetFrame(), s.frame) << "at " << s.t;
  }
}

// --- what a drop means -----------------------------------------------------------------------

enum class Where { OnThePassenger, WhereItLies, Near, JustTooFar, Far };

struct Drop {
  const char* name;
  bool rightObject;
  Where where;
  bool handedOver;
};

void PrintTo(const Drop& d, std::ostream* out) {
  *out << d.name;
}

class LostAndFoundDropTest : public LostAndFoundTest, public ::testing::WithParamInterface<Drop> {
protected:
  // Where the drop ends, `reach` points from where the object was picked up, away from the
  // passenger (and up or down where the screen ends).
  [[nodiscard]] Vec2 awayFrom(Vec2 from, float reach) const {
    const float side = from.x < play::centre(passenger()).x ? -1.0f : 1.0f;
    const float x = from.x + side * reach;
    if (x >= 0 && x <= 1024) {
      return {x, from.y};
    }
    return {from.x, from.y + (from.y < 384 ? reach : -reach)};
  }
};

TEST_P(LostAndFoundDropTest, HandsOverOrSendsHome) {
  const Drop& d = GetParam();
  waitForAsk();
  sim.wait(0.1);
  engine::Node* right = lost_and_found::askedObject(sim);
  engine::Node* object = d.rightObject ? right : wrongObject();
  const Vec2 home = object->position();
  const Vec2 from = lost_and_found::touchPoint(sim, object);
  const int character = characterShown();
  Vec2 to = from;
  switch (d.where) {
  case Where::OnThePassenger:
    to = play::centre(passenger());
    break;
  case Where::WhereItLies:
    break;
  case Where::Near:
    to = awayFrom(from, 95);
    break;
  case Where::JustTooFar:
    to = awayFrom(from, 100);
    break;
  case Where::Far:
    to = awayFrom(from, 250);
    break;
  }
  ASSERT_TRUE(d.where == Where::OnThePassenger || !passenger()->boundingBox().containsPoint(to));
  sim.trace().clear();
  if (to == from) {
    sim.tap(from);
  } else {
    sim.drag(from, to, 0.3);
  }
  EXPECT_TRUE(scene()->isFrozen());
  EXPECT_EQ(scene()->dragDistance(), (Vec2{std::abs(to.x - from.x), std::abs(to.y - from.y)}));
  if (d.handedOver) {
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{play::numbered("sfx/senang%d.ogg", character), "sfx/star.ogg"}));
    EXPECT_EQ(sheet(), play::numbered("gfx/Chara%dSenang1.png", character));
    sim.wait(1.0);
    EXPECT_EQ(object->position(), passenger()->position() + SceneMiniGame3::kHandOver);
    sim.wait(2.1);
    EXPECT_FALSE(object->isVisible());
    EXPECT_EQ(characterShown(), character + 1) << "the next passenger comes in";
    return;
  }
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{play::numbered("sfx/marah%d.ogg", character)});
  EXPECT_EQ(sheet(), play::numbered("gfx/Chara%dMarah1.png", character));
  EXPECT_EQ(sheetFrame(), 4);
  sim.wait(0.3);
  EXPECT_EQ(object->position(), home) << "the dropped object is back home";
  EXPECT_EQ(object->zOrder(), indexOf(object) < 30 ? 1 : 2) << "and at its own z";
  EXPECT_FALSE(scene()->isFrozen());
  sim.wait(0.65);
  EXPECT_EQ(sheet(), play::numbered("gfx/Chara%dMarah1.png", character)) << "angry for a second";
  sim.wait(0.1);
  EXPECT_EQ(sheet(), play::numbered("gfx/Chara%dIdle1.png", character)) << "then idle again";
  EXPECT_NEAR(right->scale(), 0.8f, kEps) << "the right object pulsed and stays smaller";
  EXPECT_TRUE(right->isVisible());
  // And the right object can still be given.
  EXPECT_TRUE(lost_and_found::serveOne(sim, Give::ByTap));
  EXPECT_EQ(timesPlayed(play::numbered("sfx/senang%d.ogg", character)), 1);
}

INSTANTIATE_TEST_SUITE_P(Drops, LostAndFoundDropTest,
                         ::testing::Values(Drop{"RightOnThePassenger", true, Where::OnThePassenger, true},
                                           Drop{"RightTapped", true, Where::WhereItLies, true},
                                           Drop{"RightNear", true, Where::Near, true},
                                           Drop{"RightAHundredAway", true, Where::JustTooFar, false},
                                           Drop{"RightFar", true, Where::Far, false},
                                           Drop{"WrongOnThePassenger", false, Where::OnThePassenger, false},
                                           Drop{"WrongTapped", false, Where::WhereItLies, false},
                                           Drop{"WrongNear", false, Where::Near, false},
                                           Drop{"WrongFar", false, Where::Far, false}),
                         [](const ::testing::TestParamInfo<Drop>& p) { return std::string(p.param.name); });

TEST_F(LostAndFoundTest, AfterAWrongTryTheRightObjectPulsesTwiceAndStaysSmaller) {
  waitForAsk();
  engine::Node* right = lost_and_found::askedObject(sim);
  const float start = right->scale();
  sim.tap(lost_and_found::touchPoint(sim, wrongObject()));
  // The tap's own frame has passed: sample from the moment of the release.
  const double dropped = sim.time() - sim::Simulator::kFrame;
  struct Sample {
    double t;
    float scale;
  };
  for (const Sample& s : {Sample{0.25, 1}, Sample{0.375, 0.9f}, Sample{0.5, 0.8f}, Sample{0.625, 0.9f}, Sample{0.75, 1},
                          Sample{1.0, 0.8f}, Sample{2.0, 0.8f}}) {
    sim.wait(dropped + s.t - sim.time());
    EXPECT_NEAR(right->scale(), s.scale, 0.02f) << "at " << s.t << " (from " << start << ")";
  }
  // A second wrong try pulses it again from there.
  sim.tap(lost_and_found::touchPoint(sim, wrongObject()));
  sim.wait(0.25);
  EXPECT_NEAR(right->scale(), 1, 0.02f);
  sim.wait(0.8);
  EXPECT_NEAR(right->scale(), 0.8f, 0.02f);
}

TEST_F(LostAndFoundTest, TheBalloonFitsEachObjectByItsRule) {
  struct Fit {
    int object = 0;
    engine::Size picture;
    float scale = 1;
  };
  // Over 120 both ways: the shorter side comes to 120; over it one way only: as it is; the fixed
  // scales of the small things and of the robot and the guitar.
  for (const Fit& f : {Fit{31, {130, 130}, 120.0f / 130}, Fit{35, {150, 140}, 120.0f / 140}, Fit{14, {140, 100}, 1},
                       Fit{14, {100, 140}, 1}, Fit{0, {100, 90}, 1}, Fit{0, {120, 121}, 1}, Fit{11, {64, 64}, 1.5f},
                       Fit{36, {64, 64}, 1.5f}, Fit{8, {100, 100}, 0.7f}, Fit{30, {180, 110}, 0.7f}}) {
    EXPECT_NEAR(SceneMiniGame3::balloonScale(f.object, f.picture), f.scale, 1e-5f) << f.object;
  }
  // The guitar shows small in the balloon but is handed over at full size.
  EXPECT_EQ(SceneMiniGame3::givenScale(30), 1);
  EXPECT_EQ(SceneMiniGame3::givenScale(8), 0.7f);
}

TEST_F(LostAndFoundTest, TheFirstPassengerCanBeServedWhileWalkingInTheNextOnesCannot) {
  sim.wait(0.5);
  // The balloon has not shown yet, but the object is chosen.
  const engine::Node* object = lost_and_found::objectShowing(sim, SceneMiniGame3::pictureOf(scene()->wantedIndex()));
  ASSERT_NE(object, nullptr);
  sim.tap(lost_and_found::touchPoint(sim, object));
  EXPECT_EQ(timesPlayed("sfx/senang2.ogg"), 1);
  const float walkedTo = passenger()->positionX();
  EXPECT_GT(walkedTo, SceneMiniGame3::kCounterSpot.x);
  sim.wait(0.5);
  EXPECT_NEAR(passenger()->positionX(), walkedTo, 1) << "it stopped where it was";

  // The second passenger: frozen until it stands at the counter.
  sim.wait(2.5);
  ASSERT_EQ(characterShown(), 3);
  const engine::Node* next = lost_and_found::objectShowing(sim, SceneMiniGame3::pictureOf(scene()->wantedIndex()));
  ASSERT_NE(next, nullptr);
  sim.tap(lost_and_found::touchPoint(sim, next));
  EXPECT_EQ(timesPlayed("sfx/senang3.ogg"), 0);
  EXPECT_TRUE(scene()->isFrozen());
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return !scene()->isFrozen(); }, 1));
  EXPECT_EQ(passenger()->position(), SceneMiniGame3::kCounterSpot);
  sim.tap(lost_and_found::touchPoint(sim, next));
  EXPECT_EQ(timesPlayed("sfx/senang3.ogg"), 1);
}

// Made angry by a wrong object while still walking in, the first passenger comes on to the counter
// in the time the walk had left; it stayed half behind the wall for the whole turn.
TEST_F(LostAndFoundTest, APassengerMadeAngryWhileWalkingInStillComesToTheCounter) {
  sim.wait(0.4);
  const engine::Node* wrong = objectNotWanted();
  ASSERT_NE(wrong, nullptr);
  sim.tap(lost_and_found::touchPoint(sim, wrong));
  EXPECT_EQ(timesPlayed("sfx/marah2.ogg"), 1);
  EXPECT_GT(passenger()->positionX(), SceneMiniGame3::kCounterSpot.x + 50) << "still on the way";
  sim.wait(0.65);
  EXPECT_EQ(passenger()->position(), SceneMiniGame3::kCounterSpot) << "there when the walk would have ended";
  sim.wait(2);
  EXPECT_EQ(passenger()->position(), SceneMiniGame3::kCounterSpot);
  EXPECT_EQ(passenger()->pictureName(), kit::sheetPicture(kit::Sheet::Idle, 1)) << "idle again";
  ASSERT_TRUE(lost_and_found::serveOne(sim, Give::ByTap));
}

// Nothing shows how an object is given: a child who has not tried yet and does not touch for a few
// seconds sees a hand drag the wanted object to the passenger; the first touch hides it, and once
// the child has tried (right or wrong) it never comes again.
TEST_F(LostAndFoundTest, UntilTheFirstTryAHandShowsTheDragAfterAFewSecondsWithoutATouch) {
  const Vec2 wantedHome = SceneMiniGame3::homeOf(scene()->wantedIndex());
  sim.wait(kit::IdleHint::kWaitSeconds - 0.5);
  EXPECT_EQ(play::hintHand(sim), nullptr);
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return play::hintHand(sim) != nullptr; }, 1));
  const engine::Node* hand = play::hintHand(sim);
  EXPECT_LT((play::fingertip(hand) - wantedHome).length(), 1) << "at the wanted object";
  sim.wait(1.25);
  EXPECT_LT((play::fingertip(hand) - SceneMiniGame3::kCounterSpot).length(), 1) << "dragged to the passenger";
  EXPECT_GT(hand->zOrder(), 5) << "above every object, a dragged one too";
  sim.touch({1000, 740});
  EXPECT_EQ(play::hintHand(sim), nullptr) << "hidden at the first touch";
  sim.release({1000, 740});
  sim.wait(kit::IdleHint::kWaitSeconds + 0.3);
  ASSERT_NE(play::hintHand(sim), nullptr) << "again after the same wait";
  // A first try, a wrong one: the child knows what to do.
  const engine::Node* wrong = objectNotWanted();
  ASSERT_NE(wrong, nullptr);
  sim.tap(lost_and_found::touchPoint(sim, wrong));
  EXPECT_EQ(timesPlayed("sfx/marah2.ogg"), 1);
  sim.wait(3 * kit::IdleHint::kWaitSeconds);
  EXPECT_EQ(play::hintHand(sim), nullptr);
}

TEST_F(LostAndFoundTest, TheHappyPassengerLeavesBehindTheWallWithTheObject) {
  waitForAsk();
  engine::Node* object = lost_and_found::askedObject(sim);
  lost_and_found::give(sim, object, Give::ByDrag);
  // The happy strip, 1.1 s: 1, 2, 3, 4 (five times), 3, 2, 1; it keeps showing frame 1.
  sim.wait(0.35);
  EXPECT_EQ(sheetFrame(), 4);
  sim.wait(1.1);
  EXPECT_EQ(sheetFrame(), 1);
  EXPECT_EQ(sheet(), "gfx/Chara2Senang1.png");
  sim.wait(0.1);
  // Leaving: the balloon closes, passenger and object go behind the front wall and jump away.
  EXPECT_EQ(sim.findPicture(lost_and_found::kBalloon)->scale(), 0);
  EXPECT_EQ(passenger()->zOrder(), -1);
  EXPECT_EQ(object->zOrder(), -1);
  EXPECT_EQ(sim.findPicture("gfx/BG1MiniGame3.png")->zOrder(), -1);
  EXPECT_EQ(timesPlayed("sfx/run1.ogg"), 2);
  sim.wait(1.0);
  EXPECT_EQ(passenger()->position(), SceneMiniGame3::kPassengerExit);
  EXPECT_EQ(object->position(), SceneMiniGame3::kObjectExit);
  EXPECT_FALSE(object->isVisible());
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return sheet() == "gfx/Chara3Idle1.png"; }, 0.6))
      << "the next passenger comes in";
  EXPECT_EQ(passenger()->position(), SceneMiniGame3::kPassengerEntry);
}

// --- the mends -------------------------------------------------------------------------------

// A given object is hidden where it left the room; it takes no touch there, nor would it at its
// home, where it could lie over the object the next passenger wants.
TEST_F(LostAndFoundTest, AGivenObjectTakesNoTouches) {
  ASSERT_TRUE(lost_and_found::serveOne(sim, Give::ByTap));
  waitForAsk();
  sim.trace().clear();
  // Where the given object lies hidden, beside the wall shelf and clear of every other object.
  const Vec2 there = SceneMiniGame3::kObjectExit + Vec2{10, 0};
  for (const engine::Node* o : lost_and_found::objects(sim)) {
    ASSERT_FALSE(o->worldBoundingBox().containsPoint(there)) << o->pictureName();
  }
  sim.tap(there);
  sim.drag(there, play::centre(passenger()), 0.3);
  EXPECT_TRUE(effectsPlayed().empty()) << "nothing taken, nobody angry";
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(sheet(), "gfx/Chara3Idle1.png");
}

// A wrong try, then the right object before the passenger's angry second is over: the passenger
// stays happy; no idle strip comes back over the happy one, nor during the walk out.
TEST_F(LostAndFoundTest, ARightObjectJustAfterAWrongOneKeepsThePassengerHappy) {
  waitForAsk();
  engine::Node* right = lost_and_found::askedObject(sim);
  sim.tap(lost_and_found::touchPoint(sim, wrongObject()));
  sim.wait(0.4);
  ASSERT_FALSE(scene()->isFrozen());
  sim.tap(lost_and_found::touchPoint(sim, right));
  ASSERT_EQ(timesPlayed("sfx/senang2.ogg"), 1);
  sim.wait(0.7); // 1.1 s after the wrong try
  EXPECT_EQ(sheet(), "gfx/Chara2Senang1.png");
  sim.wait(0.6); // past the happy strip
  EXPECT_EQ(sheet(), "gfx/Chara2Senang1.png");
  EXPECT_EQ(sheetFrame(), 1);
  sim.wait(0.5); // walking out
  EXPECT_EQ(sheet(), "gfx/Chara2Senang1.png");
  EXPECT_EQ(sheetFrame(), 1);
}

// The finger takes the object drawn on top where it touches: every object can be taken where it
// shows, the star toy lying on the umbrella too.
TEST_F(LostAndFoundTest, EveryObjectCanBeTakenWhereItShows) {
  waitForAsk();
  const engine::Node* asked = lost_and_found::askedObject(sim);
  for (int k = 0; k < SceneMiniGame3::kObjectCount; ++k) {
    engine::Node* object = lost_and_found::objectShowing(sim, SceneMiniGame3::pictureOf(k));
    ASSERT_NE(object, nullptr) << k;
    if (object == asked) {
      continue;
    }
    const Vec2 at = lost_and_found::touchPoint(sim, object);
    sim.touch(at);
    sim.move(at + Vec2{0, 30});
    EXPECT_EQ(object->position(), (at + Vec2{0, 30})) << object->pictureName() << " follows the finger";
    EXPECT_EQ(object->zOrder(), 5);
    sim.release(at);
    sim.wait(0.35);
    EXPECT_EQ(object->position(), SceneMiniGame3::homeOf(k));
    EXPECT_EQ(object->zOrder(), k < 30 ? 1 : 2);
  }
  // The star toy no longer lies on the umbrella, where it could not be told from it.
  const engine::Node* star = lost_and_found::objectShowing(sim, "gfx/Area2Benda10.png");
  const engine::Node* umbrella = lost_and_found::objectShowing(sim, "gfx/Area1Benda9.png");
  EXPECT_FALSE(umbrella->worldBoundingBox().intersectsRect(star->worldBoundingBox()));
  // Where one object lies in front of another, a finger takes the one in front: the apple before
  // the headphones.
  const engine::Node* apple = lost_and_found::objectShowing(sim, "gfx/Area1Benda8.png");
  const engine::Node* headphones = lost_and_found::objectShowing(sim, "gfx/Area2Benda8.png");
  ASSERT_TRUE(headphones->worldBoundingBox().containsPoint(play::centre(apple)));
  const Vec2 headphonesHome = headphones->position();
  sim.touch(play::centre(apple));
  sim.move({512, 600});
  EXPECT_EQ(apple->position(), (Vec2{512, 600}));
  EXPECT_EQ(headphones->position(), headphonesHome);
  sim.release({512, 600});
}

// --- leaving ---------------------------------------------------------------------------------

TEST_F(LostAndFoundTest, BackToMapAndTheBackKeyLeadToTheMapWithTheTheme) {
  sim.wait(0.8);
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sfx/theme.ogg"});
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
}

TEST_F(LostAndFoundTest, OnThePanelTheBackKeyActsAsContinueAndBackToMapStillLeads) {
  ASSERT_TRUE(lost_and_found::playSceneMiniGame3(sim));
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  if (!play::notBuiltYet("SceneMiniGame4")) {
    EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMiniGame4"});
    return;
  }
  EXPECT_TRUE(scenesRequested().empty()) << "the flight game is not built yet";
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(sim.events("music", "action", "stop").size(), 1u);
}

} // namespace
