// The baggage claim played as a child plays it: bags picked off the moving belt and dropped on the
// passengers waiting for them, the buttons and the back key, and the scene left running; checked by
// what the child sees and hears.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "scenes/activities/baggage_claim/SceneBermain9.h"
#include "support/game_test.h"
#include "support/trace.h"
#include "testkit/activities/baggage_claim/play.h"

namespace {

using baggage_claim::bagNumberOf;
using engine::Vec2;

int countNodes(const engine::Node* n) {
  int count = 1;
  for (const engine::Node* c : n->children()) {
    count += countNodes(c);
  }
  return count;
}

class BaggageClaimTest : public GameTest {
protected:
  void SetUp() override { start("SceneBermain9"); }

  SceneBermain9* scene() const { return dynamic_cast<SceneBermain9*>(sim.layer()); }

  // Passenger c (character index) as the screen shows it: idle, or happy once served.
  engine::Node* passenger(int c) const {
    for (const kit::Sheet sheet : {kit::Sheet::Idle, kit::Sheet::Happy}) {
      if (engine::Node* n = sim.findPicture(kit::sheetPicture(sheet, c))) {
        return n;
      }
    }
    return nullptr;
  }
  static engine::Node* child(const engine::Node* parent, const std::function<bool(const engine::Node*)>& which) {
    for (engine::Node* c : parent->children()) {
      if (which(c)) {
        return c;
      }
    }
    return nullptr;
  }
  static engine::Node* balloonOf(const engine::Node* p) {
    return child(p, [](const engine::Node* c) { return c->pictureName() == "gfx/BalonKata.png"; });
  }
  static engine::Node* wishOf(const engine::Node* p) {
    return child(p, [](const engine::Node* c) { return c->pictureName() != "gfx/BalonKata.png"; });
  }
  // Every bag picture in the scene, on the belt, in a hand, falling or hidden.
  int bagsInTheScene() const {
    int n = 0;
    for (const engine::Node* c : sim.layer()->children()) {
      n += c->pictureName().find("gfx/TasBesar") == 0 && c->scale() == 1.0f ? 1 : 0;
    }
    return n;
  }
  // The numbers of the wishes showing, one per passenger.
  std::vector<int> wishNumbers() const {
    std::vector<int> out;
    for (const engine::Node* w : baggage_claim::wishesShowing(sim)) {
      out.push_back(bagNumberOf(w));
    }
    return out;
  }
  // Until a bag comes along the belt that `wanted` accepts; returns it (nullptr: none within the
  // time).
  engine::Node* waitForBag(const std::function<bool(const engine::Node*)>& wanted, double seconds = 20) {
    engine::Node* found = nullptr;
    play::waitUntil(
        sim,
        [&] {
          for (engine::Node* b : baggage_claim::bagsOnBelt(sim)) {
            if (wanted(b)) {
              found = b;
              return true;
            }
          }
          return false;
        },
        seconds);
    return found;
  }
};

TEST_F(BaggageClaimTest, AWholeGameThenContinueStopsTheMusicForTheThemeAndLeadsToTheCleaningChooser) {
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  ASSERT_EQ(sim.sound().loopingEffects().size(), 1U);
  EXPECT_EQ(sim.sound().loopingEffects().begin()->second, "sfx/conveyor.ogg");
  ASSERT_TRUE(baggage_claim::playSceneBermain9(sim));
  EXPECT_TRUE(sim.layer()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "the belt is still at the panel";
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(timesPlayed(play::numbered("sfx/senang%d.ogg", n)), 1) << n;
  }
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 6) << "six bags picked up";
  EXPECT_EQ(timesPlayed("sfx/run05.ogg"), 6);
  EXPECT_EQ(timesPlayed("sfx/run2.ogg"), 6);
  EXPECT_EQ(timesPlayed("sfx/run.ogg"), 2) << "once for each group";
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  sim.trace().clear();
  sim.tap(play::centre(play::continueButton(sim)));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneDialogCleaning"});
  const auto music = sim.events("music");
  ASSERT_GE(music.size(), 2U);
  EXPECT_EQ(music[0].text("action"), "stop");
  EXPECT_EQ(music[1].text("action"), "play");
  EXPECT_EQ(music[1].text("name"), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
}

// Back-to-map and the back key, during the game and on the panel: both ways out stop the music for
// the main theme, and the belt falls silent.
struct Leave {
  const char* name;
  int servedFirst; // 6: the panel is up
  bool button;     // the Back-to-map button instead of the back key
  const char* to;
};

void PrintTo(const Leave& leave, std::ostream* out) {
  *out << leave.name;
}

class BaggageClaimLeaveTest : public BaggageClaimTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(BaggageClaimLeaveTest, LeadsWhereItShouldWithTheMainTheme) {
  const Leave& l = GetParam();
  if (l.servedFirst == 6) {
    ASSERT_TRUE(baggage_claim::playSceneBermain9(sim));
  } else {
    sim.wait(1);
    for (int p = 0; p < l.servedFirst; ++p) {
      ASSERT_TRUE(baggage_claim::deliverOneBag(sim, p));
    }
  }
  sim.trace().clear();
  if (l.button) {
    sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  } else {
    sim.back();
  }
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{l.to});
  EXPECT_EQ(sim.events("music", "action", "stop").size(), 1U);
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sfx/theme.ogg"});
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, BaggageClaimLeaveTest,
                         ::testing::Values(Leave{"BackKeyWhileTheFirstGroupComes", 0, false, "SceneMap"},
                                           Leave{"BackKeyWhileTheSecondGroupWaits", 4, false, "SceneMap"},
                                           Leave{"BackKeyOnThePanel", 6, false, "SceneDialogCleaning"},
                                           Leave{"ButtonWhileTheFirstGroupWaits", 1, true, "SceneMap"},
                                           Leave{"ButtonOnThePanel", 6, true, "SceneMap"}),
                         [](const ::testing::TestParamInfo<Leave>& leave) { return std::string(leave.param.name); });

