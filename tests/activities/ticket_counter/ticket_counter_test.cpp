// The ticket counter played as a child plays it: drags into the queue, taps on the counter's flags,
// the back key; checked by what the child sees and hears.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "scenes/activities/ticket_counter/SceneBermain1.h"
#include "support/game_test.h"
#include "testkit/activities/ticket_counter/play.h"

namespace {

using engine::Vec2;

// Fixture for tests that start on a running ticket counter with nobody queued. The helpers find
// nodes through the pictures and positions on screen, and the tests then compare those nodes with
// the scene's own constants, such as kStartSpots and kQueueSpots.
class TicketCounterTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneBermain1");
    sim.wait(0.3);
  }
  // The cast gives nullptr when another scene's layer is up, so call this only while the ticket
  // counter runs, not after a test has moved on to the map or the next activity.
  SceneBermain1* scene() const { return dynamic_cast<SceneBermain1*>(sim.layer()); }

  // The passenger standing at one of the hall's start spots (0-3), found by its picture.
  engine::Node* passengerAt(Vec2 spot) const {
    // A node counts only if it stands at the spot itself. A passenger that is being dragged, is
    // walking or is queued is not found, and tests use the nullptr as proof that somebody has left
    // a start spot.
    for (engine::Node* n : play::showingAny(sim, "gfx/Chara%dIdle1.png", 1, 6)) {
      if (n->position() == spot) {
        return n;
      }
    }
    // The angry pictures are a second sheet, so a passenger who is back on its spot but not yet
    // calm is found too.
    for (engine::Node* n : play::showingAny(sim, "gfx/Chara%dMarah1.png", 1, 6)) {
      if (n->position() == spot) {
        return n;
      }
    }
    return nullptr;
  }

  // Texts of the labels on screen.
  std::vector<std::string> labelsOnScreen() const {
    std::vector<std::string> texts;
    // Walks the node tree with an explicit stack. The last child is visited first, so the texts
    // come in no useful order and callers should search the list instead of indexing it.
    std::vector<engine::Node*> stack{sim.scene()};
    while (!stack.empty()) {
      engine::Node* n = stack.back();
      stack.pop_back();
      if (n->text() != nullptr && n->isVisibleOnScreen() && play::onScreen(n)) {
        texts.push_back(*n->text());
      }
      // Children are pushed even when their parent shows no text or is off screen, because each
      // node is judged by itself.
      for (engine::Node* c : n->children()) {
        stack.push_back(c);
      }
    }
    return texts;
  }

  // Brings a fresh game to the point where the front passenger's balloon flag is fully grown. It
  // returns void because the ASSERT macros leave a function without giving a value.
  void toFlagPhase() {
    ASSERT_TRUE(ticket_counter::queueFourPassengers(sim));
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return ticket_counter::balloonFlag(sim) != nullptr; }, 2));
  }
};

TEST_F(TicketCounterTest, AWholeGameEndsInThePanelThenContinueLeadsToTheCheckInDesks) {
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(ticket_counter::playSceneBermain1(sim));
  EXPECT_TRUE(sim.layer()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_GE(timesPlayed("sfx/applause.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 4) << "four tickets printed";
  // Emptied so that the exact list compared below holds the request made by the tap and nothing
  // from the game before it.
  sim.trace().clear();
  sim.tap(play::centre(play::continueButton(sim)));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain2"});
  // The request is recorded as soon as the button is tapped, but the new scene needs time to take
  // over, so its name and music are checked only after this wait.
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneBermain2");
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg") << "the next activity restarts the gameplay music";
}

TEST_F(TicketCounterTest, BackToMapAfterTheWholeGameGoesToTheMapWithTheTheme) {
  ASSERT_TRUE(ticket_counter::playSceneBermain1(sim));
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneMap");
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  // The trace was cleared after the game, so the touches on the counter's flags are not in this
  // count.
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
}

TEST_F(TicketCounterTest, TheBackKeyIsBackToMapDuringTheGameAndContinueOnThePanel) {
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");

  // The back key has just left the activity, so the panel half of the test needs a new game.
  start("SceneBermain1");
  sim.wait(0.3);
  ASSERT_TRUE(ticket_counter::playSceneBermain1(sim));
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain2"});
}

TEST_F(TicketCounterTest, APassengerDroppedOutsideTheQueueWalksBackAngryAndLightsTheHints) {
  const Vec2 from = SceneBermain1::kStartSpots[0];
  engine::Node* p = passengerAt(from);
  ASSERT_NE(p, nullptr);
  const int character = scene()->characterOf(0);
  sim.trace().clear();
  sim.drag(from, {760, 300}, 0.3);
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), 1);
  // Characters count from 0 and sound files from 1, so character 0 complains with marah1.ogg.
  EXPECT_EQ(timesPlayed("sfx/marah" + std::to_string(character + 1) + ".ogg"), 1);
  EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Angry, character));
  // On its way back the scene ignores touches: another passenger cannot be taken.
  const Vec2 other = SceneBermain1::kStartSpots[1];
  engine::Node* second = passengerAt(other);
  ASSERT_NE(second, nullptr);
  // This drag ends in the queue lane, where a free passenger would be queued. Staying at its start
  // spot therefore shows that the touch was ignored, not that the drop was refused.
  sim.drag(other, {432, 415}, 0.2);
  EXPECT_EQ(second->position(), other) << "the second passenger stayed where it was";
  // With the 0.2 s of the second drag this makes 0.6 s since the drop, just past the 0.5 s walk
  // back.
  sim.wait(0.4);
  EXPECT_EQ(p->position(), from) << "back where it was picked up after 0.5 s";
  EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Idle, character));
  EXPECT_EQ(p->tag(), SceneBermain1::kNotQueued);
  sim.wait(0.5);
  for (engine::Node* s : sim.nodesShowing("gfx/PartikelKelip.png")) {
    EXPECT_GT(s->opacity(), 200) << "the hint sparkles mark the queue";
  }
}

