// The baggage sorting played as a child plays it: bags dragged into baskets and onto belts, bags
// left to ride, the back key; checked by what the child sees and hears.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "scenes/activities/baggage_sorting/SceneBermain4.h"
#include "support/game_test.h"
#include "support/trace.h"
#include "testkit/activities/baggage_sorting/play.h"
#include "testkit/play.h"

namespace {

using engine::Vec2;
using S = SceneBermain4;

int nodesIn(const engine::Node* n) {
  int count = 1;
  for (const engine::Node* c : n->children()) {
    count += nodesIn(c);
  }
  return count;
}

// The row a bag rides on, from its height (-1: none).
int rowAt(float y) {
  for (int r = 0; r < S::kRows; ++r) {
    if (y == S::kBagHeights[r]) {
      return r;
    }
  }
  return -1;
}

class BaggageSortingTest : public GameTest {
protected:
  void SetUp() override { start("SceneBermain4"); }
  SceneBermain4* scene() const { return dynamic_cast<SceneBermain4*>(sim.layer()); }

  // The moment the game began: the first bag and the first hum of the belts.
  double opening() {
    const auto hums = sim.events("effect", "name", "sfx/conveyor.ogg");
    return hums.empty() ? -1 : hums.front().t;
  }

  // Every bag of the scene with its label, hidden or not.
  std::vector<engine::Node*> allBags() const {
    std::vector<engine::Node*> out;
    for (engine::Node* n : sim.layer()->children()) {
      if (baggage_sorting::labelColour(n) > 0) {
        out.push_back(n);
      }
    }
    return out;
  }
  int hiddenBags() const {
    const auto all = allBags();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](const engine::Node* b) { return !b->isVisible(); }));
  }

  // Waits for the next bag to come in at the left end and returns it: a bag stands there only in
  // the frame it comes.
  engine::Node* nextBag(double seconds = 3.5) {
    engine::Node* found = nullptr;
    play::waitUntil(
        sim,
        [&] {
          for (engine::Node* b : allBags()) {
            if (b->positionX() == S::kStartX && sim.time() > lastCame) {
              found = b;
            }
          }
          return found != nullptr;
        },
        seconds);
    lastCame = sim.time();
    return found;
  }
  // The next bag, once enough of it shows to be taken.
  engine::Node* nextBagToTake() {
    engine::Node* bag = nextBag();
    if (bag != nullptr) {
      play::waitUntil(
          sim, [&] { return bag->worldBoundingBox().maxX() >= 60; }, 2);
    }
    return bag;
  }

  int timesPlayedSince(int from, const std::string& effect) {
    const auto all = play::effectsSince(sim, from);
    return static_cast<int>(std::count(all.begin(), all.end(), effect));
  }

  engine::Node* basketOf(int colour) const { return baggage_sorting::basket(sim, colour); }

  std::vector<engine::Node*> crosses() const { return sim.nodesShowing("gfx/Silang.png"); }

  // Sorts bags into their baskets until `count` are sorted.
  void sortUntil(int count) {
    while (scene()->sortedSoFar() < count) {
      engine::Node* bag = nextBagToTake();
      ASSERT_NE(bag, nullptr);
      baggage_sorting::dragIntoBasket(sim, bag, baggage_sorting::labelColour(bag));
    }
  }

  double lastCame = -1;
};

TEST_F(BaggageSortingTest, AWholeGameEndsInThePanelThenContinueLeadsToTheGateShuttle) {
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(baggage_sorting::playSceneBermain4(sim));
  EXPECT_TRUE(sim.layer()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 21) << "every bag straight into its basket";
  EXPECT_EQ(timesPlayed("sfx/tetet.ogg"), 0);
  EXPECT_EQ(scene()->sortedSoFar(), 21);
  // The panel came at the first check after the 21st bag was swallowed (0.8 s).
  const double lastIn = sim.events("effect", "name", "sfx/masuk.ogg").back().t;
  const double panel = sim.events("effect", "name", "sfx/cringresult.ogg").front().t;
  EXPECT_GE(panel - lastIn, 0.8 - 1e-6);
  EXPECT_LE(panel - lastIn, 1.8 + 1e-6);
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "the belts are quiet under the panel";
  sim.trace().clear();
  sim.tap(play::centre(play::continueButton(sim)));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain5"});
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneBermain5");
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg") << "the next activity restarts the gameplay music";
}

