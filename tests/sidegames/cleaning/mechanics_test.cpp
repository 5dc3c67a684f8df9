// The cleaning mechanics as the later rooms set them up: trash that goes into the bin without
// freezing the room and is hidden once it has shrunk away, wrong drops flying back faster, a brush
// that wipes with the lower half of its picture, is drawn high while it is dragged and takes no more
// touches once its work is done, a blob rubbed away together with its crust, the one-leg hint, and
// a step of taps. Small rooms built from the shared pieces alone are played through touches and
// time.
#include <string>
#include <vector>

#include "scenes/kit/PanelStyle.h"
#include "scenes/sidegames/cleaning/CleaningScene.h"
#include "support/game_test.h"
#include "testkit/sidegames/cleaning/play.h"

namespace {

using engine::Vec2;

// A room with one stain, two pieces of trash, a bin and a brush. A touch takes either a piece of
// trash or the brush; holdsBrush remembers which, and the moved and ended handlers follow it to
// the tool calls or the item calls of the base class.
class CleaningTestRoom : public SceneOf<CleaningTestRoom, cleaning::CleaningScene> {
public:
  // SetUp starts the room by this name, so it has to agree with the class given to REGISTER_SCENE.
  static constexpr const char* kClassName = "CleaningTestRoom";
  static constexpr Vec2 kBrushAt{600, 500};
  static constexpr Vec2 kStainAt{300, 400};

  CleaningTestRoom() : SceneOf(kit::PanelStyle{}) {}

  bool init() override {
    addSprite("gfx/BGMiniGame1b.png", {512, 384});
    stain = addSprite("gfx/Noda1Sandaran.png", kStainAt);
    // BrushTest reads this opacity as 225. At 15 a rub the stain is gone after exactly 15 rubs, as
    // 15 x 15 = 225.
    stain->setOpacity(cleaning::kDirtyOpacity);
    stain->setTag(cleaning::kTagTrash);
    std::vector<engine::Sprite*> trash;
    for (int k = 1; k <= 2; ++k) {
      // The pieces stand at x = 200 and x = 400, well away from the bin at x = 930.
      engine::Sprite* t = addSprite(play::numbered("gfx/Sampah%d.png", k), {200.0f * static_cast<float>(k), 60});
      t->setTag(cleaning::kTagTrash);
      trash.push_back(t);
    }
    // Only the two pieces are handed over for sorting. The stain carries the same tag but is not
    // in this list; it is worked on through the brush.
    setSortingItems(trash);
    brush.sprite = addSprite("gfx/Sikat.png", kBrushAt);
    trashBin = engine::Sprite::create(cleaning::kBinPicture, cleaning::kBinLidClosed);
    trashBin->setPosition({930, 133});
    addChild(trashBin, 1);
    // Lets the second piece be dragged while the first is still shrinking, which the first test
    // below does.
    freezeOnDrop = false;
    hideDropped = true;
    // The wrong-drop test is timed around this value: after 0.2 s the piece must still be under
    // way, after 0.35 s it must be home.
    itemDrag.style.flyBackSeconds = 0.3f;
    addButtonMenu();
    return true;
  }
  void playOpening() override {
    // There is no opening to show, so the room passes through the frozen state and straight on to
    // afterOpening; the tests touch it once SetUp has waited 0.1 s.
    freeze = true;
    afterOpening();
  }

