// The check-in desks played as a child plays them: passengers dragged to desks, stamps dragged onto
// passports, the back key; checked by what the child sees and hears.
#include <algorithm>
#include <string>
#include <vector>

#include "scenes/activities/check_in/SceneBermain2.h"
#include "support/game_test.h"
#include "testkit/activities/check_in/play.h"

namespace {

using engine::Vec2;

class CheckInDesksTest : public GameTest {
protected:
  void SetUp() override { start("SceneBermain2"); }

  SceneBermain2* scene() const { return dynamic_cast<SceneBermain2*>(sim.layer()); }

  // Waits for the front passenger's request; returns its colour (1-4).
  int waitForRequest() {
    EXPECT_TRUE(play::waitUntil(
        sim, [&] { return check_in::requestShown(sim) != nullptr; }, 5));
    const engine::Node* r = check_in::requestShown(sim);
    return r != nullptr ? check_in::colourOf(r) : 0;
  }
  engine::Node* frontPassenger() const {
    const engine::Node* r = check_in::requestShown(sim);
    return r != nullptr ? r->parent() : nullptr;
  }
  // Drags the front passenger to its desk and waits for the passport to be up.
  engine::Node* seatAtRightDesk(int colour) {
    sim.drag(play::centre(frontPassenger()), check_in::aboveDesk(sim, colour), 0.4);
    EXPECT_TRUE(play::waitUntil(
        sim, [&] { return check_in::emptyMarkInPlace(sim) != nullptr; }, 2));
    sim.frames(2);
    return check_in::emptyMarkInPlace(sim);
  }
  engine::Node* stampOf(int colour) const { return sim.findPicture(check_in::kStampPictures[colour - 1]); }
};

TEST_F(CheckInDesksTest, SixPassengersInCharacterOrderEachAskingADifferentDeskThanTheOneBefore) {
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  int previous = 0;
  for (int p = 0; p < 6; ++p) {
    const int colour = waitForRequest();
    ASSERT_GE(colour, 1);
    EXPECT_NE(colour, previous) << "passenger " << p << " asks for the colour asked before";
    previous = colour;
    EXPECT_EQ(frontPassenger()->pictureName(), kit::sheetPicture(kit::Sheet::Idle, p));
    ASSERT_TRUE(check_in::serveOnePassenger(sim, p));
  }
  ASSERT_TRUE(play::waitForPanel(sim, 4));
  EXPECT_TRUE(sim.layer()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/cap.ogg"), 6);
  sim.trace().clear();
  sim.tap(play::centre(play::continueButton(sim)));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain3a"});
}

TEST_F(CheckInDesksTest, AWholeGameThenBackToMap) {
  ASSERT_TRUE(check_in::playSceneBermain2(sim));
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
}

// The panel thaws the scene after its drop; the stamps stay on their desks under the overlay and
// neither their pick-up nor their way home sounds.
TEST_F(CheckInDesksTest, AfterThePanelTheStampsCannotBeDragged) {
  ASSERT_TRUE(check_in::playSceneBermain2(sim));
  ASSERT_FALSE(sim.layer()->isFrozen());
  EXPECT_EQ(scene()->gameState(), SceneBermain2::kResult);
  sim.trace().clear();
  for (int colour = 1; colour <= 4; ++colour) {
    engine::Node* s = stampOf(colour);
    ASSERT_NE(s, nullptr) << colour;
    const Vec2 home = s->position();
    sim.drag(play::centre(s), {500, 500}, 0.3);
    EXPECT_EQ(s->position(), home) << colour;
    sim.wait(1.2);
    EXPECT_EQ(s->position(), home) << colour;
    EXPECT_FLOAT_EQ(s->rotation(), 0) << colour;
  }
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_TRUE(scenesRequested().empty());
}

TEST_F(CheckInDesksTest, TheBackKeyIsBackToMapDuringTheGameAndContinueOnThePanel) {
  waitForRequest();
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  start("SceneBermain2");
  ASSERT_TRUE(check_in::playSceneBermain2(sim));
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain3a"});
}

TEST_F(CheckInDesksTest, OnlyThePassengerAtTheFrontCanBePickedUp) {
  waitForRequest();
  engine::Node* waiting = sim.findPicture(kit::sheetPicture(kit::Sheet::Idle, 1));
  ASSERT_NE(waiting, nullptr);
  // The next passenger reaches the top of the escalator half a second after the request shows.
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return waiting->position() == SceneBermain2::kWaitingSpot; }, 1));
  sim.trace().clear();
  sim.drag(SceneBermain2::kWaitingSpot, {400, 400}, 0.3);
  EXPECT_EQ(waiting->position(), SceneBermain2::kWaitingSpot);
  EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(CheckInDesksTest, APassengerDroppedOnNoDeskWalksBackAngry) {
  const int colour = waitForRequest();
  engine::Node* p = frontPassenger();
  const Vec2 from = p->position();
  sim.trace().clear();
  sim.drag(play::centre(p), {500, 600}, 0.3);
  EXPECT_EQ(timesPlayed("sfx/marah1.ogg"), 1);
  EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Angry, 0));
  sim.wait(0.55);
  EXPECT_EQ(p->position(), from);
  EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Idle, 0));
  EXPECT_FALSE(sim.layer()->isFrozen());
  EXPECT_TRUE(check_in::emptyMarkInPlace(sim) == nullptr) << "no passport rose";
  // Back at its place it can be taken to its desk as before.
  EXPECT_NE(seatAtRightDesk(colour), nullptr);
}

