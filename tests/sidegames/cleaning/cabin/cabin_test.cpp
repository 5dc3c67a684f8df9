// The cabin cleaning game played as a child plays it: the bin and the basket sliding in for the
// sorting, the belts, seat backs, armrests and lockers tapped, the vacuum pulsing over the stains,
// the buttons and the back key; checked by what the child sees and hears.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "scenes/kit/IdleHint.h"
#include "scenes/sidegames/cleaning/cabin/SceneMiniGame1c.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "testkit/sidegames/cleaning/cabin/play.h"

namespace {

using engine::Rect;
using engine::Vec2;
using play::centre;

// The tolerance is per axis, not a distance: with by = 30, a point 29 off in x and 29 off in y
// still passes, though it lies about 41 away.
bool near(Vec2 a, Vec2 b, float by = 2) {
  return std::abs(a.x - b.x) <= by && std::abs(a.y - b.y) <= by;
}

// Tells which part of its picture sheet a node is showing. A null node, or one that is no sprite,
// gives an empty Rect, so a comparison with a real frame fails as an expectation instead of
// crashing the test.
Rect frameOf(const engine::Node* n) {
  const auto* s = dynamic_cast<const engine::Sprite*>(n);
  return s != nullptr ? s->textureRect() : Rect{};
}

// Each helper below plays the scene from its start up to the step it is named after, by way of the
// helper for the step before, so a test calls just one of them, on a freshly started scene. An
// ASSERT that fails inside a helper returns from that helper alone; the test body runs on, which
// is why several tests assert the step or the number of things right afterwards.
class CabinTest : public GameTest {
protected:
  // Runs before each test, so every test begins with the bin and the basket still outside the
  // screen and no time gone by.
  void SetUp() override { start("SceneMiniGame1c"); }

  // Looked up anew at each call, so it follows a restart of the scene. It is null as soon as the
  // layer on show is of another class.
  SceneMiniGame1c* scene() const { return dynamic_cast<SceneMiniGame1c*>(sim.layer()); }
  engine::Node* find(const char* picture) const { return sim.findPicture(picture); }
  // The hand, also while it blinks out of sight.
  engine::Node* hand() const {
    // Goes through the children of the node tagged 1 by picture name and does not ask whether they
    // are visible, so that a test can check isVisible() on a hidden hand.
    for (engine::Node* n : sim.scene()->getChildByTag(1)->children()) {
      if (n->pictureName() == cabin::kHand) {
        return n;
      }
    }
    return nullptr;
  }