  void touchesBegan(const engine::TouchSet& touches) override {
    if (freeze) {
      return;
    }
    // Trash is tried first, and the brush only if no piece was taken. When neither is under the
    // finger holdsBrush is false too, so the handlers below must not read false as "a piece is
    // held": moves ask isDragging first.
    holdsBrush = !grabItem(touches) && grabTool(brush, touches);
  }
  void touchesMoved(const engine::TouchSet& touches) override {
    const engine::Touch* finger = kit::dragTouch(*this, touches);
    // The drag can end while the finger is still down, as when the last rub retires the brush.
    // Further moves of that finger must then do nothing.
    if (!isDragging() || finger == nullptr) {
      return;
    }
    if (holdsBrush) {
      // The result says which spot was hit and goes straight into rubSpot, so both calls need the
      // same spots in the same order. The brush follows the finger whether or not it hits
      // anything.
      const int hit = moveTool(brush, finger->location, {stain});
      // True once the rubbing is finished, which is the moment the brush is retired; the test sees
      // the drag over before the finger is lifted.
      if (rubSpot({stain}, hit, 15)) {
        retireTool(brush);
      }
    } else {
      moveItem(finger->location);
    }
  }
  void touchesEnded(const engine::TouchSet& touches) override {
    if (kit::dragTouch(*this, touches) == nullptr) {
      return;
    }
    if (holdsBrush) {
      releaseTool(brush);
    } else {
      dropItem();
    }
  }

  engine::Sprite* stain = nullptr;
  // The sound is given without its extension. 5 is the drawing order the brush takes while
  // dragged, which BrushTest checks, and LowerHalf limits the part of the picture that rubs.
  cleaning::Tool brush{"sfx/gosokSpon", cleaning::WorkingArea::LowerHalf, 5};
  // Not cleared on release: the next touch that finds the room unfrozen sets it anew.
  bool holdsBrush = false;
};

REGISTER_SCENE(CleaningTestRoom);

class CleaningMechanicsTest : public GameTest {
protected:
  void SetUp() override {
    start(CleaningTestRoom::kClassName);
    sim.wait(0.1);
  }
  // Asks for the running layer at each call; the cast gives null if another scene is on.
  CleaningTestRoom* room() const { return dynamic_cast<CleaningTestRoom*>(sim.layer()); }
};

TEST_F(CleaningMechanicsTest, TrashGoesIntoTheBinWithoutFreezingAndIsHiddenOnceItHasShrunk) {
  engine::Node* first = cleaning_play::trash(sim, 1);
  engine::Node* second = cleaning_play::trash(sim, 2);
  sim.drag(play::centre(first), cleaning_play::overBin(sim), 0.2);
  EXPECT_FALSE(room()->isFrozen());
  EXPECT_TRUE(first->isVisible()) << "still shrinking into the bin";
  // The next piece can be taken while the first is still on its way down.
  sim.drag(play::centre(second), cleaning_play::overBin(sim), 0.1);
  // A piece counts when it is dropped, not when it has finished shrinking, so the counter can be
  // read before the wait below.
  EXPECT_EQ(room()->progressCounter(), 2);
  sim.wait(0.5);
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 2);
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
  // The fly-back sound belongs to wrong drops, and both drops hit the bin.
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
}

TEST_F(CleaningMechanicsTest, AWrongDropFliesBackInTheRoomsTime) {
  engine::Node* t = cleaning_play::trash(sim, 1);
  const Vec2 home = t->position();
  sim.trace().clear();
  sim.drag(play::centre(t), {500, 600}, 0.2);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/bendabalik.ogg"});
  EXPECT_TRUE(room()->isFrozen());
  // The flight home takes 0.3 s in this room: at 0.2 s the piece is still on its way, and 0.15 s
  // later, at 0.35 s, it must be exactly home and the room free again.
  sim.wait(0.2);
  EXPECT_NE(t->position(), home);
  sim.wait(0.15);
  EXPECT_EQ(t->position(), home);
  EXPECT_FALSE(room()->isFrozen());
  // hideDropped concerns pieces that went into the bin; a piece that missed stays in view.
  EXPECT_TRUE(t->isVisible());
}

struct BrushPlace {
  const char* name;
  float above; // the brush's centre this far above the stain's centre (below when negative)
  bool rubs;
};

class BrushTest : public CleaningMechanicsTest, public ::testing::WithParamInterface<BrushPlace> {};