TEST_F(BaggageSortingTest, BackToMapAfterTheWholeGameGoesToTheMapWithTheTheme) {
  ASSERT_TRUE(baggage_sorting::playSceneBermain4(sim));
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneMap");
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
}

TEST_F(BaggageSortingTest, TheBackKeyIsBackToMapDuringTheGameAndContinueOnThePanel) {
  sim.wait(2);
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");

  start("SceneBermain4");
  ASSERT_TRUE(baggage_sorting::playSceneBermain4(sim));
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain5"});
}

TEST_F(BaggageSortingTest, FourRunningBeltsEndInBasketsOfTheirColours) {
  const auto belts = sim.nodesShowing("gfx/Conveyor.png");
  ASSERT_EQ(belts.size(), 4U);
  for (int r = 0; r < S::kRows; ++r) {
    EXPECT_EQ(belts[static_cast<std::size_t>(r)]->position(), S::kBeltSpots[r]);
    const engine::Node* inside = sim.findPicture(play::numbered("gfx/KeranjangDalam%d.png", r + 1));
    const engine::Node* front = sim.findPicture(play::numbered("gfx/KeranjangDepan%d.png", r + 1));
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(inside->position(), S::kBasketInsideSpots[r]);
    EXPECT_EQ(inside->scaleX(), 0.8f);
    EXPECT_EQ(inside->scaleY(), 1.0f);
    EXPECT_EQ(front->position(), S::kBasketFrontSpots[r]);
    EXPECT_EQ(front->scaleX(), 0.8f);
    EXPECT_EQ(front->scaleY(), 0.8f);
    EXPECT_TRUE(front->arrival() > inside->arrival()) << "the basket's front is drawn over its inside";
  }
  // The belts show their two frames in turn, 0.1 s each.
  const engine::Node* belt = belts.front();
  std::vector<float> tops;
  for (int i = 0; i < 4; ++i) {
    tops.push_back(dynamic_cast<const engine::Sprite*>(belt)->textureRect().minY());
    sim.wait(0.1);
  }
  EXPECT_NE(tops[0], tops[1]);
  EXPECT_EQ(tops[0], tops[2]);
  EXPECT_EQ(tops[1], tops[3]);
  for (const float top : tops) {
    EXPECT_TRUE(top == 0 || top == S::kBeltFrame.height);
  }
}

TEST_F(BaggageSortingTest, TheBeltsHumAgainEveryFiveSeconds) {
  sim.wait(16);
  const auto hums = sim.events("effect", "name", "sfx/conveyor.ogg");
  std::vector<double> starts;
  for (const auto& e : hums) {
    if (e.text("action") == "play") {
      starts.push_back(e.t);
    }
  }
  ASSERT_EQ(starts.size(), 4U);
  // The first hum starts with the first frame of the game, the others every 300 frames after it.
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_NEAR(starts[i] - starts[i - 1], 5, 1.5 / 60);
  }
  EXPECT_EQ(sim.sound().loopingEffects().size(), 1U) << "one hum at a time: each stops the one before";
}

TEST_F(BaggageSortingTest, ABagComesEveryThreeSecondsOnAnotherBeltInAnotherPictureAndColour) {
  struct Seen {
    double t;
    int row;
    std::string picture;
    int colour;
  };
  std::vector<Seen> seen;
  for (int i = 0; i < 30; ++i) {
    const engine::Node* bag = nextBag();
    ASSERT_NE(bag, nullptr) << "bag " << i;
    seen.push_back({sim.time(), rowAt(bag->positionY()), bag->pictureName(), baggage_sorting::labelColour(bag)});
    EXPECT_GE(seen.back().row, 0) << "on a row's height";
    EXPECT_EQ(bag->contentSize(), S::kSmallBagBox) << "a bag smaller than the box gets the box";
    EXPECT_EQ(bag->scale(), 1.0f);
    EXPECT_EQ(bag->children().front()->position(), S::kLabelSpot);
  }
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_NEAR(seen[i].t - seen[i - 1].t, 3, 1.5 / 60);
    EXPECT_NE(seen[i].row, seen[i - 1].row) << "bag " << i;
    EXPECT_NE(seen[i].picture, seen[i - 1].picture) << "bag " << i;
    EXPECT_NE(seen[i].colour, seen[i - 1].colour) << "bag " << i;
  }
}