TEST_F(TicketCounterTest, HintsLightOnlyBeforeTheFirstPassengerIsQueued) {
  // With one passenger queued, the bad drop that follows must leave the sparkles dark, whereas the
  // same mistake with an empty queue lights them.
  sim.drag(SceneBermain1::kStartSpots[0], ticket_counter::queueLane(sim), 0.3);
  ASSERT_EQ(passengerAt(SceneBermain1::kStartSpots[0]), nullptr) << "the first passenger is queued";
  sim.drag(SceneBermain1::kStartSpots[1], {800, 650}, 0.3);
  sim.wait(1.5);
  for (engine::Node* s : sim.nodesShowing("gfx/PartikelKelip.png")) {
    EXPECT_EQ(s->opacity(), 0);
  }
}

TEST_F(TicketCounterTest, ADraggedPassengerNeverGoesBelowTheFloor) {
  const Vec2 from = SceneBermain1::kStartSpots[3];
  engine::Node* p = passengerAt(from);
  ASSERT_NE(p, nullptr);
  // Touch, move and release are sent separately, since a single drag would give no chance to check
  // the position between moves.
  sim.touch(from);
  for (const float y : {300.0f, 200.0f, 20.0f, -50.0f}) {
    sim.move({600, y});
    // The height is clamped and x follows the finger freely. At y -50 the passenger stays at
    // kFloorY, while at a height above the floor it is exactly at the finger.
    EXPECT_EQ(p->position(), Vec2(600, std::max(y, SceneBermain1::kFloorY)));
  }
  // Must be read before the release, as it describes a passenger still in the hand.
  EXPECT_EQ(p->zOrder(), 5) << "above everything in the hall while dragged";
  sim.release({600, -50});
}