// The brush is 150 points high and the stain 60: the stain meets the lower half while the brush's
// centre is between 30 points below the stain's centre and 105 above it; below that only the
// handle lies over it.
TEST_P(BrushTest, OnlyTheLowerHalfOfTheBrushScrubs) {
  const BrushPlace& p = GetParam();
  const engine::Node* brush = sim.findPicture("gfx/Sikat.png");
  ASSERT_NE(brush, nullptr);
  // The offsets in the list below are worked out for this height, so a picture of another size has
  // to stop the test here.
  ASSERT_EQ(brush->contentSize().height, 150);
  const engine::Node* stain = room()->stain;
  sim.touch(CleaningTestRoom::kBrushAt);
  // The brush is gripped at its centre, so the finger's place is the centre's place. Its lower
  // half then reaches from p.above - 75 to p.above, and the stain from -30 to 30. At 100 the half
  // covers 25 to 100 and meets the stain; at 120 it covers 45 to 120 and misses; at -40 it covers
  // -115 to -40 and misses below.
  sim.move(CleaningTestRoom::kStainAt + Vec2(0, p.above));
  EXPECT_EQ(brush->zOrder(), 5) << "drawn high while dragged";
  // One move is one rub, so a hit takes exactly 15 from 225.
  EXPECT_EQ(stain->opacity(), p.rubs ? 210 : 225);
  sim.release(CleaningTestRoom::kStainAt + Vec2(0, p.above));
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
}

INSTANTIATE_TEST_SUITE_P(Places, BrushTest,
                         ::testing::Values(BrushPlace{"BristlesOnTheStain", 40, true},
                                           BrushPlace{"BristlesJustReachingDown", 100, true},
                                           BrushPlace{"BristlesJustReachingUp", -20, true},
                                           BrushPlace{"OnlyTheHandleOnTheStain", -40, false},
                                           BrushPlace{"WellClear", 120, false}),
                         [](const ::testing::TestParamInfo<BrushPlace>& p) { return std::string(p.param.name); });

TEST_F(CleaningMechanicsTest, AToolWhoseWorkIsDoneTakesNoMoreTouches) {
  const engine::Node* brush = sim.findPicture("gfx/Sikat.png");
  const engine::Node* stain = room()->stain;
  const Vec2 over = CleaningTestRoom::kStainAt + Vec2(0, 40);
  sim.touch(CleaningTestRoom::kBrushAt);
  for (int i = 0; i < 15; ++i) {
    // Steps one point to and fro so that no move repeats the place before it. Each of the 15 moves
    // is one rub, and together they take the whole 225.
    sim.move(over + Vec2(static_cast<float>(i % 2), 0));
  }
  EXPECT_EQ(stain->opacity(), 0);
  EXPECT_FALSE(room()->isDragging()) << "the clean stain ends the drag";
  sim.release(over);
  sim.wait(1.1);
  EXPECT_EQ(brush->opacity(), 0) << "faded away";
  // Taken after the fade, so the second touch goes to the very spot where the vanished brush lies.
  const Vec2 at = brush->position();
  sim.trace().clear();
  sim.touch(at);
  sim.move(at + Vec2(60, 0));
  sim.release(at + Vec2(60, 0));
  EXPECT_EQ(brush->position(), at);
  EXPECT_TRUE(effectsPlayed().empty()) << "no rubbing sound from a tool that is gone";
}