  void toBelts() { ASSERT_TRUE(cabin::sortEverything(sim)); }
  void toVacuum() {
    toBelts();
    ASSERT_TRUE(cabin::tapEach(sim, cabin::belts(sim), "belt"));
  }
  void toSeatBacks() {
    toVacuum();
    ASSERT_TRUE(cabin::vacuumEverything(sim));
  }
  void toArmrests() {
    toSeatBacks();
    ASSERT_TRUE(cabin::tapEach(sim, cabin::seatBacks(sim), "seat back"));
  }
  void toLockers() {
    toArmrests();
    ASSERT_TRUE(cabin::tapEach(sim, cabin::armrests(sim), "armrest"));
  }
  [[nodiscard]] bool looping(const std::string& effect) { return cleaning_play::looping(sim, effect); }
  [[nodiscard]] std::vector<engine::ParticleEmitter*> sparkles() const { return cleaning_play::sparkles(sim); }
};

// Takes the steps in the one order the game allows: sorting, belts, vacuuming, seat backs,
// armrests, lockers, then the result panel.
TEST_F(CabinTest, AWholeGameThroughTouchesThenContinue) {
  // Must stop the test when it fails, since back() on the next line has no meaning for an empty
  // list.
  ASSERT_FALSE(sim.events("bridge", "method", "logEvent").empty());
  EXPECT_EQ(sim.events("bridge", "method", "logEvent").back().text("arg"), "SceneMiniGame1c");
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");

  // The bin and the basket slide in; the sorting starts once they are there.
  const engine::Node* bin = find(cabin::kBin);
  const engine::Node* basket = find(cabin::kBasket);
  // The left edge of the bin beyond 1024 and the right edge of the basket below 0 mean that no
  // part of either shows yet.
  EXPECT_GT(bin->worldBoundingBox().minX(), 1024);
  EXPECT_LT(basket->worldBoundingBox().maxX(), 0);
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(1.05);
  EXPECT_EQ(bin->position(), Vec2(930, 133));
  EXPECT_EQ(basket->position(), Vec2(168, 62));
  // The basket is two pictures, so that things can lie between its back and its front; the front
  // sits 5 to the right of the back and 8 below it.
  EXPECT_EQ(find("gfx/BaskomLFDepan.png")->position(), Vec2(173, 54));
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kSorting);
  // A dragged thing is drawn above everything of the cabin but the basket's front and the hand.
  const auto pieces = cabin::trash(sim);
  ASSERT_EQ(pieces.size(), 5u);
  // The drag is done by hand here, not through a helper, because the drawing order has to be read
  // while the piece is still held.
  sim.touch(centre(pieces[0]));
  sim.move({600, 500});
  EXPECT_EQ(pieces[0]->zOrder(), 4);
  sim.move(cabin::overBin(sim));
  sim.release(cabin::overBin(sim));
  // The piece needs this time to shrink to nothing; its scale is read only after that.
  sim.wait(0.6);
  EXPECT_EQ(pieces[0]->scale(), 0) << "into the bin";
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 1);

  ASSERT_TRUE(cabin::sortEverything(sim));
  // One sound for each good drop: the piece dropped by hand above, the four other pieces of trash
  // and the five lost items make 10. The other sound belongs to a wrong drop, so it must not have
  // been heard.
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 10);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
  // The bin and the basket with everything in it have left.
  EXPECT_GT(bin->worldBoundingBox().minX(), 1024);
  EXPECT_LT(basket->worldBoundingBox().maxX(), 0);
  for (int k = 1; k <= 5; ++k) {
    // In the basket the items lay at different places, but all five end at the same point, the
    // basket's resting x of 168 mirrored to the left of the screen.
    EXPECT_EQ(cabin::lost(sim, k)->position(), Vec2(-168, 62)) << "lost item " << k;
  }
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kBelts);

  // The belts lie open and buckle; the seat backs lean back and come upright.
  for (const engine::Node* belt : cabin::belts(sim)) {
    // The two frames of a belt lie one above the other in the sheet, 31 high each: open at y 0,
    // buckled at y 31. Those of a seat back lie side by side, 140 wide each.
    EXPECT_EQ(frameOf(belt), (Rect{0, 0, 148, 31}));
    EXPECT_EQ(belt->zOrder(), 1);
  }
  for (const engine::Node* back : cabin::seatBacks(sim)) {
    EXPECT_EQ(frameOf(back), (Rect{0, 0, 140, 158}));
  }
  ASSERT_TRUE(cabin::tapEach(sim, cabin::belts(sim), "belt"));
  for (const engine::Node* belt : cabin::belts(sim)) {
    EXPECT_EQ(frameOf(belt), (Rect{0, 31, 148, 31}));
  }
  EXPECT_EQ(timesPlayed("sfx/click_sabuk.ogg"), 4);
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kVacuuming);
  ASSERT_TRUE(cabin::vacuumEverything(sim));
  EXPECT_EQ(timesPlayed("sfx/star.ogg"), 1);
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kSeatBacks);
  ASSERT_TRUE(cabin::tapEach(sim, cabin::seatBacks(sim), "seat back"));
  for (const engine::Node* back : cabin::seatBacks(sim)) {
    EXPECT_EQ(frameOf(back), (Rect{140, 0, 140, 158}));
  }
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kArmrests);
  ASSERT_TRUE(cabin::tapEach(sim, cabin::armrests(sim), "armrest"));
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kLockers);
  sim.tap(centre(cabin::lockers(sim)[0]));
  // One locker of the two is shut, which must not be enough to end the game.
  EXPECT_FALSE(scene()->isResultShown());
  // The last locker: its click, then at once the panel's sounds.
  sim.trace().clear();
  // With the trace just emptied, the list below holds the sounds of this one tap, and their order
  // is checked along with their names.
  sim.tap(centre(cabin::lockers(sim)[1]));
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/touch.ogg", "sfx/cringresult.ogg", "sfx/applause.ogg"}));
  EXPECT_TRUE(scene()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(play::continueButton(sim), nullptr);
  // Stops just short of the second after which Continue may show, so a button that comes too early
  // is caught.
  sim.wait(0.95);
  EXPECT_EQ(play::continueButton(sim), nullptr) << "Continue shows after a second";
  ASSERT_TRUE(play::waitForPanel(sim, 1));
  EXPECT_GE(sim.time(), 1.5);
  EXPECT_TRUE(sim.sound().loopingEffects().empty());

  sim.trace().clear();
  sim.tap(centre(play::continueButton(sim)));
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  // Both outcomes are accepted, so the test holds before and after the next scene is added to the
  // game.
  if (!play::notBuiltYet("SceneMiniGame3")) {
    EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMiniGame3"});
  } else {
    EXPECT_TRUE(scenesRequested().empty()) << "lost and found is not built yet: the press only clicks";
    EXPECT_EQ(sim.sceneName(), "SceneMiniGame1c");
  }
}