// An untouched bag rides 850 to the right in 8 s and falls into the basket at the end of its belt:
// counted when the colours match, with a cross and the buzzer when they do not.
TEST_F(BaggageSortingTest, ABagLeftOnItsBeltFallsIntoItsBasketAndCountsOnlyInItsColour) {
  bool sawRight = false;
  bool sawWrong = false;
  for (int i = 0; i < 12 && !(sawRight && sawWrong); ++i) {
    engine::Node* bag = nextBag();
    ASSERT_NE(bag, nullptr);
    // The scene lets go of a finished bag; this one is looked at after that.
    const engine::Ptr<engine::Node> kept(bag);
    const int row = rowAt(bag->positionY());
    const int colour = baggage_sorting::labelColour(bag);
    const bool right = colour == row + 1;
    if ((right && sawRight) || (!right && sawWrong)) {
      continue;
    }
    const double came = sim.time();
    sim.wait(4);
    EXPECT_NEAR(bag->positionX(), S::kStartX + S::kRideLength / 2, 1.0) << "halfway after 4 s";
    // What was counted and heard until the frame before it falls in (the bag before it fell in
    // meanwhile).
    int sorted = 0;
    int before = 0;
    const Vec2 inBasket = S::kBasketInsideSpots[row] + Vec2{0, 10};
    play::waitUntil(
        sim,
        [&] {
          if (bag->position() == inBasket) {
            return true;
          }
          sorted = scene()->sortedSoFar();
          before = play::traceSize(sim);
          return false;
        },
        4.5);
    EXPECT_NEAR(sim.time() - came, S::kRideSeconds, 1.5 / 60);
    EXPECT_EQ(timesPlayedSince(before, "sfx/masuk.ogg"), 1);
    sim.wait(1.2);
    EXPECT_FALSE(bag->isVisible()) << "swallowed in 0.8 s";
    EXPECT_EQ(scene()->sortedSoFar(), sorted + (right ? 1 : 0));
    EXPECT_EQ(timesPlayedSince(before, "sfx/tetet.ogg"), right ? 0 : 1);
    (right ? sawRight : sawWrong) = true;
  }
  EXPECT_TRUE(sawRight && sawWrong);
}

// What the child does with a bag, and what becomes of it.
enum class Target { ItsBasket, AnotherBasket, ItsColoursBelt, AnotherColoursBelt, TheWallAbove, LetGoAsItComesIn };
struct Drop {
  const char* name;
  Target target;
  bool fallsInAtOnce; // into a basket at the drop
  bool ridesOn;       // on along a belt from the finger's x
  bool ends;          // in a basket in the end
};