TEST_F(BaggageClaimTest, ABagEverySecondRidesTheCurveNeverTheSameBagTwiceInARow) {
  std::vector<int> numbers;
  const engine::Node* newest = nullptr;
  const engine::Node* watched = nullptr;
  double watchedSince = 0;
  for (int f = 0; f < 40 * 60; ++f) {
    sim.frames(1);
    // The newest bag is the one furthest to the right.
    const engine::Node* right = nullptr;
    for (const engine::Node* c : sim.layer()->children()) {
      if (c->pictureName().find("gfx/TasBesar") == 0 && c->isVisible() &&
          (right == nullptr || c->positionX() > right->positionX())) {
        right = c;
      }
    }
    if (right != nullptr && right != newest) {
      newest = right;
      numbers.push_back(bagNumberOf(right));
      if (numbers.size() == 10) {
        watched = right;
        watchedSince = sim.time();
        EXPECT_NEAR(right->positionX(), SceneBermain9::kBeltStart.x, 15) << "it comes in from the right";
      }
    }
    if (watched != nullptr && std::abs(sim.time() - watchedSince - 2) < 1e-6) {
      // Half way along the cubic curve from (1100, 100) through (661, 232) and (347, 234) to
      // (-200, 100).
      EXPECT_NEAR(watched->positionX(), 490.5, 1);
      EXPECT_NEAR(watched->positionY(), 199.75, 1);
    }
    EXPECT_LE(bagsInTheScene(), 6) << "at " << sim.time();
  }
  ASSERT_GE(numbers.size(), 39U);
  EXPECT_LE(numbers.size(), 41U);
  EXPECT_GE(numbers.front(), 3) << "the first bag is one the wish slots start with: 2, 3 or 4";
  EXPECT_LE(numbers.front(), 5);
  for (std::size_t i = 1; i < numbers.size(); ++i) {
    EXPECT_NE(numbers[i], numbers[i - 1]) << "bags " << i - 1 << " and " << i;
  }
}

// One bag a second comes, and each is taken away once it has left the belt: left running for ten
// minutes, the scene holds no more nodes than after one.
TEST_F(BaggageClaimTest, LeftRunningForTenMinutesTheSceneDoesNotGrow) {
  sim.wait(60);
  const int afterOneMinute = countNodes(sim.scene());
  sim.wait(540);
  EXPECT_LE(countNodes(sim.scene()), afterOneMinute + 2);
  EXPECT_LE(scene()->bagsInList(), 6U);
  EXPECT_LE(bagsInTheScene(), 6);
}

// Mended: the clean-up took one hidden bag a second; bags that finish within the same second (one
// tossed back, one given, one at the belt's end) waited their turns, and more of them than a bag a
// second piled up.
TEST_F(BaggageClaimTest, BagsThatFinishTogetherLeaveTheSceneTogether) {
  sim.wait(6);
  std::vector<engine::Node*> riding;
  for (engine::Node* c : sim.layer()->children()) {
    if (c->pictureName().find("gfx/TasBesar") == 0 && c->isVisible()) {
      riding.push_back(c);
    }
  }
  ASSERT_GE(riding.size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) {
    riding[i]->stopAllActions();
    riding[i]->setVisible(false);
  }
  const std::size_t before = scene()->bagsInList();
  sim.wait(1);
  EXPECT_LE(scene()->bagsInList(), before - 3 + 1) << "all three gone, and one more bag came";
}