TEST_F(CabinTest, FiveDifferentTrashPicturesOutOfSevenDrawnAnewEachVisit) {
  std::set<std::vector<std::string>> visits;
  // The first round uses the scene that SetUp started; the later ones start it again for a new
  // deal.
  for (int visit = 0; visit < 4; ++visit) {
    if (visit > 0) {
      start("SceneMiniGame1c");
    }
    std::vector<std::string> pictures;
    for (const engine::Node* t : cabin::trash(sim)) {
      pictures.push_back(t->pictureName());
      EXPECT_EQ(t->contentSize(), (engine::Size{80, 80}));
      EXPECT_EQ(t->tag(), cleaning::kTagTrash);
    }
    ASSERT_EQ(pictures.size(), 5u) << "visit " << visit;
    // A set drops duplicates, so a size of 5 proves that no picture was dealt twice.
    EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()).size(), 5u) << "visit " << visit;
    visits.insert(pictures);
  }
  // Visits are compared as ordered lists, so the same five pictures in another order count as a
  // different deal. Seven pictures give 7*6*5*4*3 = 2520 such lists; two equal visits are allowed,
  // four equal ones are not.
  EXPECT_GT(visits.size(), 1u) << "the pictures change between visits";
}

// One tapping step and what to expect of it. The things are given as a function, not as nodes,
// because the nodes exist only once the scene is running; hintObject is an index from 0 into what
// that function returns.
struct TapCase {
  const char* name;
  int step;
  std::vector<engine::Node*> (*things)(const sim::Simulator&);
  const char* sound;
  std::size_t hintObject;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of TapCase; without
// it a failing case would be printed as raw bytes.
void PrintTo(const TapCase& c, std::ostream* out) {
  *out << c.name;
}

// CabinTest is a plain fixture, so the parameter comes in through WithParamInterface as a second
// base.
class CabinTapTest : public CabinTest, public ::testing::WithParamInterface<TapCase> {
protected:
  void toStep(int step) {
    switch (step) {
    case SceneMiniGame1c::kBelts:
      toBelts();
      break;
    case SceneMiniGame1c::kSeatBacks:
      toSeatBacks();
      break;
    case SceneMiniGame1c::kArmrests:
      toArmrests();
      break;
    // Stands for kLockers, the last of the four steps in the table; a new case for another step
    // needs its own label here, or it would be played on to the lockers.
    default:
      toLockers();
      break;
    }
  }
};

// Each thing shows its new frame and sounds at every tap, but counts once: tapping one of them
// over and over does not finish the step; the last of them finishes it at once, and only once.
TEST_P(CabinTapTest, EachThingCountsOnceAndTheLastFinishesTheStep) {
  const TapCase& c = GetParam();
  toStep(c.step);
  // Ends the test here if toStep did not get through, since the asserts in its helpers cannot do
  // that.
  ASSERT_EQ(scene()->step(), c.step);
  const auto things = c.things(sim);
  // With fewer than two things, the first would also be the last, and tapping it would finish the
  // step at once.
  ASSERT_GE(things.size(), 2u);
  std::vector<Rect> before;
  for (const engine::Node* n : things) {
    before.push_back(frameOf(n));
  }
  // The hand blinks beside the hint object.
  const engine::Node* h = hand();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->position(), things[c.hintObject]->position() + Vec2(50, -50));
  EXPECT_EQ(h->opacity(), 225);
  int shown = 0;
  // Whether the hand is visible in a given frame depends on the blink, so the visible frames out
  // of 30 are counted: 6 to 24 means that it was both shown and hidden for a while.
  for (int i = 0; i < 30; ++i) {
    sim.frames(1);
    shown += h->isVisible() ? 1 : 0;
  }
  EXPECT_GT(shown, 5);
  EXPECT_LT(shown, 25);