TEST_F(CleaningMechanicsTest, ABlobAndItsCrustAreRubbedAwayTogether) {
  // Makes a dirty sprite directly in the room. The test calls rubPair itself, so neither touches
  // nor the brush play a part.
  auto add = [&](const char* picture, int tag) {
    engine::Sprite* s = engine::Sprite::create(picture);
    s->setOpacity(cleaning::kDirtyOpacity);
    s->setTag(tag);
    room()->addChild(s);
    return s;
  };
  engine::Sprite* blob = add("gfx/CairanPembersih.png", cleaning::kTagTrash);
  // A crust that has had its liquid is done as a crust, yet it goes with its blob.
  engine::Sprite* crust = add("gfx/KerakToilet1.png", cleaning::kTagDone);
  // Fourteen rubs leave 225 - 14 x 15 = 15 on both sprites, and none of them may report the work
  // as done; the fifteenth does.
  for (int i = 1; i < 15; ++i) {
    EXPECT_FALSE(cleaning::rubPair(blob, crust, 15)) << "rub " << i;
  }
  EXPECT_EQ(blob->opacity(), 15);
  EXPECT_EQ(crust->opacity(), 15);
  EXPECT_TRUE(cleaning::rubPair(blob, crust, 15));
  EXPECT_EQ(blob->opacity(), 0);
  EXPECT_EQ(crust->opacity(), 0);
  EXPECT_EQ(blob->tag(), cleaning::kTagDone);
  // Makes the crust visible again, so that a rub which still reached it through the finished blob
  // would show as a changed opacity.
  crust->setOpacity(100);
  EXPECT_FALSE(cleaning::rubPair(blob, crust, 15)) << "a clean blob takes no more rubs";
  EXPECT_EQ(crust->opacity(), 100) << "and neither does its crust";
  // A blob may come without a crust, hence the null. The step of 255 is more than the 225 there
  // is, so a single rub finishes it.
  EXPECT_TRUE(cleaning::rubPair(add("gfx/CairanPembersih.png", cleaning::kTagTrash), nullptr, 255));
}

TEST_F(CleaningMechanicsTest, TheOneLegHintGoesToItsTargetWaitsFadesAndJumpsBack) {
  engine::Sprite* hand = engine::Sprite::create("gfx/TanganPointer.png");
  const Vec2 start{100, 100};
  const Vec2 target{700, 300};
  hand->setPosition(start);
  hand->setOpacity(0);
  room()->addChild(hand);
  // The target comes first and the place to jump back to second. The hand is set to that place at
  // opacity 0 beforehand, because the gesture opens with a fade-in there.
  hand->runAction(cleaning::oneLegGesture(target, start));
  sim.wait(0.15);
  EXPECT_GT(hand->opacity(), 150) << "fading in";
  EXPECT_EQ(hand->position(), start);
  sim.wait(1.1); // 1.25 s: at the target
  EXPECT_EQ(hand->position(), target);
  EXPECT_EQ(hand->opacity(), 255);
  // 2.15 s in all: the hand has arrived and not yet begun to fade, so place and opacity are both
  // exact.
  sim.wait(0.9);
  EXPECT_EQ(hand->position(), target) << "waits there";
  EXPECT_EQ(hand->opacity(), 255);
  sim.wait(0.25); // 2.4 s: faded and back
  EXPECT_EQ(hand->position(), start) << "and starts again";
  // At 2.9 s the second round is under way. Only the direction is checked, as the hand is
  // somewhere between the two ends.
  sim.wait(0.5);
  EXPECT_GT(hand->position().x, start.x);
}

// Two lockers whose taps close them; the step goes on when both have been closed.
class TappingTestRoom : public SceneOf<TappingTestRoom, cleaning::CleaningScene> {
public:
  static constexpr const char* kClassName = "TappingTestRoom";
  // The locker picture holds both states side by side, each 310 points wide: open on the left,
  // closed on the right. A tap is recognised by the change from one rectangle to the other.
  static constexpr engine::Rect kOpen{0, 0, 310, 310};
  static constexpr engine::Rect kClosed{310, 0, 310, 310};

  TappingTestRoom() : SceneOf(kit::PanelStyle{}) {}

