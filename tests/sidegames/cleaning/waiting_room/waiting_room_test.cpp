// The waiting-room cleaning game played as a child plays it: things dragged to the bin and the
// basket, the mop and the sponge rubbed over the dirt, the buttons and the back key; checked by
// what the child sees and hears.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/kit/ResultPanel.h"
#include "scenes/sidegames/cleaning/waiting_room/SceneMiniGame1a.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "testkit/sidegames/cleaning/waiting_room/play.h"

namespace {

using engine::Vec2;
using play::centre;

// Fixture for the room's tests: each one starts in a freshly loaded room that has run for a tenth
// of a second, so later timings count from there. The game goes through sorting, mopping and
// scrubbing in that order, and the helpers below play the earlier stages so that a test can begin
// at the one it is about. What happened is then read from the nodes, from the sounds playing now,
// and from the trace of past events, which tests clear before a step they want to look at alone.
class WaitingRoomTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneMiniGame1a");
    sim.wait(0.1);
  }

  // The cast gives null as soon as the current layer is another scene's, and callers use the
  // result unchecked, so ask only while the room is still up.
  SceneMiniGame1a* scene() const { return dynamic_cast<SceneMiniGame1a*>(sim.layer()); }

  // Plays the sorting stage and returns once the mop's button is up, but does not press it, since
  // some tests need the mop before that press. An ASSERT that fails in here returns from the
  // helper only; the calling test runs on, already marked as failed.
  void toMopping() {
    ASSERT_TRUE(waiting_room::sortEverything(sim));
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return waiting_room::toolButtonUp(sim, waiting_room::kMopButton) != nullptr; }, 3));
    sim.wait(0.1);
  }
  // Goes through toMopping first, because the sponge's button comes only after all the wet patches
  // are clean. It too leaves the button unpressed.
  void toScrubbing() {
    toMopping();
    ASSERT_TRUE(waiting_room::mopEverything(sim));
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return waiting_room::toolButtonUp(sim, waiting_room::kSpongeButton) != nullptr; }, 4));
    sim.wait(0.1);
  }
  // Tells whether the effect is sounding at this moment. timesPlayed answers a different question:
  // how often it was started since the trace was last cleared, even if it has stopped since.
  [[nodiscard]] bool looping(const std::string& effect) {
    for (const auto& [id, name] : sim.sound().loopingEffects()) {
      if (name == effect) {
        return true;
      }
    }
    return false;
  }
  // Looks only at the direct children of the scene's child with tag 1, and keeps their order,
  // which the patch check below relies on when it pairs burst k with patch k.
  [[nodiscard]] std::vector<engine::Node*> sparkles() const {
    std::vector<engine::Node*> out;
    for (engine::Node* n : sim.scene()->getChildByTag(1)->children()) {
      if (n->kind() == engine::NodeKind::Particles) {
        out.push_back(n);
      }
    }
    return out;
  }
};