  sim.trace().clear();
  sim.tap(centre(things[0]));
  const Rect after = frameOf(things[0]);
  EXPECT_NE(after, before[0]) << "tapped, it shows its other frame";
  // Together with the tap above, the first thing gets as many taps as there are things. For the
  // four belts that is four taps and four sounds, yet a count of 1; a game that counted taps would
  // have finished the step here.
  for (std::size_t i = 1; i < things.size(); ++i) {
    sim.tap(centre(things[0]));
  }
  EXPECT_FALSE(h->isVisible()) << "a tap sends the hand away";
  EXPECT_EQ(timesPlayed(c.sound), static_cast<int>(things.size())) << "every tap sounds";
  EXPECT_EQ(frameOf(things[0]), after) << "and keeps showing it";
  for (std::size_t i = 1; i < things.size(); ++i) {
    EXPECT_EQ(frameOf(things[i]), before[i]) << "one tapped, the others as they were";
  }
  EXPECT_EQ(scene()->step(), c.step) << "one thing tapped again and again is one";
  EXPECT_FALSE(scene()->isResultShown());
  EXPECT_EQ(scene()->progressCounter(), 1);
  // Taps all but the first and the last. Writing i + 1 < size leaves the loop empty for the two
  // lockers, where nothing lies between.
  for (std::size_t i = 1; i + 1 < things.size(); ++i) {
    sim.tap(centre(things[i]));
    EXPECT_EQ(scene()->step(), c.step);
  }
  sim.tap(centre(things.back()));
  for (std::size_t i = 0; i < things.size(); ++i) {
    EXPECT_NE(frameOf(things[i]), before[i]);
  }
  // No step follows the lockers: the panel appears in its place, so the end is checked
  // differently.
  if (c.step == SceneMiniGame1c::kLockers) {
    EXPECT_TRUE(scene()->isResultShown()) << "the last locker shows the panel at once";
    ASSERT_TRUE(play::waitForPanel(sim, 2));
    // Taps under the panel click and show the closed lockers, and never bring the panel again.
    sim.trace().clear();
    sim.tap(centre(things[0]));
    sim.tap(centre(things[1]));
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/touch.ogg", "sfx/touch.ogg"}));
    // The panel starts its music when it comes up, so an empty list shows that it was not brought
    // up a second time.
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{});
  } else {
    EXPECT_NE(scene()->step(), c.step) << "the last one moves on at once";
    EXPECT_EQ(timesPlayed("sfx/cringresult.ogg"), 0);
  }
}