TEST_F(CheckInDesksTest, APassengerDroppedOnAWrongDeskBouncesUpAndBackAngry) {
  const int colour = waitForRequest();
  const int wrong = colour % 4 + 1;
  engine::Node* p = frontPassenger();
  const Vec2 from = p->position();
  sim.trace().clear();
  sim.drag(play::centre(p), check_in::aboveDesk(sim, wrong), 0.3);
  const Vec2 dropped = p->position();
  EXPECT_EQ(timesPlayed("sfx/marah1.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/run1.ogg"), 1);
  sim.wait(0.45);
  EXPECT_GT(p->positionY(), dropped.y + 150) << "it bounces up first";
  // Frozen while it bounces: it cannot be picked up.
  sim.drag(play::centre(p), check_in::aboveDesk(sim, colour), 0.2);
  sim.wait(0.4);
  EXPECT_EQ(p->position(), from);
  EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Idle, 0));
  EXPECT_TRUE(check_in::emptyMarkInPlace(sim) == nullptr);
  EXPECT_FALSE(sim.layer()->isFrozen());
  EXPECT_NE(seatAtRightDesk(colour), nullptr);
}

TEST_F(CheckInDesksTest, ADraggedPassengerNeverGoesBelowTheFloor) {
  waitForRequest();
  engine::Node* p = frontPassenger();
  sim.touch(play::centre(p));
  for (const float y : {400.0f, 251.0f, 100.0f, -20.0f}) {
    sim.move({300, y});
    EXPECT_EQ(p->position(), Vec2(300, std::max(y, SceneBermain2::kFloorY)));
  }
  sim.release({300, -20});
}

TEST_F(CheckInDesksTest, ThePassportRisesWithThePassengersPhotoAndName) {
  const int colour = waitForRequest();
  engine::Node* mark = seatAtRightDesk(colour);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->pictureName(), play::numbered("gfx/CapKrem%d.png", colour));
  EXPECT_EQ(mark->position(), SceneBermain2::kMarkSpots[colour - 1]);
  // The desks' drop targets show the passport picture too, but nobody sees them.
  const engine::Node* passport = nullptr;
  for (engine::Node* n : sim.nodesShowing("gfx/BukuPassport.png")) {
    if (n->opacity() > 0) {
      passport = n;
    }
  }
  ASSERT_NE(passport, nullptr);
  EXPECT_EQ(passport->position(), SceneBermain2::kPassportSpots[colour - 1]);
  EXPECT_NE(sim.findPicture("gfx/PotoChara1.png"), nullptr);
  bool named = false;
  for (engine::Node* c : passport->children()) {
    named = named || (c->text() != nullptr && *c->text() == "Tomas Pell");
  }
  EXPECT_TRUE(named);
  EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 1);
}