// One pass through all three stages, so every step depends on the ones before it. The trace is
// cleared twice on the way, and the sound counts after each clearing start again from zero.
TEST_F(WaitingRoomTest, AWholeGameThroughTouchesThenContinue) {
  ASSERT_FALSE(sim.events("bridge", "method", "logEvent").empty());
  EXPECT_EQ(sim.events("bridge", "method", "logEvent").back().text("arg"), "SceneMiniGame1a");
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  const engine::Node* hand = sim.findPicture(waiting_room::kHand);
  ASSERT_NE(hand, nullptr) << "the hint hand shows the way from the start";

  // Sorting: five pieces into the bin, whose lid opens and shuts each time; five into the basket.
  auto* bin = dynamic_cast<engine::Sprite*>(sim.findPicture(waiting_room::kBin));
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->textureRect(), cleaning::kBinLidClosed);
  // The first piece is dragged by hand so that the lid can be watched; sortEverything would be
  // past that moment by the time it returned.
  sim.drag(centre(waiting_room::trash(sim, 1)), waiting_room::overBin(sim), 0.2);
  // The open lid has to be caught early: two frames after the drop it is open, and 0.6 s later it
  // is shut again.
  sim.frames(2);
  EXPECT_EQ(bin->textureRect(), cleaning::kBinLidOpen) << "the lid opens for the trash";
  sim.wait(0.6);
  EXPECT_EQ(bin->textureRect(), cleaning::kBinLidClosed) << "and shuts again";
  EXPECT_FALSE(hand->isVisible()) << "grabbing anything sends the hand away";
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 1);
  EXPECT_EQ(waiting_room::trash(sim, 1)->scale(), 0) << "the trash dropped into the bin";
  ASSERT_TRUE(waiting_room::sortEverything(sim));
  // Ten counts the piece dragged by hand plus the nine that sortEverything found still lying
  // about.
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 10);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
  // The counter belongs to the stage, not to the whole game: it reaches 10 here, yet stands at 0
  // when mopping begins and again when scrubbing begins.
  EXPECT_EQ(scene()->progressCounter(), 10);
  // The bin and the basket with its five items leave the room.
  sim.wait(1.05);
  // The near edge of each box is tested, so the bin must be wholly past the right side and the
  // basket wholly past the left. The lost items have to travel with the basket.
  EXPECT_GT(bin->worldBoundingBox().minX(), 1024);
  EXPECT_LT(sim.findPicture(waiting_room::kBasket)->worldBoundingBox().maxX(), 0);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_LT(waiting_room::lost(sim, k)->worldBoundingBox().maxX(), 0) << "lost item " << k;
  }

  // Mopping: the mop button pops in with its panel; pressing it brings the mop and the hand.
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return waiting_room::toolButtonUp(sim, waiting_room::kMopButton) != nullptr; }, 2));
  EXPECT_EQ(sim.findPicture("gfx/PanelButtonPel.png")->position(), SceneMiniGame1a::kMopPanelIn);
  sim.wait(0.1);
  // Without this the list below would also hold every sound of the sorting stage, not just the
  // click of the button.
  sim.trace().clear();
  sim.tap(centreOf(waiting_room::kMopButton));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  sim.wait(1.1);
  EXPECT_EQ(sim.findPicture(waiting_room::kMop)->opacity(), 255);
  EXPECT_TRUE(hand->isVisible());
  EXPECT_EQ(sim.findPicture("gfx/PanelButtonPel.png")->position(), SceneMiniGame1a::kMopPanelOut);
  // The mop is held kMopReach above each patch because only its lower end wipes; centred on the
  // patch it would clean nothing.
  for (const engine::Node* patch : waiting_room::wetPatches(sim)) {
    ASSERT_TRUE(waiting_room::rubClean(sim, waiting_room::kMop, patch, {0, waiting_room::kMopReach}));
  }
  // The button's picture is darkened once its stage is finished.
  EXPECT_EQ(sim.findPicture("gfx/ButtonPel1.png")->color(), (engine::Color3B{100, 100, 100}));
  sim.wait(1.05);
  EXPECT_EQ(sim.findPicture(waiting_room::kMop)->opacity(), 0) << "the mop has faded away";
  EXPECT_EQ(timesPlayed("sfx/star.ogg"), 1);
  const auto patchSparkles = sparkles();
  ASSERT_EQ(patchSparkles.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(patchSparkles[k]->position(), waiting_room::wetPatches(sim)[k]->position() + Vec2(50, 0));
    EXPECT_EQ(patchSparkles[k]->zOrder(), cleaning::kSparkleZ) << "over the room, under the result panel";
  }

  // Scrubbing: the same with the sponge and the fifteen stains.
  ASSERT_TRUE(waiting_room::scrubEverything(sim));
  sim.wait(1.05);
  EXPECT_EQ(timesPlayed("sfx/star.ogg"), 2);
  int overStains = 0;
  // Matches are counted rather than bursts, so neither the order of the list nor any burst that
  // lies elsewhere matters. Fifteen matches mean one burst for each stain, 50 points to its right.
  for (const engine::Node* burst : sparkles()) {
    for (const engine::Node* stain : waiting_room::stains(sim)) {
      overStains += burst->position() == stain->position() + Vec2(50, 0) ? 1 : 0;
    }
  }
  EXPECT_EQ(overStains, 15);
  // Checked on both sides of the panel's arrival: not there about a second after the last stain,
  // there two seconds later.
  EXPECT_FALSE(scene()->isResultShown());
  sim.wait(2);
  EXPECT_TRUE(scene()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/cringresult.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return play::continueButton(sim) != nullptr; }, 2));
  // The test does not fix which praise is shown, only that exactly one of the pictures is present.
  int praises = 0;
  for (const char* praise : kit::kPraisePictures) {
    praises += sim.findPicture(praise) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(praises, 1) << "one word of praise on the panel";
  EXPECT_TRUE(sim.sound().loopingEffects().empty());

  // Clears away the earlier button clicks, so that the single touch sound counted below is that of
  // the continue button.
  sim.trace().clear();
  sim.tap(centre(play::continueButton(sim)));
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  if (!play::notBuiltYet("SceneMiniGame1b")) {
    EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMiniGame1b"});
  } else {
    EXPECT_TRUE(scenesRequested().empty()) << "the rest room is not built yet: the press only clicks";
  }
}