TEST_F(BaggageClaimTest, TwoGroupsOfThreeComeToTheirSpotsEachWishingABagNobodyElseThereWaitsFor) {
  struct Arrival {
    int character;
    Vec2 spot;
  };
  const auto expectGroup = [&](const std::vector<Arrival>& group) {
    // Right first (the second group 2.5 s after the third delivery), then the middle two seconds
    // later, then the left.
    for (const Arrival& a : group) {
      ASSERT_TRUE(play::waitUntil(
          sim,
          [&] {
            const engine::Node* p = passenger(a.character);
            return p != nullptr && p->position() == a.spot;
          },
          5))
          << "character " << a.character;
      sim.frames(1);
      const engine::Node* p = passenger(a.character);
      EXPECT_GT(balloonOf(p)->scale(), 0) << "its wish shows as it arrives";
      const auto wishes = wishNumbers();
      EXPECT_EQ(std::set<int>(wishes.begin(), wishes.end()).size(), wishes.size());
    }
  };
  expectGroup({{2, SceneBermain9::kRightSpot}, {1, SceneBermain9::kMiddleSpot}, {0, SceneBermain9::kLeftSpot}});
  sim.wait(0.3);
  EXPECT_EQ(wishNumbers().size(), 3U);
  for (int p = 0; p < 3; ++p) {
    ASSERT_TRUE(baggage_claim::deliverOneBag(sim, p));
    const auto wishes = wishNumbers();
    EXPECT_EQ(std::set<int>(wishes.begin(), wishes.end()).size(), wishes.size());
  }
  expectGroup({{5, SceneBermain9::kRightSpot}, {4, SceneBermain9::kMiddleSpot}, {3, SceneBermain9::kLeftSpot}});
  EXPECT_EQ(timesPlayed("sfx/run.ogg"), 2);
}

TEST_F(BaggageClaimTest, TheOwnerWalksOffHappilyWithACopyOfTheBagInABurstOfStars) {
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return !baggage_claim::wishesShowing(sim).empty(); }, 3));
  engine::Node* wish = nullptr;
  engine::Node* bag = waitForBag([&](const engine::Node* b) {
    for (engine::Node* w : baggage_claim::wishesShowing(sim)) {
      if (bagNumberOf(w) == bagNumberOf(b)) {
        wish = w;
        return true;
      }
    }
    return false;
  });
  ASSERT_NE(bag, nullptr);
  engine::Node* owner = wish->parent();
  const int c = [&] {
    for (int k = 0; k < 6; ++k) {
      if (owner->pictureName() == kit::sheetPicture(kit::Sheet::Idle, k)) {
        return k;
      }
    }
    return -1;
  }();
  const Vec2 spot = owner->position();
  const std::string picture = bag->pictureName();
  sim.trace().clear();
  sim.touch(play::centre(bag));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  sim.move(play::centre(owner));
  EXPECT_FLOAT_EQ(bag->scale(), 0.7f);
  EXPECT_EQ(bag->zOrder(), 5);
  sim.release(play::centre(owner));
  EXPECT_EQ(timesPlayed(play::numbered("sfx/senang%d.ogg", c + 1)), 1);
  EXPECT_EQ(owner->pictureName(), kit::sheetPicture(kit::Sheet::Happy, c));
  EXPECT_FALSE(bag->isVisible()) << "the belt's bag is gone";
  EXPECT_FLOAT_EQ(balloonOf(owner)->scale(), 0);
  EXPECT_FLOAT_EQ(wish->scale(), 0);
  EXPECT_EQ(owner->zOrder(), 0);
  const engine::Node* copy = nullptr;
  for (engine::Node* n : sim.nodesShowing(picture)) {
    copy = n->scale() == 0.7f ? n : copy;
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->position(), spot + Vec2(0, -100));
  EXPECT_EQ(copy->zOrder(), 0);
  const engine::Node* stars = nullptr;
  for (const engine::Node* n : sim.layer()->children()) {
    stars = n->kind() == engine::NodeKind::Particles ? n : stars;
  }
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->position(), spot + Vec2(0, -100));
  EXPECT_EQ(stars->zOrder(), 5);
  sim.wait(0.52);
  EXPECT_EQ(timesPlayed("sfx/run05.ogg"), 1);
  sim.wait(0.5);
  EXPECT_EQ(timesPlayed("sfx/run2.ogg"), 1);
  sim.wait(2.05);
  EXPECT_EQ(owner->position(), spot + Vec2(-900, 80)) << "walked off to the left";
  EXPECT_EQ(copy->position(), spot + Vec2(-900, -20)) << "with the bag";
  EXPECT_EQ(scene()->servedSoFar(), 1);
}