class BaggageDropTest : public BaggageSortingTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(BaggageDropTest, EndsWhereTheChildPutsIt) {
  const Drop& d = GetParam();
  engine::Node* bag = d.target == Target::LetGoAsItComesIn ? nextBag() : nextBagToTake();
  ASSERT_NE(bag, nullptr);
  // The scene lets go of a finished bag; this one is looked at after that.
  const engine::Ptr<engine::Node> kept(bag);
  const int colour = baggage_sorting::labelColour(bag);
  const int other = colour % 4 + 1;
  const int startRow = rowAt(bag->positionY());
  const int sorted = scene()->sortedSoFar();
  Vec2 to;
  int endRow = -1;
  switch (d.target) {
  case Target::ItsBasket:
    to = play::centre(basketOf(colour));
    endRow = colour - 1;
    break;
  case Target::AnotherBasket:
    to = play::centre(basketOf(other));
    endRow = other - 1;
    break;
  case Target::ItsColoursBelt:
    to = {450, S::kBagHeights[colour - 1]};
    endRow = colour - 1;
    break;
  case Target::AnotherColoursBelt:
    to = {450, S::kBagHeights[other - 1]};
    endRow = other - 1;
    break;
  case Target::TheWallAbove:
    to = {500, 700};
    break;
  case Target::LetGoAsItComesIn:
    play::waitUntil(
        sim, [&] { return bag->worldBoundingBox().maxX() >= 20; }, 1);
    to = {10, bag->positionY()};
    endRow = startRow;
    break;
  }
  sim.trace().clear();
  if (d.target == Target::LetGoAsItComesIn) {
    sim.tap(to);
  } else {
    sim.drag(baggage_sorting::grip(bag), to, 0.3);
  }
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), 1) << "picked up";
  EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), d.fallsInAtOnce ? 1 : 0);
  if (d.ridesOn) {
    // Upright again, from the finger's x at its belt's height; the further right, the shorter the
    // ride (the drop's frame has moved it once).
    const double ride = std::trunc(900 - to.x) / 100;
    EXPECT_EQ(bag->rotation(), 0.0f);
    EXPECT_NEAR(bag->positionX(), to.x + (S::kRideLength - to.x) / ride / 60, 0.01);
    EXPECT_EQ(bag->positionY(), S::kBagHeights[endRow]);
    sim.wait(ride - 2.0 / 60);
    EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 0);
    sim.wait(2.0 / 60);
    EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 1) << "at the end of the belt after " << ride << " s";
  } else {
    EXPECT_NE(bag->rotation(), 0.0f) << "spinning away";
  }
  if (endRow >= 0) {
    EXPECT_EQ(bag->position(), (S::kBasketInsideSpots[endRow] + Vec2{0, 10}));
  } else {
    EXPECT_EQ(bag->position(), to) << "where it was let go";
  }
  const Vec2 where = bag->position();
  const bool crossed = endRow < 0 || endRow + 1 != colour;
  const int since = play::traceSize(sim);
  sim.wait(0.4);
  EXPECT_NEAR(bag->rotation(), 180, 8) << "half a turn in 0.4 s";
  EXPECT_NEAR(bag->scale(), 0.5, 0.03);
  sim.wait(0.05);
  if (crossed) {
    ASSERT_EQ(crosses().size(), 1U);
    EXPECT_EQ(crosses().front()->position(), where);
    EXPECT_EQ(crosses().front()->zOrder(), S::kHeldZ);
    EXPECT_EQ(crosses().front()->opacity(), 0) << "unseen for half a second";
    sim.wait(0.2);
    EXPECT_EQ(crosses().front()->opacity(), 255);
    EXPECT_EQ(timesPlayedSince(since, "sfx/tetet.ogg"), 1);
    sim.wait(0.7);
  } else {
    sim.wait(0.9);
    EXPECT_EQ(timesPlayedSince(since, "sfx/tetet.ogg"), 0);
  }
  EXPECT_TRUE(crosses().empty()) << "gone 1.2 s after it came";
  EXPECT_FALSE(bag->isVisible());
  EXPECT_EQ(scene()->sortedSoFar(), sorted + (d.ends && endRow + 1 == colour ? 1 : 0));
  // A finished bag is never taken again.
  sim.trace().clear();
  sim.tap(where);
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, BaggageDropTest,
    ::testing::Values(Drop{"IntoItsBasket", Target::ItsBasket, true, false, true},
                      Drop{"IntoAnotherBasket", Target::AnotherBasket, true, false, true},
                      Drop{"OnTheBeltOfItsColour", Target::ItsColoursBelt, false, true, true},
                      Drop{"OnTheBeltOfAnotherColour", Target::AnotherColoursBelt, false, true, true},
                      Drop{"OnTheWallAboveTheBelts", Target::TheWallAbove, false, false, false},
                      // Partly off the screen it is pushed inside first, so it lands on its belt.
                      Drop{"LetGoPartlyOffTheScreen", Target::LetGoAsItComesIn, false, true, true}),
    [](const ::testing::TestParamInfo<Drop>& p) { return std::string(p.param.name); });

// Where the child aims a bag at its basket: what it sees of the basket, its symbol included. The
// drop went by the bag's lower-left corner alone, so a bag let go of over the lower part of its
// basket (where the symbol is) fell into the basket below it, with a cross.
enum class Aim { TheSymbol, TheLowerEdge, TheUpperPart, TheLeftSide };
struct AimCase {
  const char* name;
  Aim aim;
};