// The hint numbers count from 0: 2 is the third belt or seat back, 6 is armrest 7 and 1 is the
// second locker. The names at the front become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, CabinTapTest,
    ::testing::Values(TapCase{"SeatBelts", SceneMiniGame1c::kBelts, cabin::belts, "sfx/click_sabuk.ogg", 2},
                      TapCase{"SeatBacks", SceneMiniGame1c::kSeatBacks, cabin::seatBacks, "sfx/touch.ogg", 2},
                      TapCase{"Armrests", SceneMiniGame1c::kArmrests, cabin::armrests, "sfx/touch.ogg", 6},
                      TapCase{"Lockers", SceneMiniGame1c::kLockers, cabin::lockers, "sfx/touch.ogg", 1}),
    [](const ::testing::TestParamInfo<TapCase>& p) { return std::string(p.param.name); });

TEST_F(CabinTest, TheArmrestsNeedAllEightOfBothSides) {
  toArmrests();
  const auto all = cabin::armrests(sim);
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(hand()->position(), all[6]->position() + Vec2(50, -50)) << "beside armrest 7";
  // Seven armrests tapped twice make 14 taps, well over eight, and still the step must wait for
  // the one left out.
  for (std::size_t k = 0; k < 7; ++k) {
    sim.tap(centre(all[k]));
    sim.tap(centre(all[k]));
  }
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kArmrests);
  // The two sides use the sheet the opposite way round: the frame at x 0 is a lowered armrest on
  // the right-hand side but a raised one on the left-hand side, which is why armrests 1 and 8 show
  // the same Rect in different states.
  EXPECT_EQ(frameOf(all[0]), (Rect{0, 0, 48, 57})) << "a right-hand armrest lowered";
  EXPECT_EQ(frameOf(all[4]), (Rect{48, 0, 48, 57})) << "a left-hand armrest lowered";
  EXPECT_EQ(frameOf(all[7]), (Rect{0, 0, 48, 57})) << "armrest 8 still raised";
  sim.tap(centre(all[7]));
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kLockers);
  // The lockers: the right one closes to its left frame, the left one to its right frame.
  const auto lockers = cabin::lockers(sim);
  EXPECT_EQ(frameOf(lockers[0]), (Rect{310, 0, 310, 310}));
  sim.tap(centre(lockers[0]));
  EXPECT_EQ(frameOf(lockers[0]), (Rect{0, 0, 310, 310}));
}

// A child who taps one armrest eight times has seven small ones left to find: a few seconds after a
// tap the hand blinks again, beside the next armrest still raised; the next tap sends it away.
TEST_F(CabinTest, AFewSecondsAfterATapTheHandBlinksBesideTheNextThingStillToDo) {
  toArmrests();
  const auto all = cabin::armrests(sim);
  ASSERT_EQ(all.size(), 8u);
  // Eight taps, as many as there are armrests, but all on number 7, the one the first hint pointed
  // to.
  for (int i = 0; i < 8; ++i) {
    sim.tap(centre(all[6]));
  }
  ASSERT_EQ(scene()->step(), SceneMiniGame1c::kArmrests);
  EXPECT_FALSE(hand()->isVisible());
  sim.wait(kit::IdleHint::kWaitSeconds - 0.5);
  // Running actions are checked, not visibility, because a blinking hand is also out of sight part
  // of the time.
  EXPECT_EQ(hand()->numberOfRunningActions(), 0) << "not while the child may still be tapping";
  // This brings the time since the last tap to kWaitSeconds + 0.1, just past the wait.
  sim.wait(0.6);
  EXPECT_EQ(hand()->position(), all[0]->position() + Vec2(50, -50)) << "beside armrest 1, the first still raised";
  EXPECT_EQ(hand()->opacity(), 225);
  EXPECT_GT(hand()->numberOfRunningActions(), 0) << "blinking";
  sim.tap(centre(all[0]));
  EXPECT_FALSE(hand()->isVisible());
  sim.wait(kit::IdleHint::kWaitSeconds + 0.1);
  EXPECT_EQ(hand()->position(), all[1]->position() + Vec2(50, -50)) << "then beside armrest 2";
  // Leaves out 0 and 6, which are down already, so the last tap of this list completes the eight.
  for (const std::size_t k : {1, 2, 3, 4, 5, 7}) {
    sim.tap(centre(all[k]));
  }
  ASSERT_EQ(scene()->step(), SceneMiniGame1c::kLockers);
  // The new step shows its own hint at once, without the wait that follows a tap.
  EXPECT_EQ(hand()->position(), cabin::lockers(sim)[1]->position() + Vec2(50, -50)) << "the lockers' own hint";
}