TEST_F(TicketCounterTest, QueuedPassengersCannotBePickedUpAgain) {
  engine::Node* p = passengerAt(SceneBermain1::kStartSpots[2]);
  ASSERT_NE(p, nullptr);
  sim.drag(SceneBermain1::kStartSpots[2], ticket_counter::queueLane(sim), 0.3);
  // The first passenger queued takes the front place whichever start spot it came from, here spot
  // 2. The position is checked with no wait after the drop.
  ASSERT_EQ(p->position(), SceneBermain1::kQueueSpots[0]);
  sim.trace().clear();
  sim.drag(play::centre(p), {800, 650}, 0.3);
  EXPECT_EQ(p->position(), SceneBermain1::kQueueSpots[0]);
  // Silence matters as much as the position: a pick-up would play button1.ogg and a bad drop an
  // angry sound.
  EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(TicketCounterTest, TheQueueFillsFrontToBack) {
  ASSERT_TRUE(ticket_counter::queueFourPassengers(sim));
  std::vector<Vec2> spots;
  // Runs parallel to spots: the same index in both lists belongs to the same passenger.
  std::vector<int> zs;
  for (engine::Node* n : play::showingAny(sim, "gfx/Chara%dIdle1.png", 1, 6)) {
    spots.push_back(n->position());
    zs.push_back(n->zOrder());
  }
  ASSERT_EQ(spots.size(), 4U);
  for (int n = 0; n < 4; ++n) {
    // The nodes are listed by picture number, not by place, so each queue spot has to be looked
    // up. Spot 0 must have z-order 4 and spot 3 z-order 1.
    const auto at = std::find(spots.begin(), spots.end(), SceneBermain1::kQueueSpots[n]);
    ASSERT_NE(at, spots.end()) << "queue spot " << n;
    EXPECT_EQ(zs[static_cast<std::size_t>(at - spots.begin())], 4 - n) << "the front stands in front";
  }
}

// The queue reads in depth: each place farther back holds a smaller passenger, and when the queue
// moves up each passenger grows to the size of the place it comes to.
TEST_F(TicketCounterTest, TheQueueStandsInDepthAndComesForwardGrowing) {
  ASSERT_TRUE(ticket_counter::queueFourPassengers(sim));
  // Index k is the spot where the passenger stood before the queue moved. The pointers are kept,
  // so the same passengers can be measured again afterwards.
  std::vector<engine::Node*> queue(4, nullptr);
  for (engine::Node* n : play::showingAny(sim, "gfx/Chara%dIdle1.png", 1, 6)) {
    for (int k = 0; k < 4; ++k) {
      if (n->position() == SceneBermain1::kQueueSpots[k]) {
        queue[static_cast<std::size_t>(k)] = n;
      }
    }
  }
  for (int k = 0; k < 4; ++k) {
    ASSERT_NE(queue[static_cast<std::size_t>(k)], nullptr) << "queue spot " << k;
    EXPECT_FLOAT_EQ(queue[static_cast<std::size_t>(k)]->scale(), SceneBermain1::kQueueScales[k]);
    if (k > 0) {
      EXPECT_LT(queue[static_cast<std::size_t>(k)]->worldBoundingBox().size.height,
                queue[static_cast<std::size_t>(k - 1)]->worldBoundingBox().size.height)
          << "spot " << k << " stands behind spot " << k - 1;
    }
  }
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return ticket_counter::balloonFlag(sim) != nullptr; }, 3));
  sim.tap(play::centre(ticket_counter::counterFlagLike(sim, ticket_counter::balloonFlag(sim)->pictureName())));
  // These 3.4 s cover the printing of the ticket, the front passenger's leaving and the next one's
  // stepping up, which take 3.3 s.
  sim.wait(0.3 + 3.1);
  // Starts at 1 because the passenger from spot 0 has left. The one from spot 3 must now have the
  // scale of spot 2.
  for (int k = 1; k < 4; ++k) {
    EXPECT_FLOAT_EQ(queue[static_cast<std::size_t>(k)]->scale(), SceneBermain1::kQueueScales[k - 1])
        << "the passenger from spot " << k;
  }
}

// The queue reads as a queue, not a totem pole of heads resting on the bodies in front: each place
// farther back stands higher and to the other side of the one before it, so that every face shows
// beside the head in front; moving up, the passengers take the places ahead, sides and all.
TEST_F(TicketCounterTest, EachFaceInTheQueueShowsBesideTheOneInFront) {
  ASSERT_TRUE(ticket_counter::queueFourPassengers(sim));
  // Looks the places up anew on each call, so after the move the list describes who stands there
  // now, not who stood there at first.
  const auto queue = [&] {
    std::vector<engine::Node*> out(4, nullptr);
    for (engine::Node* n : play::showingAny(sim, "gfx/Chara%dIdle1.png", 1, 6)) {
      for (int k = 0; k < 4; ++k) {
        if (n->position() == SceneBermain1::kQueueSpots[k]) {
          out[static_cast<std::size_t>(k)] = n;
        }
      }
    }
    return out;
  };
  const auto expectShape = [](const std::vector<engine::Node*>& q, std::size_t places, const char* when) {
    // Holds the previous sideways step. It is 0 for the first pair, which may lean either way;
    // after that the product of two steps must be negative, as with 60 and then -50.
    float side = 0;
    for (std::size_t k = 1; k < places; ++k) {
      ASSERT_NE(q[k], nullptr) << when << ": place " << k;
      const engine::Rect front = q[k - 1]->worldBoundingBox();
      const engine::Rect back = q[k]->worldBoundingBox();
      const float dx = back.midX() - front.midX();
      // The shift is measured against the passenger in front: if that one is 200 wide, the next
      // must stand more than 50 to the side.
      EXPECT_GT(std::abs(dx), front.size.width * 0.25f) << when << ": place " << k << " beside the one in front";
      EXPECT_TRUE(side == 0 || dx * side < 0) << when << ": place " << k << " to the other side";
      side = dx;
      EXPECT_GT(back.maxY(), front.maxY() + 40) << when << ": place " << k << " higher up";
    }
  };
  expectShape(queue(), 4, "queued");
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return ticket_counter::balloonFlag(sim) != nullptr; }, 3));
  sim.tap(play::centre(ticket_counter::counterFlagLike(sim, ticket_counter::balloonFlag(sim)->pictureName())));
  sim.wait(0.3 + 3.1);
  // One passenger has gone, so only three places are left to compare.
  expectShape(queue(), 3, "moved up");
}