class BaggageAimTest : public BaggageSortingTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(BaggageAimTest, ABagLetGoOverItsBasketFallsIntoThatBasket) {
  bool done[S::kRows] = {};
  for (int i = 0; i < 24 && !std::all_of(std::begin(done), std::end(done), [](bool d) { return d; }); ++i) {
    engine::Node* bag = nextBagToTake();
    ASSERT_NE(bag, nullptr);
    const int colour = baggage_sorting::labelColour(bag);
    if (done[colour - 1]) {
      continue;
    }
    const engine::Node* front = sim.findPicture(play::numbered("gfx/KeranjangDepan%d.png", colour));
    const engine::Rect inside = basketOf(colour)->worldBoundingBox();
    const engine::Rect shown = front->worldBoundingBox();
    Vec2 to;
    switch (GetParam().aim) {
    case Aim::TheSymbol:
      to = play::centre(front);
      break;
    case Aim::TheLowerEdge:
      to = {shown.midX(), shown.minY() + 10};
      break;
    case Aim::TheUpperPart:
      to = {inside.midX(), inside.maxY() - 20};
      break;
    case Aim::TheLeftSide:
      to = {inside.minX() + 6, inside.midY()};
      break;
    }
    const int sorted = scene()->sortedSoFar();
    const int since = play::traceSize(sim);
    sim.drag(baggage_sorting::grip(bag), to, 0.3);
    EXPECT_EQ(bag->position(), S::kBasketInsideSpots[colour - 1] + Vec2(0, 10))
        << "colour " << colour << " let go of at " << to.x << " " << to.y;
    sim.wait(1.3);
    EXPECT_EQ(scene()->sortedSoFar(), sorted + 1) << "colour " << colour;
    EXPECT_EQ(timesPlayedSince(since, "sfx/tetet.ogg"), 0) << "colour " << colour;
    done[colour - 1] = true;
  }
  EXPECT_TRUE(std::all_of(std::begin(done), std::end(done), [](bool d) { return d; })) << "every basket tried";
}

INSTANTIATE_TEST_SUITE_P(Aims, BaggageAimTest,
                         ::testing::Values(AimCase{"TheSymbol", Aim::TheSymbol},
                                           AimCase{"TheLowerEdge", Aim::TheLowerEdge},
                                           AimCase{"TheUpperPart", Aim::TheUpperPart},
                                           AimCase{"TheLeftSide", Aim::TheLeftSide}),
                         [](const ::testing::TestParamInfo<AimCase>& p) { return std::string(p.param.name); });

// The colour tag is part of the bag: a finger on the tag, beside the bag's picture, takes the bag.
TEST_F(BaggageSortingTest, ABagIsTakenByItsColourTag) {
  engine::Node* bag = nextBagToTake();
  ASSERT_NE(bag, nullptr);
  // Until its tag shows whole.
  const engine::Node* tag = bag->children().front();
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return tag->worldBoundingBox().minX() > 5; }, 3));
  const engine::Rect box = bag->worldBoundingBox();
  const engine::Rect tagBox = tag->worldBoundingBox();
  const Vec2 onTag{(tagBox.minX() + box.minX()) / 2, tagBox.midY()};
  ASSERT_FALSE(box.containsPoint(onTag)) << "a point of the tag outside the bag's picture";
  sim.trace().clear();
  sim.touch(onTag);
  const Vec2 to = onTag + Vec2{150, 150};
  sim.move(to);
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), 1);
  EXPECT_EQ(scene()->heldBag(), bag);
  EXPECT_EQ(bag->position(), to) << "it follows the finger";
  sim.release(to);
}

// Once the panel is up, the bags its halt hid are out of reach: no click, no buzzer, no cross over the
// panel where they rode.
TEST_F(BaggageSortingTest, NoBagCanBeTakenUnderThePanel) {
  sortUntil(20);
  // One bag left to ride while the 21st goes into its basket.
  ASSERT_NE(nextBagToTake(), nullptr);
  engine::Node* last = nextBagToTake();
  ASSERT_NE(last, nullptr);
  baggage_sorting::dragIntoBasket(sim, last, baggage_sorting::labelColour(last));
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return sim.layer()->isResultShown(); }, 4));
  std::vector<Vec2> hidden;
  for (const engine::Node* b : scene()->bagsInPlay()) {
    if (b->tag() != S::kFinished) {
      hidden.push_back(b->position());
      hidden.push_back(b->children().front()->worldBoundingBox().center());
    }
  }
  ASSERT_FALSE(hidden.empty()) << "bags were riding when the panel came";
  const int shown = play::traceSize(sim);
  for (double after = 0; after < 3; after += 0.25) {
    for (const Vec2 at : hidden) {
      sim.touch(at);
      sim.move(at + Vec2{40, -40});
      sim.release(at + Vec2{40, -40});
    }
    sim.wait(0.25);
  }
  sim.wait(1);
  for (const std::string& e : play::effectsSince(sim, shown)) {
    EXPECT_TRUE(e != "sfx/tetet.ogg" && e != "sfx/button1.ogg") << e << " over the panel";
  }
  EXPECT_TRUE(crosses().empty());
  EXPECT_NE(play::continueButton(sim), nullptr);
}