// The red can and every other piece of trash lies whole on the screen, wherever the deal puts it.
TEST_F(CabinTest, EveryPieceOfTrashShowsWhole) {
  // Several deals are looked at, because a single one shows five of the seven pictures and might
  // miss the one that sticks out.
  for (int visit = 0; visit < 4; ++visit) {
    start("SceneMiniGame1c");
    for (const engine::Node* n : play::showingAny(sim, "gfx/Sampah%d.png", 1, 7)) {
      const Rect box = n->worldBoundingBox();
      EXPECT_TRUE(box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= 1024 && box.maxY() <= 768)
          << n->pictureName() << " at " << box.minX() << " " << box.minY();
    }
  }
}

TEST_F(CabinTest, TheVacuumComesPulsesWhileHeldAndEachStainTakesNineRubs) {
  toVacuum();
  auto* vacuum = dynamic_cast<engine::Sprite*>(find(cabin::kVacuum));
  ASSERT_NE(vacuum, nullptr);
  EXPECT_EQ(vacuum->position(), SceneMiniGame1c::kVacuumPosition);
  // It can be taken while it fades in.
  sim.wait(0.2);
  EXPECT_GT(vacuum->opacity(), 0);
  EXPECT_LT(vacuum->opacity(), 255);
  sim.touch(centre(vacuum));
  float smallest = 1;
  // The scale goes up and down, so a single reading could fall where it is near 1; the smallest of
  // 24 frames shows the pulse whatever its phase.
  for (int i = 0; i < 24; ++i) {
    sim.frames(1);
    smallest = std::min(smallest, vacuum->scale());
  }
  EXPECT_LT(smallest, 0.92f) << "pulsing while held";
  EXPECT_EQ(vacuum->zOrder(), 2) << "its place in the drawing order stays";
  // Let go during the fade-in: the pulse stops where it is, the fade goes on.
  sim.release(centre(vacuum));
  // Letting go does not bring the scale back to 1, so the value at the release is kept, and it
  // must be exactly the same after the fade has ended.
  const float left = vacuum->scale();
  EXPECT_LT(vacuum->opacity(), 255);
  sim.wait(0.6);
  EXPECT_EQ(vacuum->scale(), left) << "the pulse has stopped";
  EXPECT_EQ(vacuum->opacity(), 255) << "the fade-in went on";
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "held still, it made no sound";

  // The hand shows the way once the vacuum is there.
  ASSERT_NE(hand(), nullptr);
  EXPECT_TRUE(hand()->isVisible());
  // The wide tolerance of 30 lets the hand be a little off its starting point when it is looked
  // at.
  EXPECT_TRUE(near(hand()->position(), SceneMiniGame1c::kVacuumPosition + Vec2(50, -50), 30));
  const auto stains = cabin::stains(sim);
  ASSERT_EQ(stains.size(), 14u);
  const engine::Node* stain = stains[0];
  sim.touch(centre(vacuum));
  // The target alternates between two points a pixel apart, so that each move really changes the
  // position while staying on the stain. After eight rubs the opacity is 25 and nothing is
  // counted; the ninth takes it to 0, and only then does the progress go up.
  for (int i = 0; i < 8; ++i) {
    sim.move(stain->position() + Vec2(static_cast<float>(i % 2), 0));
  }
  EXPECT_FALSE(hand()->isVisible()) << "moving the vacuum sends the hand away";
  EXPECT_TRUE(looping("sfx/vacum.ogg"));
  EXPECT_EQ(stain->opacity(), 25);
  EXPECT_EQ(scene()->progressCounter(), 0);
  sim.move(stain->position());
  EXPECT_EQ(stain->opacity(), 0);
  EXPECT_EQ(scene()->progressCounter(), 1);
  sim.release(stain->position());
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
  // The sound loops from the first move to the release, so nine rubs in one hold start it once.
  EXPECT_EQ(timesPlayed("sfx/vacum.ogg"), 1);
}