// Nothing may be touched here, since grabbing a thing sends the hand away. The positions are
// compared exactly, so each wait must end while the hand rests at a stop: 1.5 s for the bin, 3.1 s
// for the lost item, 4.7 s for the basket, and 5.9 s for the trash, where the loop begins again.
TEST_F(WaitingRoomTest, TheHintHandLoopsFromTheFirstTrashToTheBinThenFromALostItemToTheBasket) {
  const engine::Node* hand = sim.findPicture(waiting_room::kHand);
  ASSERT_NE(hand, nullptr);
  const Vec2 bin = sim.findPicture(waiting_room::kBin)->position();
  const Vec2 basket = sim.findPicture(waiting_room::kBasket)->position();
  sim.wait(1.5);
  EXPECT_EQ(hand->position(), bin + Vec2(50, -70));
  sim.wait(1.6);
  EXPECT_EQ(hand->position(), waiting_room::lost(sim, 1)->position() + Vec2(50, -50));
  sim.wait(1.6);
  EXPECT_EQ(hand->position(), basket + Vec2(50, -30));
  sim.wait(1.2);
  EXPECT_EQ(hand->position(), waiting_room::trash(sim, 1)->position() + Vec2(50, -50));
  EXPECT_TRUE(hand->isVisible());
}

// Once a tool's button is pressed the hand shows the rub: from beside the tool down to the hint
// spot (wet patch 3 for the mop, stain 2 for the sponge), twice to and fro, then back to the tool.
TEST_F(WaitingRoomTest, TheHintHandShowsEachToolRubbingItsSpot) {
  const engine::Node* hand = sim.findPicture(waiting_room::kHand);
  ASSERT_NE(hand, nullptr);
  // Allows 5 points on each axis, so the moment of looking need not hit the exact end of a stroke.
  auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= 5 && std::abs(a.y - b.y) <= 5; };
  // Presses the button and samples the hand at 1.05, 2.2, 2.7 and 3.95 s after the press: beside
  // the tool, at the right end of the first stroke, back on the spot, and beside the tool again.
  // The waits add up, so changing one shifts all the later samples. The tool's button must already
  // be up when this is called.
  auto follow = [&](const char* tool, const char* button, const engine::Node* spot) {
    const Vec2 from = sim.findPicture(tool)->position() + Vec2(50, -50);
    const Vec2 target = spot->position() + Vec2(0, -50);
    sim.tap(centreOf(button));
    sim.wait(1.05);
    EXPECT_TRUE(hand->isVisible()) << tool;
    EXPECT_TRUE(near(hand->position(), from)) << tool << ": the hand starts beside the tool";
    sim.wait(1.15); // 2.2 s after the press: the first stroke to the right is done
    EXPECT_TRUE(near(hand->position(), target + Vec2(60, 0))) << tool;
    sim.wait(0.5);
    EXPECT_TRUE(near(hand->position(), target)) << tool;
    sim.wait(1.25); // the second stroke, the fade, and the jump back
    EXPECT_TRUE(near(hand->position(), from)) << tool << ": and back beside the tool";
  };
  toMopping();
  follow(waiting_room::kMop, waiting_room::kMopButton, waiting_room::wetPatches(sim)[2]);
  // Does two jobs: taking hold of the mop hides the hand, and cleaning all the patches is what
  // brings up the sponge's button for the second half.
  for (const engine::Node* patch : waiting_room::wetPatches(sim)) {
    ASSERT_TRUE(waiting_room::rubClean(sim, waiting_room::kMop, patch, {0, waiting_room::kMopReach}));
  }
  EXPECT_FALSE(hand->isVisible()) << "taking the mop sends the hand away";
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return waiting_room::toolButtonUp(sim, waiting_room::kSpongeButton) != nullptr; }, 4));
  sim.wait(0.1);
  follow(waiting_room::kSponge, waiting_room::kSpongeButton, waiting_room::stains(sim)[1]);
}