// A bag dropped on its owner the moment the wish begins to show (its balloon still popping up)
// is taken like any other, and the balloon is gone for good: the owner walks off without it.
TEST_F(BaggageClaimTest, ABagTakenWhileTheWishStillPopsUpLeavesNoBalloonBehind) {
  const auto growing = [](const engine::Node* w) { return w->scale() < 0.6f && w->numberOfRunningActions() > 0; };
  for (int f = 0; f < 60 * 60; ++f) {
    for (engine::Node* w : baggage_claim::wishesShowing(sim)) {
      const auto bags = baggage_claim::bagsOnBelt(sim, bagNumberOf(w));
      if (bags.empty()) {
        continue;
      }
      engine::Node* owner = w->parent();
      if (!growing(w)) {
        // Served the usual way, for more wishes to come.
        ASSERT_TRUE(baggage_claim::deliverOneBag(sim, scene()->servedSoFar()));
        break;
      }
      sim.touch(play::centre(bags.front()));
      sim.move(play::centre(owner));
      sim.release(play::centre(owner));
      ASSERT_FLOAT_EQ(w->scale(), 0) << "taken";
      sim.wait(0.3);
      EXPECT_FLOAT_EQ(balloonOf(owner)->scale(), 0);
      EXPECT_FLOAT_EQ(w->scale(), 0);
      return;
    }
    sim.frames(1);
  }
  FAIL() << "no wished bag was on the belt as a wish began to show";
}

// Where a bag from the belt is dropped.
enum class Target { OwnerWithTheWishShowing, AnotherPassenger, OwnerBeforeTheWishShows, FloorNearby, HighAboveTheBelt };

struct BagDrop {
  const char* name;
  Target target;
  bool delivered;
  int zAfter; // the bag's z once dropped
};

void PrintTo(const BagDrop& drop, std::ostream* out) {
  *out << drop.name;
}

class BaggageClaimBagDropTest : public BaggageClaimTest, public ::testing::WithParamInterface<BagDrop> {
protected:
  // Picks up a bag numbered like the index of a passenger of the second group who has not shown a
  // wish yet, and holds it until that passenger is in reach; returns where to drop it.
  Vec2 holdForAPassengerWithoutAWish(engine::Node*& bag) {
    for (int p = 0; p < 3; ++p) {
      EXPECT_TRUE(baggage_claim::deliverOneBag(sim, p));
    }
    int owner = -1;
    bag = waitForBag([&](const engine::Node* b) {
      // Bag number n (picture n + 1) matches passenger n of the second group, 3-5.
      const int n = bagNumberOf(b) - 1;
      const engine::Node* p = n >= 3 && n <= 5 ? passenger(n) : nullptr;
      if (n < 3 || n > 5 || (p != nullptr && balloonOf(p)->scale() > 0)) {
        return false;
      }
      owner = n;
      return true;
    });
    if (bag == nullptr) {
      ADD_FAILURE() << "no bag matching a passenger of the second group came in time";
      return {};
    }
    sim.touch(play::centre(bag));
    const bool inReach = play::waitUntil(
        sim,
        [&] {
          const engine::Node* p = passenger(owner);
          return p != nullptr && p->positionX() < 950;
        },
        8);
    EXPECT_TRUE(inReach);
    EXPECT_FLOAT_EQ(balloonOf(passenger(owner))->scale(), 0) << "the wish has not shown yet";
    return play::centre(passenger(owner));
  }
};