TEST_F(BaggageSortingTest, ATakenBagStopsAndFollowsTheFingerTiltedAboveEverythingInsideTheScreen) {
  engine::Node* bag = nextBagToTake();
  ASSERT_NE(bag, nullptr);
  sim.trace().clear();
  const Vec2 at = baggage_sorting::grip(bag);
  sim.touch(at);
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), 1);
  const Vec2 held = bag->position();
  sim.wait(0.5);
  EXPECT_EQ(bag->position(), held) << "off its belt";
  struct Step {
    Vec2 finger;
    Vec2 bag;
  };
  const float halfW = S::kSmallBagBox.width / 2;
  const float halfH = S::kSmallBagBox.height / 2;
  for (const Step& s : {Step{{400, 650}, {400, 650}}, Step{{1020, 760}, {1024 - halfW, 768 - halfH}},
                        Step{{-50, -50}, {halfW, halfH}}, Step{{300, 700}, {300, 700}}}) {
    sim.move(s.finger);
    EXPECT_EQ(bag->position(), s.bag);
    EXPECT_EQ(bag->zOrder(), S::kHeldZ);
    EXPECT_EQ(bag->rotation(), S::kHeldRotation);
  }
  sim.release({300, 700});
  EXPECT_EQ(bag->zOrder(), S::kHeldZ);
}

// Mended: the basket check used to take every upright bag, so a bag the child had taken but not yet
// moved (still upright) fell into the basket beside it when another bag arrived, and could be
// dropped and counted a second time.
TEST_F(BaggageSortingTest, ABagHeldStillByItsBasketIsNotSwallowedWhenAnotherBagArrives) {
  engine::Node* bag = nextBag();
  ASSERT_NE(bag, nullptr);
  const int row = rowAt(bag->positionY());
  // Up to where the next bag's check would take it.
  play::waitUntil(
      sim, [&] { return bag->worldBoundingBox().maxX() > S::kBasketInsideSpots[row].x - 80 + 10; }, 8);
  ASSERT_TRUE(bag->boundingBox().intersectsRect(basketOf(row + 1)->boundingBox()));
  sim.trace().clear();
  const Vec2 at = bag->position();
  sim.touch(at);
  // The bag behind it on another belt: it reaches its basket 3 s after this one would have.
  const engine::Node* other = nullptr;
  for (engine::Node* b : allBags()) {
    if (b != bag && b->isVisible() && (other == nullptr || b->positionX() > other->positionX())) {
      other = b;
    }
  }
  ASSERT_NE(other, nullptr);
  const bool otherCounts = baggage_sorting::labelColour(other) == rowAt(other->positionY()) + 1;
  const int sorted = scene()->sortedSoFar();
  sim.wait(4.2);
  EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 1) << "the other bag";
  EXPECT_FALSE(other->isVisible());
  EXPECT_TRUE(bag->isVisible());
  EXPECT_EQ(bag->position(), at);
  EXPECT_EQ(bag->scale(), 1.0f);
  EXPECT_EQ(bag->rotation(), 0.0f);
  EXPECT_EQ(scene()->sortedSoFar(), sorted + (otherCounts ? 1 : 0));
  // Let go where it is: it goes on along its belt into its basket.
  sim.release(at);
  sim.wait(std::trunc(900 - at.x) / 100 + 0.1);
  EXPECT_EQ(bag->position(), (S::kBasketInsideSpots[row] + Vec2{0, 10}));
  sim.wait(0.8);
  EXPECT_FALSE(bag->isVisible());
}