TEST_F(CabinTest, TheLastStainSendsTheVacuumAwayWithSparklesThenTheSeatBacks) {
  toVacuum();
  const auto stains = cabin::stains(sim);
  for (const engine::Node* stain : stains) {
    ASSERT_TRUE(cabin::rubClean(sim, cabin::kVacuum, stain, {0, 0}));
  }
  // Touches are held off while the vacuum fades away, and its loop has to be silent by then.
  EXPECT_TRUE(scene()->isFrozen());
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
  const engine::Node* vacuum = find(cabin::kVacuum);
  // The two waits close in on the one-second mark: at 0.95 neither sparkles nor a new step, at
  // 1.05 both.
  sim.wait(0.95);
  EXPECT_TRUE(sparkles().empty());
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kVacuuming);
  sim.wait(0.1);
  EXPECT_EQ(vacuum->opacity(), 0);
  EXPECT_EQ(timesPlayed("sfx/star.ogg"), 1);
  const auto bursts = sparkles();
  ASSERT_EQ(bursts.size(), 14u);
  for (std::size_t k = 0; k < 14; ++k) {
    // Bursts and stains are compared by index, so each cleaned stain must get its own burst, in
    // the same order.
    EXPECT_EQ(bursts[k]->position(), stains[k]->position());
    EXPECT_FLOAT_EQ(bursts[k]->duration(), 0.2f);
  }
  EXPECT_EQ(scene()->step(), SceneMiniGame1c::kSeatBacks);
  EXPECT_FALSE(scene()->isFrozen());
  // The vacuum is gone for good.
  sim.trace().clear();
  // The node still exists with opacity 0, so it can be aimed at; a drag on it must stay without a
  // sound.
  sim.touch(centre(vacuum));
  sim.move(centre(vacuum) + Vec2(50, 0));
  sim.release(centre(vacuum) + Vec2(50, 0));
  EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(CabinTest, TheSortingHandGoesFromTheBinToLostItemTwoAndTheBasket) {
  EXPECT_EQ(hand()->isVisible(), false) << "not while the bin and basket come in";
  sim.wait(1.05);
  const engine::Node* h = hand();
  EXPECT_TRUE(h->isVisible());
  EXPECT_EQ(h->position(), SceneMiniGame1c::kHintStart);
  // Read only after the slide, since before it both positions lie outside the screen and the
  // hand's stops are reckoned from where they come to rest.
  const Vec2 bin = find(cabin::kBin)->position();
  const Vec2 basket = find(cabin::kBasket)->position();
  sim.wait(1.5);
  // The stops are compared exactly, so each wait has to end while the hand rests there and not on
  // its way. After the basket it goes on to the first piece of trash.
  EXPECT_EQ(h->position(), bin + Vec2(50, -70));
  sim.wait(1.6);
  EXPECT_EQ(h->position(), cabin::lost(sim, 2)->position() + Vec2(50, -50));
  sim.wait(1.6);
  EXPECT_EQ(h->position(), basket + Vec2(50, -30));
  sim.wait(1.2);
  EXPECT_EQ(h->position(), cabin::trash(sim)[0]->position() + Vec2(50, -50));
}