// Seated at a desk, the passenger has said where to go: the balloon and its request shrink away,
// at every desk, and so none stands half off the screen at the leftmost one.
TEST_F(CheckInDesksTest, TheBalloonGoesWhenThePassengerSitsDown) {
  for (int served = 0; served < 6; ++served) {
    const int colour = waitForRequest();
    engine::Node* passenger = frontPassenger();
    ASSERT_NE(passenger, nullptr);
    ASSERT_NE(seatAtRightDesk(colour), nullptr);
    EXPECT_EQ(passenger->position(), SceneBermain2::kDeskSpots[colour - 1] + Vec2(0, 200));
    for (engine::Node* child : passenger->children()) {
      EXPECT_EQ(child->scale(), 0) << child->pictureName() << " still shows at desk " << colour;
    }
    const engine::Node* stamp = stampOf(colour);
    sim.drag(play::centre(stamp), play::centre(check_in::emptyMarkInPlace(sim)), 0.4);
    sim.wait(3.2);
  }
}

TEST_F(CheckInDesksTest, TheRightStampMakesTheMarkPulseAWrongOneDoesNot) {
  const int colour = waitForRequest();
  engine::Node* mark = seatAtRightDesk(colour);
  ASSERT_NE(mark, nullptr);
  const int wrong = colour % 4 + 1;
  // A wrong stamp: no pulse; dropped away from the mark it shakes and goes home.
  engine::Node* w = stampOf(wrong);
  const Vec2 home = w->position();
  sim.touch(play::centre(w));
  sim.frames(6);
  EXPECT_FLOAT_EQ(mark->scale(), 1);
  sim.move({500, 500});
  sim.trace().clear();
  sim.release({500, 500});
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/bendabalik.ogg"});
  sim.wait(0.1);
  EXPECT_GT(w->rotation(), 5);
  sim.wait(1.2);
  EXPECT_EQ(w->position(), home);
  EXPECT_FLOAT_EQ(w->rotation(), 0);
  EXPECT_FALSE(sim.layer()->isFrozen());

  // The right stamp: the mark pulses while it is held; dropped beside the passport it goes home too.
  engine::Node* r = stampOf(colour);
  const Vec2 rightHome = r->position();
  sim.touch(play::centre(r));
  sim.frames(8);
  EXPECT_GT(mark->scale(), 1.05f);
  sim.move({500, 600});
  sim.release({500, 600});
  EXPECT_FLOAT_EQ(mark->scale(), 1) << "the pulse stops when the stamp is dropped";
  sim.wait(1.3);
  EXPECT_EQ(r->position(), rightHome);
  EXPECT_EQ(mark->pictureName(), play::numbered("gfx/CapKrem%d.png", colour)) << "nothing was stamped";
}

// A stamp only tapped (touched and let go without a drag) has stamped nothing: it shakes and goes
// home and the mark stops pulsing, for the second passenger exactly as for the first, whose stamp
// did stamp its passport.
TEST_F(CheckInDesksTest, ATappedStampGoesHomeForEveryPassenger) {
  for (int p = 0; p < 2; ++p) {
    const int colour = waitForRequest();
    engine::Node* mark = seatAtRightDesk(colour);
    ASSERT_NE(mark, nullptr) << "passenger " << p;
    engine::Node* r = stampOf(colour);
    sim.trace().clear();
    sim.touch(play::centre(r));
    sim.frames(8);
    EXPECT_GT(mark->scale(), 1.05f) << "passenger " << p << ": the mark pulses while the stamp is held";
    sim.release(play::centre(r));
    EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 1) << "passenger " << p;
    sim.wait(1.2);
    EXPECT_FLOAT_EQ(mark->scale(), 1) << "passenger " << p << ": the pulse stopped";
    EXPECT_FLOAT_EQ(r->rotation(), 0);
    EXPECT_FALSE(sim.layer()->isFrozen());
    EXPECT_EQ(mark->pictureName(), play::numbered("gfx/CapKrem%d.png", colour)) << "nothing was stamped";
    // Stamped for real, the passenger leaves and the next one comes.
    sim.drag(play::centre(r), play::centre(mark), 0.3);
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return mark->pictureName() == play::numbered("gfx/Cap%d.png", colour); }, 1));
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return check_in::requestShown(sim) == nullptr; }, 3));
  }
}