  bool init() override {
    addSprite("gfx/BGMiniGame1c.png", {512, 384});
    std::vector<engine::Sprite*> lockers;
    std::vector<engine::Ptr<engine::SpriteFrame>> closed;
    for (const float x : {200.0f, 700.0f}) {
      engine::Sprite* locker = engine::Sprite::create("gfx/LokerKiri.png", kOpen);
      locker->setPosition({x, 500});
      addChild(locker);
      lockers.push_back(locker);
      // Filled in step with lockers, so the closed picture at an index belongs to the locker at
      // that index.
      closed.emplace_back(engine::SpriteFrame::create("gfx/LokerKiri.png", kClosed));
    }
    // The 1 picks the second locker as the hint object, which is why the test finds the hand
    // beside that one. The lambda runs when the step ends and counts how often that happens.
    step = {lockers, closed, 1, "sfx/touch", [this] { ++done; }};
    hintHand = addSprite("gfx/TanganPointer.png", {0, 0}, 5);
    hintHand->setVisible(false);
    // Keeps the hint hand within the tests' reach; it is the same sprite, not a second one.
    hand = hintHand;
    addButtonMenu();
    return true;
  }
  void playOpening() override {
    freeze = true;
    afterOpening();
    // The step begins only after afterOpening, so the lockers are ready as soon as the room is.
    beginTapStep(step);
  }
  void touchesBegan(const engine::TouchSet& touches) override {
    // tapStepAt returns true for the tap that completes the step. This count and the callback's
    // own count, done, are kept apart so the test can show that each happens once.
    completed += tapStepAt(touchLocation(touches)) ? 1 : 0;
  }

  cleaning::TapStep step;
  engine::Sprite* hand = nullptr;
  int done = 0;
  int completed = 0;
};

REGISTER_SCENE(TappingTestRoom);

class TapStepTest : public GameTest {
protected:
  void SetUp() override {
    start(TappingTestRoom::kClassName);
    sim.wait(0.1);
  }
  TappingTestRoom* room() const { return dynamic_cast<TappingTestRoom*>(sim.layer()); }
};

TEST_F(TapStepTest, EveryTapShowsAndSoundsButEachThingCountsOnceAndTheStepEndsOnce) {
  TappingTestRoom* r = room();
  auto* first = dynamic_cast<engine::Sprite*>(r->step.objects[0]);
  auto* second = dynamic_cast<engine::Sprite*>(r->step.objects[1]);
  const engine::Node* hand = r->hand;
  EXPECT_EQ(hand->position(), second->position() + Vec2(50, -50)) << "beside the hint object";
  EXPECT_EQ(hand->opacity(), 225);
  int shown = 0;
  // A blinking hand is seen on some of the 30 frames but not on all, whatever point of the blink
  // the count starts from.
  for (int i = 0; i < 30; ++i) {
    sim.frames(1);
    shown += hand->isVisible() ? 1 : 0;
  }
  EXPECT_GT(shown, 0) << "blinking";
  EXPECT_LT(shown, 30) << "blinking";
  sim.trace().clear();
  // Three taps on one locker give three sounds but raise the counter by one, and the step stays
  // open because the other locker is untouched.
  for (int i = 0; i < 3; ++i) {
    sim.tap(first->position());
  }
  EXPECT_EQ(first->textureRect(), TappingTestRoom::kClosed);
  EXPECT_EQ(second->textureRect(), TappingTestRoom::kOpen);
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 3) << "every tap sounds";
  EXPECT_EQ(r->progressCounter(), 1);
  EXPECT_EQ(r->done, 0);
  EXPECT_FALSE(hand->isVisible()) << "a tap sends the hand away";
  sim.tap(second->position());
  EXPECT_EQ(second->textureRect(), TappingTestRoom::kClosed);
  EXPECT_EQ(r->progressCounter(), 2);
  EXPECT_EQ(r->done, 1);
  EXPECT_EQ(r->completed, 1);
  // Both lockers are closed and the step is over, yet taps still sound: 3 + 1 + 2 = 6. Neither
  // done nor completed may move again.
  sim.tap(second->position());
  sim.tap(first->position());
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 6);
  EXPECT_EQ(r->done, 1) << "the step ends once";
  EXPECT_EQ(r->completed, 1);
  // The lockers are 310 wide and centred at x = 200 and 700, so they end at 355 and begin again at
  // 545; 450 lies in the gap.
  sim.tap({450, 500});
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 6) << "a tap beside the things is nothing";
}

} // namespace