TEST_F(CabinTest, AWrongDropFliesBackAndTheBasketKeepsItsSlots) {
  sim.wait(1.1);
  engine::Node* item = cabin::lost(sim, 2);
  // Taken before the drag, as the place the item has to return to.
  const Vec2 home = item->position();
  sim.trace().clear();
  sim.drag(centre(item), cabin::overBin(sim), 0.2);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/bendabalik.ogg"});
  // While the item flies back nothing else can be picked up; the freeze ends with the flight.
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(0.55);
  EXPECT_EQ(item->position(), home);
  EXPECT_FALSE(scene()->isFrozen());
  for (const engine::Node* t : cabin::trash(sim)) {
    cabin::dropOn(sim, t, cabin::overBin(sim));
  }
  // Slot k - 1 belongs to lost item k, 50 apart from x 100 to 250; the fifth would share x 200
  // with the third.
  const Vec2 slots[5] = {{100, 62}, {150, 62}, {200, 62}, {250, 62}, {200, 62}};
  for (int k = 1; k <= 5; ++k) {
    cabin::dropOn(sim, cabin::lost(sim, k), cabin::intoBasket(sim));
    // The fifth item is the tenth good drop and ends the sorting, after which the items leave with
    // the basket, so only the first four are checked in their slots.
    if (k < 5) {
      EXPECT_EQ(cabin::lost(sim, k)->position(), slots[k - 1]) << "lost item " << k;
      // Drawn behind the basket's front, the items look as if they lie inside it.
      EXPECT_LT(cabin::lost(sim, k)->zOrder(), find("gfx/BaskomLFDepan.png")->zOrder());
    }
  }
  EXPECT_EQ(scene()->progressCounter(), 10);
}

// One way out of the scene: from the game or from the panel, by key or by button, and the name of
// the scene it must lead to.
struct Leaving {
  const char* name;
  bool onPanel;
  bool byBackKey;
  const char* next;
};

class CabinLeavingTest : public CabinTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(CabinLeavingTest, LeavesWithAClickAndItsMusic) {
  const Leaving& c = GetParam();
  if (c.onPanel) {
    ASSERT_TRUE(cabin::playSceneMiniGame1c(sim));
  } else {
    // Lets the bin and the basket arrive first, so that the scene is left in the middle of play.
    sim.wait(1.1);
  }
  sim.trace().clear();
  // The key is looked at first. Of the buttons, Continue is pressed only on the panel and only
  // when the way does not lead to the map; both ways back to the map use the map button.
  if (c.byBackKey) {
    sim.back();
  } else if (c.onPanel && std::string(c.next) != "SceneMap") {
    sim.tap(centre(play::continueButton(sim)));
  } else {
    sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  }
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  if (play::notBuiltYet(c.next)) {
    EXPECT_TRUE(scenesRequested().empty()) << c.next << " is not built yet: the press only clicks";
    EXPECT_EQ(sim.sceneName(), "SceneMiniGame1c");
    return;
  }
  // The list must hold this one name, so a press that asks for the scene twice fails as well.
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{c.next});
  if (std::string(c.next) == "SceneMap") {
    EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  }
  ASSERT_TRUE(play::waitForScene(sim, c.next, 1));
}

// The back key means different things: during the game it leads to the map, on the panel it does
// the same as Continue.
INSTANTIATE_TEST_SUITE_P(Ways, CabinLeavingTest,
                         ::testing::Values(Leaving{"BackKeyDuringTheGame", false, true, "SceneMap"},
                                           Leaving{"BackToMapDuringTheGame", false, false, "SceneMap"},
                                           Leaving{"BackKeyOnThePanel", true, true, "SceneMiniGame3"},
                                           Leaving{"ContinueOnThePanel", true, false, "SceneMiniGame3"},
                                           Leaving{"BackToMapOnThePanel", true, false, "SceneMap"}),
                         [](const ::testing::TestParamInfo<Leaving>& p) { return std::string(p.param.name); });

} // namespace