TEST_P(BaggageClaimBagDropTest, OnlyTheOwnerWithTheWishShowingTakesIt) {
  const BagDrop& d = GetParam();
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return baggage_claim::wishesShowing(sim).size() == 3; }, 7));
  engine::Node* bag = nullptr;
  engine::Node* someone = nullptr;
  Vec2 at;
  switch (d.target) {
  case Target::OwnerWithTheWishShowing:
  case Target::AnotherPassenger:
    bag = waitForBag([&](const engine::Node* b) {
      for (engine::Node* w : baggage_claim::wishesShowing(sim)) {
        if ((bagNumberOf(w) == bagNumberOf(b)) == (d.target == Target::OwnerWithTheWishShowing)) {
          someone = w->parent();
          return true;
        }
      }
      return false;
    });
    ASSERT_NE(someone, nullptr);
    at = play::centre(someone);
    break;
  case Target::OwnerBeforeTheWishShows:
    at = holdForAPassengerWithoutAWish(bag);
    break;
  case Target::FloorNearby:
    bag = waitForBag([](const engine::Node*) { return true; });
    at = {100, 330};
    break;
  case Target::HighAboveTheBelt:
    bag = waitForBag([](const engine::Node*) { return true; });
    at = {900, 650};
    break;
  }
  ASSERT_NE(bag, nullptr);
  const int served = scene()->servedSoFar();
  if (d.target != Target::OwnerBeforeTheWishShows) {
    sim.touch(play::centre(bag));
  }
  sim.move(at);
  const int before = play::traceSize(sim);
  sim.release(at);
  EXPECT_EQ(bag->zOrder(), d.zAfter);
  EXPECT_FALSE(bag->isVisible() && d.delivered);
  if (d.delivered) {
    EXPECT_EQ(scene()->servedSoFar(), served + 1);
    EXPECT_FALSE(sim.layer()->isFrozen());
    return;
  }
  EXPECT_EQ(play::effectsSince(sim, before), std::vector<std::string>{"sfx/bendabalik.ogg"});
  EXPECT_EQ(scene()->servedSoFar(), served);
  EXPECT_TRUE(sim.layer()->isFrozen()) << "while it falls";
  // Nothing can be picked up while it falls.
  const auto others = baggage_claim::bagsOnBelt(sim);
  if (!others.empty()) {
    sim.tap(play::centre(others.front()));
    EXPECT_EQ(play::effectsSince(sim, before), std::vector<std::string>{"sfx/bendabalik.ogg"});
  }
  sim.wait(0.5);
  EXPECT_FALSE(bag->isVisible());
  EXPECT_NEAR(bag->positionY(), at.y - 1000, 1e-3);
  EXPECT_FALSE(sim.layer()->isFrozen());
  if (someone != nullptr) {
    EXPECT_GT(balloonOf(someone)->scale(), 0) << "the wish still shows";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, BaggageClaimBagDropTest,
    ::testing::Values(BagDrop{"OnItsOwnerWithTheWishShowing", Target::OwnerWithTheWishShowing, true, 5},
                      BagDrop{"OnAnotherPassenger", Target::AnotherPassenger, false, 5},
                      BagDrop{"OnItsOwnerBeforeTheWishShows", Target::OwnerBeforeTheWishShows, false, 5},
                      BagDrop{"OnTheFloorNearby", Target::FloorNearby, false, 5},
                      BagDrop{"HighAboveTheBeltFallingBehindIt", Target::HighAboveTheBelt, false, 1}),
    [](const ::testing::TestParamInfo<BagDrop>& drop) { return std::string(drop.param.name); });

// The panel comes 2.5 s after the sixth passenger is served, and bags can still be picked up until
// then. A bag still in the hand when it comes is let go: it drops away without a sound, and lifting
// the finger serves nobody and plays nothing over the applause.
TEST_F(BaggageClaimTest, ABagStillInTheHandWhenThePanelComesIsLetGo) {
  for (int p = 0; p < 6; ++p) {
    ASSERT_TRUE(baggage_claim::deliverOneBag(sim, p));
  }
  engine::Node* bag = waitForBag([](const engine::Node*) { return true; }, 2);
  ASSERT_NE(bag, nullptr);
  sim.touch(play::centre(bag));
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return sim.layer()->isResultShown(); }, 3));
  const int before = play::traceSize(sim);
  sim.move({512, 500});
  sim.release({512, 500});
  sim.wait(0.6);
  EXPECT_TRUE(play::effectsSince(sim, before).empty()) << "nothing over the applause";
  EXPECT_FALSE(bag->isVisible()) << "it dropped away";
  EXPECT_EQ(scene()->servedSoFar(), 6);
  // The belt's bags can no longer be picked up.
  for (engine::Node* b : baggage_claim::bagsOnBelt(sim)) {
    sim.tap(play::centre(b));
  }
  EXPECT_TRUE(play::effectsSince(sim, before).empty());
  EXPECT_TRUE(play::waitForPanel(sim, 2));
}

} // namespace