TEST_F(TicketCounterTest, AWrongFlagAngersTheFrontPassengerAndFreezesTwoSeconds) {
  toFlagPhase();
  const engine::Node* asked = ticket_counter::balloonFlag(sim);
  engine::Node* wrong = nullptr;
  // Any flag with another picture will do; the loop simply keeps the last one it meets.
  for (engine::Node* f : ticket_counter::counterFlags(sim)) {
    if (f->pictureName() != asked->pictureName()) {
      wrong = f;
    }
  }
  ASSERT_NE(wrong, nullptr);
  // The balloon's flag is a child of the passenger who asks, so its parent is the front of the
  // queue.
  engine::Node* front = asked->parent();
  sim.trace().clear();
  sim.tap(play::centre(wrong));
  EXPECT_EQ(effectsPlayed().front(), "sfx/touch.ogg");
  // Matches by prefix, since the number in the angry sound's name depends on which character
  // happens to be in front.
  EXPECT_NE(std::find_if(effectsPlayed().begin(), effectsPlayed().end(),
                         [](const std::string& e) { return e.rfind("sfx/marah", 0) == 0; }),
            effectsPlayed().end());
  EXPECT_NE(front->pictureName().find("Marah"), std::string::npos);
  // While frozen the right flag does nothing.
  sim.wait(0.5);
  sim.tap(play::centre(ticket_counter::counterFlagLike(sim, asked->pictureName())));
  sim.wait(0.5);
  EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 0);
  // Together with the two half seconds above this makes 2.1 s since the wrong tap, enough for both
  // the 1.5 s of anger and the 2 s freeze to end.
  sim.wait(1.1);
  EXPECT_NE(front->pictureName().find("Idle"), std::string::npos) << "idle again 1.5 s after";
  EXPECT_FALSE(sim.layer()->isFrozen());
  sim.tap(play::centre(ticket_counter::counterFlagLike(sim, asked->pictureName())));
  sim.wait(0.4);
  EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 1) << "after 2 s the right flag prints the ticket";
}

TEST_F(TicketCounterTest, OnlyTheFirstTouchOfASetIsTested) {
  toFlagPhase();
  const engine::Node* asked = ticket_counter::balloonFlag(sim);
  const engine::Node* right = ticket_counter::counterFlagLike(sim, asked->pictureName());
  const engine::Node* wrong = nullptr;
  for (engine::Node* f : ticket_counter::counterFlags(sim)) {
    if (f != right) {
      wrong = f;
    }
  }
  sim.trace().clear();
  engine::Touch first;
  first.id = 1;
  first.location = play::centre(wrong);
  engine::Touch second;
  second.id = 2;
  second.location = play::centre(right);
  // Sent straight to the director so that both touches arrive in one set. The wrong flag comes
  // first: if the second touch were tested as well, the ticket would be printed.
  engine::director().dispatchTouches(engine::TouchPhase::Began, {first, second});
  engine::director().dispatchTouches(engine::TouchPhase::Ended, {first, second});
  sim.wait(0.5);
  EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 0);
  EXPECT_NE(asked->parent()->pictureName().find("Marah"), std::string::npos);
}