struct WrongDrop {
  const char* name;
  bool trashItem; // a piece of trash, else lost item 2
  int target;     // 0 floor, 1 bin, 2 basket
};

// The base class already brings in the googletest fixture, so only WithParamInterface is added;
// TestWithParam would bring in a second one.
class WaitingRoomWrongDropTest : public WaitingRoomTest, public ::testing::WithParamInterface<WrongDrop> {};

// Follows one wrong drop in time. The thing is let go, the refusal sounds and the room freezes;
// 0.25 s later it is still flying; a drag of 0.1 s tries to catch it; after another 0.3 s, 0.65 s
// in all, it must be home and the room free again.
TEST_P(WaitingRoomWrongDropTest, FliesBackToWhereItWasPickedUp) {
  const WrongDrop& d = GetParam();
  engine::Node* item = d.trashItem ? waiting_room::trash(sim, 2) : waiting_room::lost(sim, 2);
  const Vec2 home = item->position();
  // Any target other than 1 or 2 means the open spot at (500, 600), which must stay clear of both
  // the bin and the basket.
  const Vec2 to = d.target == 1   ? waiting_room::overBin(sim)
                  : d.target == 2 ? waiting_room::intoBasket(sim)
                                  : Vec2{500, 600};
  sim.trace().clear();
  sim.drag(centre(item), to, 0.2);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/bendabalik.ogg"});
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(0.25);
  EXPECT_NE(item->position(), home) << "still on its way";
  // It cannot be caught on its way back.
  const Vec2 midway = centre(item);
  sim.drag(midway, {300, 650}, 0.1);
  sim.wait(0.3);
  // Compared exactly: had the drag caught the thing in flight, it would have ended up somewhere
  // else.
  EXPECT_EQ(item->position(), home);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(scene()->progressCounter(), 0);
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 0);
  // And it can be sorted afterwards.
  waiting_room::dropOn(sim, item, d.trashItem ? waiting_room::overBin(sim) : waiting_room::intoBasket(sim));
  // A wrong drop costs nothing: the same thing still counts as one when it is put in its right
  // place.
  EXPECT_EQ(scene()->progressCounter(), 1);
}

// Only the wrong pairings are listed, as trash on the bin and a lost item on the basket would
// score instead of flying back. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drops, WaitingRoomWrongDropTest,
                         ::testing::Values(WrongDrop{"TrashOnTheFloor", true, 0},
                                           WrongDrop{"TrashOnTheBasket", true, 2},
                                           WrongDrop{"LostItemOnTheFloor", false, 0},
                                           WrongDrop{"LostItemOnTheBin", false, 1}),
                         [](const ::testing::TestParamInfo<WrongDrop>& p) { return std::string(p.param.name); });

// Things are laid over each other with setPosition and the drag starts on a point that both cover.
// Which one was grabbed shows in which one moved: the other must still be exactly where it was
// put.
TEST_F(WaitingRoomTest, OverlappingThingsGrabTheLowerIndexWhateverIsDrawnOnTop) {
  // Lost item 2 lies over lost item 1 (and is drawn above it): a touch on both takes item 1.
  engine::Node* first = waiting_room::lost(sim, 1);
  engine::Node* second = waiting_room::lost(sim, 2);
  second->setPosition(first->position() + Vec2(10, 0));
  const Vec2 secondAt = second->position();
  sim.drag(first->position(), waiting_room::intoBasket(sim), 0.2);
  sim.wait(0.4);
  EXPECT_EQ(first->position(), Vec2(100, 62)) << "on the first basket slot";
  EXPECT_EQ(second->position(), secondAt);
  // A piece of trash under a lost item: the trash goes first.
  engine::Node* t = waiting_room::trash(sim, 1);
  const Vec2 trashAt = t->position();
  // The lost item lies on the very same point as the trash, so only the order in which things are
  // tried can decide between them.
  second->setPosition(trashAt);
  sim.drag(trashAt, waiting_room::overBin(sim), 0.2);
  sim.wait(0.4);
  EXPECT_EQ(t->scale(), 0);
  EXPECT_EQ(second->position(), trashAt);
  EXPECT_EQ(scene()->progressCounter(), 2);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
}