TEST_F(CheckInDesksTest, AWrongStampOnTheMarkDoesNotStamp) {
  const int colour = waitForRequest();
  engine::Node* mark = seatAtRightDesk(colour);
  ASSERT_NE(mark, nullptr);
  engine::Node* w = stampOf(colour % 4 + 1);
  sim.trace().clear();
  sim.drag(play::centre(w), play::centre(mark), 0.3);
  sim.wait(0.5);
  EXPECT_EQ(timesPlayed("sfx/cap.ogg"), 0);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 1);
  EXPECT_EQ(mark->pictureName(), play::numbered("gfx/CapKrem%d.png", colour));
}

TEST_F(CheckInDesksTest, StampingShowsTheStampedMarkAndAStarBurstThenThePassengerLeavesHappily) {
  const int colour = waitForRequest();
  engine::Node* passenger = frontPassenger();
  engine::Node* mark = seatAtRightDesk(colour);
  ASSERT_NE(mark, nullptr);
  ASSERT_NE(passenger, nullptr);
  sim.trace().clear();
  sim.drag(play::centre(stampOf(colour)), play::centre(mark), 0.3);
  sim.wait(0.25);
  EXPECT_EQ(mark->pictureName(), play::numbered("gfx/Cap%d.png", colour));
  EXPECT_EQ(timesPlayed("sfx/cap.ogg"), 1);
  EXPECT_FALSE(sim.nodesShowing("gfx/Bintang.png").empty()) << "the star burst";
  // Stamps can't be taken while it stamps.
  sim.drag(play::centre(stampOf(colour % 4 + 1)), {500, 600}, 0.2);
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), 1);
  sim.wait(2.0);
  EXPECT_EQ(passenger->pictureName(), kit::sheetPicture(kit::Sheet::Happy, 0));
  EXPECT_EQ(timesPlayed("sfx/senang1.ogg"), 1);
  EXPECT_TRUE(sim.nodesShowing("gfx/Bintang.png").empty()) << "the burst removed itself";
  sim.wait(1.5);
  EXPECT_LT(passenger->positionY(), SceneBermain2::kDeskSpots[colour - 1].y) << "gone behind the desks";
  EXPECT_EQ(passenger->zOrder(), 0);
}

// The stamp comes down 0.2 s after it touches the mark; leaving for the map before that, the thump
// never sounds, neither during the fade nor in the map.
TEST_F(CheckInDesksTest, LeavingWhileTheStampGoesDownSilencesIt) {
  const int colour = waitForRequest();
  engine::Node* mark = seatAtRightDesk(colour);
  ASSERT_NE(mark, nullptr);
  sim.touch(play::centre(stampOf(colour)));
  sim.move(play::centre(mark));
  ASSERT_TRUE(sim.layer()->isFrozen()) << "the passport is being stamped";
  sim.release(play::centre(mark));
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  ASSERT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  sim.wait(1);
  EXPECT_EQ(sim.sceneName(), "SceneMap");
  EXPECT_EQ(timesPlayed("sfx/cap.ogg"), 0);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
}

TEST_F(CheckInDesksTest, TouchesDoNothingWhileThePassportRises) {
  const int colour = waitForRequest();
  sim.drag(play::centre(frontPassenger()), check_in::aboveDesk(sim, colour), 0.4);
  ASSERT_TRUE(sim.layer()->isFrozen());
  engine::Node* r = stampOf(colour);
  const Vec2 home = r->position();
  sim.trace().clear();
  sim.drag(play::centre(r), {600, 500}, 0.2);
  EXPECT_EQ(r->position(), home);
  EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(CheckInDesksTest, TheFifthPassengerLeavesSqueezedToEightTenths) {
  for (int p = 0; p < 5; ++p) {
    ASSERT_TRUE(check_in::serveOnePassenger(sim, p));
  }
  // It waits a second, then jumps off the desk squeezing in half a second.
  sim.wait(1.6);
  engine::Node* fifth = sim.findPicture(kit::sheetPicture(kit::Sheet::Happy, 4));
  ASSERT_NE(fifth, nullptr);
  EXPECT_FLOAT_EQ(fifth->scaleX(), 0.8f);
  EXPECT_FLOAT_EQ(fifth->scaleY(), 1);
  engine::Node* fourth = sim.findPicture(kit::sheetPicture(kit::Sheet::Happy, 3));
  ASSERT_NE(fourth, nullptr);
  EXPECT_FLOAT_EQ(fourth->scaleX(), 1);
}

} // namespace