// Mended: the oldest bag not in the hand used to be found by the held bag's place in the list,
// which moves as finished bags leave; the housekeeping then stopped at the held bag and finished
// bags piled up behind it (or, with the held bag swallowed, freed the bag still in the hand).
TEST_F(BaggageSortingTest, FinishedBagsLeaveTheSceneWhileTheChildHoldsALaterOne) {
  ASSERT_NE(nextBag(), nullptr);
  // The second bag, while the first still rides: not the oldest in the list.
  engine::Node* bag = nextBagToTake();
  ASSERT_NE(bag, nullptr);
  const int colour = baggage_sorting::labelColour(bag);
  sim.touch(baggage_sorting::grip(bag));
  sim.move({500, 690});
  int most = 0;
  int finished = 0;
  for (int s = 0; s < 40; ++s) {
    sim.wait(1);
    most = std::max(most, hiddenBags());
    finished = timesPlayed("sfx/masuk.ogg");
  }
  EXPECT_GE(finished, 10) << "bags kept coming and falling in";
  EXPECT_LE(most, 1) << "each finished bag left within a second or so";
  EXPECT_TRUE(bag->isVisible());
  EXPECT_EQ(bag->position(), Vec2(500, 690));
  // Still in the hand: into its basket it counts.
  const int sorted = scene()->sortedSoFar();
  sim.drag({500, 690}, play::centre(basketOf(colour)), 0.3);
  EXPECT_EQ(scene()->sortedSoFar(), sorted + 1);
}

// Mended: the clean-up took only the oldest bag out of the hand, once it was hidden; a bag that
// stayed (as one left hanging by a second finger did) kept every later finished bag in the scene.
TEST_F(BaggageSortingTest, FinishedBagsLeaveTheSceneEvenBehindABagThatStays) {
  engine::Node* stays = nextBag();
  ASSERT_NE(stays, nullptr);
  stays->stopAllActions();
  int most = 0;
  for (int s = 0; s < 60; ++s) {
    sim.wait(1);
    most = std::max(most, hiddenBags());
  }
  EXPECT_GE(timesPlayed("sfx/masuk.ogg"), 10) << "bags kept coming and falling in";
  EXPECT_LE(most, 1) << "each finished bag left within a second or so";
  EXPECT_TRUE(stays->isVisible());
}

// Mended: a bag counted in a basket keeps its rotation 0 until its spin takes its first step, so a
// second check in the same frame (another bag landing) counted it again.
TEST_F(BaggageSortingTest, ABagCountedOnceIsNeverCountedAgain) {
  engine::Node* bag = nextBagToTake();
  ASSERT_NE(bag, nullptr);
  const int colour = baggage_sorting::labelColour(bag);
  const Vec2 into = play::centre(basketOf(colour));
  sim.drag(baggage_sorting::grip(bag), into, 0.3);
  ASSERT_EQ(scene()->sortedSoFar(), 1);
  // A second bag's drop into the same basket, and the check that runs in the same frame.
  engine::Node* next = nextBagToTake();
  ASSERT_NE(next, nullptr);
  sim.trace().clear();
  sim.touch(baggage_sorting::grip(next));
  sim.move(into);
  engine::Touch finger;
  finger.id = 0;
  finger.location = into;
  engine::director().dispatchTouches(engine::TouchPhase::Ended, {finger});
  scene()->cekKena();
  sim.frames(1);
  EXPECT_EQ(timesPlayed("sfx/masuk.ogg"), 1);
  EXPECT_EQ(scene()->sortedSoFar(), 1 + (baggage_sorting::labelColour(next) == colour ? 1 : 0));
}

// Mended: leaving stopped only the layer's own actions, so the belts' hum came back and bags fell
// into their baskets during the fade into the next scene.
struct Leaving {
  const char* name;
  double pressAt; // seconds into the game
  bool byBackKey;
};