// The items go in by index, so item k is also the k-th one dropped, and the slots expected below
// hold for that order.
TEST_F(WaitingRoomTest, LostItemsSettleOnTheirBasketSlotsTheFifthOnTheThird) {
  for (int k = 1; k <= 5; ++k) {
    waiting_room::dropOn(sim, waiting_room::lost(sim, k), waiting_room::intoBasket(sim));
  }
  // Slots stand 50 points apart, from 100 to 250; the fifth item has no slot of its own and shares
  // x = 200 with the third. The scales below show that items 1 and 4 shrink to half size while the
  // others keep theirs.
  const Vec2 slots[5] = {{100, 62}, {150, 62}, {200, 62}, {250, 62}, {200, 62}};
  const float scales[5] = {0.5f, 1, 1, 0.5f, 1};
  for (int k = 1; k <= 5; ++k) {
    const engine::Node* item = waiting_room::lost(sim, k);
    EXPECT_EQ(item->position(), slots[k - 1]) << "lost item " << k;
    EXPECT_FLOAT_EQ(item->scale(), scales[k - 1]) << "lost item " << k;
    // Behind the basket's front.
    EXPECT_LT(item->zOrder(), sim.findPicture("gfx/BaskomLFDepan.png")->zOrder());
  }
  EXPECT_EQ(waiting_room::lost(sim, 5)->position(), waiting_room::lost(sim, 3)->position());
  // Placed things cannot be picked up again.
  sim.drag(waiting_room::lost(sim, 2)->worldBoundingBox().center(), {600, 600}, 0.2);
  EXPECT_EQ(waiting_room::lost(sim, 2)->position(), slots[1]);
}

// The mop is already in its place while fully transparent, and it takes touches there: opacity
// plays no part in whether it can be grabbed. Pressing the button makes it visible and must not
// undo rubbing already done.
TEST_F(WaitingRoomTest, TheMopWorksAtItsPlaceBeforeItsButtonIsPressed) {
  toMopping();
  const engine::Node* mop = sim.findPicture(waiting_room::kMop);
  ASSERT_EQ(mop->opacity(), 0);
  const engine::Node* patch = waiting_room::wetPatches(sim)[2];
  sim.touch(centre(mop));
  sim.move(patch->position() + Vec2(0, waiting_room::kMopReach));
  // One move is one rub, and a rub takes 5 from a patch: 225 becomes 220.
  EXPECT_EQ(patch->opacity(), 220);
  EXPECT_TRUE(looping("sfx/gosokPel.ogg"));
  sim.release(mop->position());
  EXPECT_FALSE(looping("sfx/gosokPel.ogg"));
  // The button still brings the mop in view; the rubbed patch stays as it is.
  sim.tap(centreOf(waiting_room::kMopButton));
  sim.wait(1.1);
  EXPECT_EQ(mop->opacity(), 255);
  EXPECT_EQ(patch->opacity(), 220);
}

struct MopPlace {
  const char* name;
  // Measured from the patch's centre, the patch spans -32 to 32 and the wiping strip spans above -
  // 130 to above - 80. At 105 the strip is -25 to 25, right on the patch; at 150 it is 20 to 70
  // and still overlaps the top 12 points; at 0 it is -130 to -80, below the patch; at 175 it is 45
  // to 95, above it.
  float above; // the mop's centre this far above the patch's centre
  bool rubs;
};

class WaitingRoomMopEdgeTest : public WaitingRoomTest, public ::testing::WithParamInterface<MopPlace> {};