TEST_F(TicketCounterTest, TicketsShowTheNameAndDestinationAndFourDifferentDesigns) {
  toFlagPhase();
  std::vector<std::string> designsAtFirst;
  std::vector<std::string> previousBalloon;
  for (int turn = 0; turn < 4; ++turn) {
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return ticket_counter::balloonFlag(sim) != nullptr; }, 5));
    const engine::Node* asked = ticket_counter::balloonFlag(sim);
    const std::string flag = asked->pictureName();
    if (!previousBalloon.empty()) {
      EXPECT_NE(flag, previousBalloon.back()) << "the same destination twice in a row";
    }
    previousBalloon.push_back(flag);
    // "gfx/Bendera3.png" leaves "3.png", which stoi reads as 3, giving index 2 into kCountryNames.
    const int country = std::stoi(flag.substr(std::string("gfx/Bendera").size())) - 1;
    // Found before the tap, while the balloon still hangs on the waiting passenger. The result is
    // -1 if that passenger shows none of the six idle pictures.
    const int character = [&] {
      for (int c = 0; c < 6; ++c) {
        if (asked->parent()->pictureName() == kit::sheetPicture(kit::Sheet::Idle, c)) {
          return c;
        }
      }
      return -1;
    }();
    sim.tap(play::centre(ticket_counter::counterFlagLike(sim, flag)));
    sim.wait(0.3 + 0.6);
    // The ticket has risen: one ticket picture on screen, with the name and the destination.
    std::vector<engine::Node*> risen;
    for (engine::Node* t : play::showingAny(sim, "gfx/Tiket%d.png", 1, 4)) {
      // Tickets waiting off screen show their pictures too, so only those within the screen count
      // as risen.
      if (play::onScreen(t)) {
        risen.push_back(t);
      }
    }
    ASSERT_EQ(risen.size(), 1U) << "turn " << turn;
    EXPECT_EQ(risen.front()->position(), Vec2(795, -341 + SceneBermain1::kTicketRise));
    int deskFlags = 0;
    for (const engine::Node* flagNode : ticket_counter::counterFlags(sim)) {
      // counterFlags also returns the flag printed on the ticket. The z-order tells them apart:
      // flags on the desk lie below the ticket, the printed one does not.
      if (flagNode->zOrder() >= risen.front()->zOrder()) {
        continue; // printed on the ticket
      }
      ++deskFlags;
      EXPECT_FALSE(risen.front()->boundingBox().intersectsRect(flagNode->boundingBox()))
          << "the ticket hides the flag at x " << flagNode->positionX();
    }
    // Makes sure that the z-order test above left out no flag of the desk.
    EXPECT_EQ(deskFlags, 4);
    const auto labels = labelsOnScreen();
    EXPECT_NE(std::find(labels.begin(), labels.end(), kit::displayName(character)), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), SceneBermain1::kCountryNames[country]), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Cutenesia"), labels.end());
    std::vector<std::string> designs;
    // No on-screen filter here: the designs of all the tickets are wanted, including those that
    // have not risen.
    for (engine::Node* t : play::showingAny(sim, "gfx/Tiket%d.png", 1, 4)) {
      designs.push_back(t->pictureName());
    }
    if (turn == 0) {
      designsAtFirst = designs;
      EXPECT_EQ(std::set<std::string>(designs.begin(), designs.end()).size(), 4U) << "four different designs";
    } else {
      EXPECT_EQ(designs, designsAtFirst) << "drawn once, at the first right answer";
    }
    // The old balloon must be gone before the next turn. Otherwise the wait at the top of the loop
    // would end at once on the same flag, and the check for repeats would fail.
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return ticket_counter::balloonFlag(sim) == nullptr; }, 1));
  }
  EXPECT_TRUE(play::waitForPanel(sim, 6));
}

TEST_F(TicketCounterTest, DestinationsNeverRepeatAndAreAlwaysOnTheCounterOverManyGames) {
  int turns = 0;
  for (int game = 0; game < 6; ++game) {
    if (game > 0) {
      start("SceneBermain1");
      sim.wait(0.3);
    }
    toFlagPhase();
    // Declared inside the game loop, so destinations are compared within one game and not across a
    // restart.
    std::string previous;
    for (int turn = 0; turn < 4; ++turn) {
      ASSERT_TRUE(play::waitUntil(
          sim, [&] { return ticket_counter::balloonFlag(sim) != nullptr; }, 5));
      const std::string flag = ticket_counter::balloonFlag(sim)->pictureName();
      EXPECT_NE(flag, previous);
      ASSERT_NE(ticket_counter::counterFlagLike(sim, flag), nullptr);
      // Checked before the tap, with no ticket up, so the count is of the desk's flags alone.
      EXPECT_EQ(ticket_counter::counterFlags(sim).size(), 4U);
      previous = flag;
      sim.tap(play::centre(ticket_counter::counterFlagLike(sim, flag)));
      ASSERT_TRUE(play::waitUntil(
          sim, [&] { return ticket_counter::balloonFlag(sim) == nullptr; }, 1));
      ++turns;
    }
  }
  // Six games of four turns each.
  EXPECT_EQ(turns, 24);
}

TEST_F(TicketCounterTest, AfterThePanelTheCounterTakesNoTouches) {
  ASSERT_TRUE(ticket_counter::playSceneBermain1(sim));
  EXPECT_EQ(scene()->gameState(), SceneBermain1::kResult);
  sim.trace().clear();
  for (engine::Node* f : ticket_counter::counterFlags(sim)) {
    sim.tap(play::centre(f));
  }
  // Not even the touch sound may play, so the taps must be ignored altogether and not merely
  // judged wrong.
  EXPECT_TRUE(effectsPlayed().empty());
}

} // namespace