class BaggageLeavingTest : public BaggageSortingTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(BaggageLeavingTest, NothingOfTheRoomGoesOnDuringTheFade) {
  const Leaving& l = GetParam();
  const double t0 = opening();
  ASSERT_GE(t0, 0);
  sim.wait(t0 + l.pressAt - sim.time());
  // The old scene, with its bags, lives on until the fade ends.
  const auto bags = allBags();
  ASSERT_FALSE(bags.empty());
  sim.trace().clear();
  if (l.byBackKey) {
    sim.back();
  } else {
    sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  }
  ASSERT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  std::vector<Vec2> where;
  where.reserve(bags.size());
  for (const engine::Node* b : bags) {
    where.push_back(b->position());
  }
  sim.wait(0.15);
  for (std::size_t i = 0; i < bags.size(); ++i) {
    EXPECT_EQ(bags[i]->position(), where[i]) << "bag " << i << " stands still";
  }
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"}) << "the click alone";
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, BaggageLeavingTest,
                         ::testing::Values(Leaving{"AsTheBeltsWouldHumAgain", 4.9, false},
                                           Leaving{"AsABagWouldFallIn", 7.9, false},
                                           Leaving{"ByTheBackKeyAsABagWouldFallIn", 7.9, true}),
                         [](const ::testing::TestParamInfo<Leaving>& p) { return std::string(p.param.name); });

// Mended: the panel hid the bag in the child's hand but left it in the hand, so lifting the finger
// over the panel dropped it: a cross and the buzzer over the panel.
TEST_F(BaggageSortingTest, ABagInTheHandWhenThePanelComesIsLetGo) {
  sortUntil(20);
  ASSERT_EQ(scene()->sortedSoFar(), 20);
  // The 21st bag goes onto the belt of its colour and rides on by itself...
  engine::Node* last21 = nextBagToTake();
  ASSERT_NE(last21, nullptr);
  const int colour = baggage_sorting::labelColour(last21);
  sim.drag(baggage_sorting::grip(last21), {300, S::kBagHeights[colour - 1]}, 0.3);
  // ...while the child takes the next one and holds it.
  engine::Node* held = nextBagToTake();
  ASSERT_NE(held, nullptr);
  // The scene lets go of a finished bag; this one is looked at after that.
  const engine::Ptr<engine::Node> kept(held);
  sim.touch(baggage_sorting::grip(held));
  sim.move({500, 690});
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return sim.layer()->isResultShown(); }, 8));
  EXPECT_FALSE(held->isVisible());
  const int shown = play::traceSize(sim);
  sim.wait(1);
  sim.move({520, 400});
  sim.release({520, 400});
  sim.wait(2);
  EXPECT_EQ(held->position(), Vec2(500, 690)) << "no longer follows the finger";
  EXPECT_FALSE(held->isVisible());
  EXPECT_TRUE(crosses().empty());
  for (const std::string& e : play::effectsSince(sim, shown)) {
    EXPECT_TRUE(e != "sfx/tetet.ogg" && e != "sfx/masuk.ogg" && e != "sfx/button1.ogg") << e << " over the panel";
  }
  EXPECT_EQ(scene()->sortedSoFar(), 21);
  EXPECT_NE(play::continueButton(sim), nullptr);
}

// Left alone, the bags that happen to ride into the basket of their colour count, so the game ends
// by itself after a few minutes; all the while finished bags leave and the room stays as full.
TEST_F(BaggageSortingTest, LeftAloneForTenMinutesTheRoomStaysTidyAndTheGameEndsByItself) {
  const int empty = nodesIn(sim.scene()) - 2 * static_cast<int>(allBags().size());
  int most = 0;
  double ended = -1;
  for (int s = 0; s < 600; ++s) {
    sim.wait(1);
    most = std::max(most, nodesIn(sim.scene()));
    if (ended < 0 && play::continueButton(sim) != nullptr) {
      ended = s;
    }
  }
  EXPECT_LE(most, empty + 3 * 2 + 1) << "at most three bags with their labels and a cross";
  EXPECT_GT(ended, 60) << "not before 21 bags can have come";
  EXPECT_LT(ended, 600);
  EXPECT_EQ(scene()->sortedSoFar(), 21);
  EXPECT_TRUE(allBags().empty()) << "every bag left after the panel";
  sim.tap(play::centre(play::continueButton(sim)));
  EXPECT_TRUE(play::waitForScene(sim, "SceneBermain5", 1));
}

TEST_F(BaggageSortingTest, AGameLeftAloneForTwoMinutesStillEndsWhenPlayed) {
  sim.wait(120);
  EXPECT_LT(scene()->sortedSoFar(), 21);
  ASSERT_TRUE(baggage_sorting::playSceneBermain4(sim));
  EXPECT_EQ(scene()->sortedSoFar(), 21);
}

} // namespace