// Only the bottom 50 points of the mop wipe: patch 3 is 64 points high, the mop 260.
TEST_P(WaitingRoomMopEdgeTest, OnlyTheBottomOfTheMopWipes) {
  const MopPlace& p = GetParam();
  toMopping();
  const engine::Node* mop = sim.findPicture(waiting_room::kMop);
  const engine::Node* patch = waiting_room::wetPatches(sim)[2];
  sim.touch(centre(mop));
  sim.move(patch->position() + Vec2(0, p.above));
  sim.move(patch->position() + Vec2(1, p.above));
  sim.release(mop->position());
  // Two moves make two rubs where the strip meets the patch, 225 - 2 * 5 = 215; where it does not,
  // the patch keeps its starting 225.
  EXPECT_EQ(patch->opacity(), p.rubs ? 215 : 225);
  for (const engine::Node* other : waiting_room::wetPatches(sim)) {
    if (other != patch) {
      EXPECT_EQ(other->opacity(), 225);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, WaitingRoomMopEdgeTest,
                         ::testing::Values(MopPlace{"EdgeOnThePatch", 105, true},
                                           MopPlace{"EdgeJustReachingTheTop", 150, true},
                                           MopPlace{"MiddleOfTheMopOverThePatch", 0, false},
                                           MopPlace{"HandleOverThePatchEdgeAbove", 175, false}),
                         [](const ::testing::TestParamInfo<MopPlace>& p) { return std::string(p.param.name); });

// Both kinds of dirt start at opacity 225. A patch loses 5 a rub, so 45 rubs clean it; a stain
// loses 25 a rub, so 9 do.
TEST_F(WaitingRoomTest, APatchTakesFortyFiveRubsAndAStainNine) {
  toMopping();
  sim.tap(centreOf(waiting_room::kMopButton));
  sim.wait(1.1);
  const engine::Node* mop = sim.findPicture(waiting_room::kMop);
  const engine::Node* patch = waiting_room::wetPatches(sim)[0];
  sim.touch(centre(mop));
  // Stops one rub short: 225 - 44 * 5 = 5, and nothing is counted yet. The 45th rub brings the
  // patch to 0 and adds one to the progress, and a further move must not add another.
  for (int i = 0; i < 44; ++i) {
    sim.move(patch->position() + Vec2(static_cast<float>(i % 2), waiting_room::kMopReach));
  }
  EXPECT_EQ(patch->opacity(), 5);
  EXPECT_EQ(scene()->progressCounter(), 0);
  sim.move(patch->position() + Vec2(0, waiting_room::kMopReach));
  EXPECT_EQ(patch->opacity(), 0);
  EXPECT_EQ(scene()->progressCounter(), 1);
  sim.move(patch->position() + Vec2(1, waiting_room::kMopReach));
  EXPECT_EQ(patch->opacity(), 0) << "a clean patch takes no more rubs";
  EXPECT_EQ(scene()->progressCounter(), 1);
  sim.release(mop->position());
  // Starts at 1 because patch 0 is already clean; the sponge's button waits for the other three.
  for (int k = 1; k < 4; ++k) {
    ASSERT_TRUE(waiting_room::rubClean(sim, waiting_room::kMop,
                                       waiting_room::wetPatches(sim)[static_cast<std::size_t>(k)],
                                       {0, waiting_room::kMopReach}));
  }
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return waiting_room::toolButtonUp(sim, waiting_room::kSpongeButton) != nullptr; }, 4));
  sim.wait(0.1);
  sim.tap(centreOf(waiting_room::kSpongeButton));
  sim.wait(1.1);
  const engine::Node* sponge = sim.findPicture(waiting_room::kSponge);
  const engine::Node* stain = waiting_room::stains(sim)[0];
  sim.touch(centre(sponge));
  // Eight rubs leave 225 - 8 * 25 = 25, and the ninth cleans the stain.
  for (int i = 0; i < 8; ++i) {
    sim.move(stain->position() + Vec2(static_cast<float>(i % 2), 0));
  }
  EXPECT_EQ(stain->opacity(), 25);
  sim.move(stain->position());
  EXPECT_EQ(stain->opacity(), 0);
  EXPECT_EQ(scene()->progressCounter(), 1);
  sim.release(stain->position());
}

// A move rubs at most one stain, the first by index that is under the sponge and still dirty.
// Clean stains are passed over, so the tenth gets its turn only when the second is done.
TEST_F(WaitingRoomTest, AMoveOverTwoDirtyStainsRubsOnlyTheLowerIndexed) {
  toScrubbing();
  sim.tap(centreOf(waiting_room::kSpongeButton));
  sim.wait(1.1);
  const auto all = waiting_room::stains(sim);
  const engine::Node* second = all[1]; // on a backrest, (254, 257)
  const engine::Node* tenth = all[9];  // on a seat, (309, 222)
  const Vec2 between{280, 240};        // the sponge there meets both
  const engine::Node* sponge = sim.findPicture(waiting_room::kSponge);
  sim.touch(centre(sponge));
  sim.move(between);
  EXPECT_EQ(second->opacity(), 200);
  EXPECT_EQ(tenth->opacity(), 225);
  // With the move before the loop this makes nine rubs, 9 * 25 = 225, exactly enough to clean the
  // second stain while the tenth stays at 225.
  for (int i = 0; i < 8; ++i) {
    sim.move(between + Vec2(static_cast<float>((i + 1) % 2), 0));
  }
  EXPECT_EQ(second->opacity(), 0);
  EXPECT_EQ(tenth->opacity(), 225);
  sim.move(between);
  EXPECT_EQ(tenth->opacity(), 200) << "with the second clean the next move rubs the tenth";
  for (const engine::Node* s : all) {
    if (s != second && s != tenth) {
      EXPECT_EQ(s->opacity(), 225);
    }
  }
  sim.release(between);
}

// The loop starts with the first rubbing move, not with the touch, and goes on through later moves
// without being started again. Lifting the finger ends it, so the next rub is a second start and
// the count goes to 2.
TEST_F(WaitingRoomTest, LiftingTheFingerSilencesTheRubbingAndTheNextMoveStartsItAgain) {
  toMopping();
  sim.tap(centreOf(waiting_room::kMopButton));
  sim.wait(1.1);
  const engine::Node* mop = sim.findPicture(waiting_room::kMop);
  const Vec2 over = waiting_room::wetPatches(sim)[0]->position() + Vec2(0, waiting_room::kMopReach);
  sim.trace().clear();
  sim.touch(centre(mop));
  EXPECT_FALSE(looping("sfx/gosokPel.ogg")) << "touching alone makes no sound";
  sim.move(over);
  sim.move(over + Vec2(1, 0));
  EXPECT_TRUE(looping("sfx/gosokPel.ogg"));
  EXPECT_EQ(timesPlayed("sfx/gosokPel.ogg"), 1) << "one loop for the whole rub";
  sim.release(over);
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
  sim.touch(centre(mop));
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
  sim.move(over);
  EXPECT_TRUE(looping("sfx/gosokPel.ogg"));
  EXPECT_EQ(timesPlayed("sfx/gosokPel.ogg"), 2);
  // The back key in the middle of a rub stops it too.
  sim.back();
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
}

// Waits until the continue button is there, so that the panel is fully up, then tries to drag the
// sponge from its own position. Neither a sound nor a change of place may follow.
TEST_F(WaitingRoomTest, TheFinishedSpongeTakesNoTouchesUnderThePanel) {
  toScrubbing();
  ASSERT_TRUE(waiting_room::scrubEverything(sim));
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return play::continueButton(sim) != nullptr; }, 6));
  const engine::Node* sponge = sim.findPicture(waiting_room::kSponge);
  const Vec2 at = sponge->position();
  sim.trace().clear();
  sim.touch(at);
  sim.move(at + Vec2(40, 0));
  sim.release(at + Vec2(40, 0));
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(sponge->position(), at);
}

struct BackKeyCase {
  const char* name;
  bool onPanel;
  const char* next;
};

class WaitingRoomBackKeyTest : public WaitingRoomTest, public ::testing::WithParamInterface<BackKeyCase> {};

// The back key means two things. During the game it leaves for the map; on the panel it does the
// same as the continue button and goes on to the next room. Both give the click of a button.
TEST_P(WaitingRoomBackKeyTest, GoesToTheMapBeforeThePanelAndOnToTheRestRoomOnIt) {
  const BackKeyCase& c = GetParam();
  if (c.onPanel) {
    ASSERT_TRUE(waiting_room::playSceneMiniGame1a(sim));
  } else {
    // One piece is sorted first, so that the key is pressed in a game already under way.
    waiting_room::dropOn(sim, waiting_room::trash(sim, 1), waiting_room::overBin(sim));
  }
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  // If the next scene cannot be opened yet, the press still clicks but no scene is requested and
  // the room stays up.
  if (!play::notBuiltYet(c.next)) {
    EXPECT_EQ(scenesRequested(), std::vector<std::string>{c.next});
  } else {
    EXPECT_TRUE(scenesRequested().empty());
    EXPECT_EQ(sim.sceneName(), "SceneMiniGame1a");
  }
  // Checked only for the way to the map, because on the panel the theme is already playing before
  // the key is pressed and would prove nothing.
  if (!c.onPanel) {
    EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg") << "back to the map with the menu theme";
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, WaitingRoomBackKeyTest,
                         ::testing::Values(BackKeyCase{"DuringTheGame", false, "SceneMap"},
                                           BackKeyCase{"OnThePanel", true, "SceneMiniGame1b"}),
                         [](const ::testing::TestParamInfo<BackKeyCase>& p) { return std::string(p.param.name); });

} // namespace
