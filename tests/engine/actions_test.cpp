/*
 * Checks the engine's actions by starting them on sprites, stepping a counted number of frames and
 * comparing the nodes' state with values worked out by hand. Starting an action changes nothing by
 * itself: time passes only inside frames(), at 60 frames to the second, so frames(30) is half a
 * second. The easing curves are checked apart from this, by calling the functions directly. Beyond
 * plain motion, the tests pin down what happens when call-backs stop actions, remove nodes or
 * start new actions while a frame is still being worked through.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/engine_test.h"

using namespace engine;

namespace {
// The length of one frame in seconds, for expected values that depend on part of a frame.
constexpr double kFrame = 1.0 / 60.0;

// The sprite hangs below the layer tagged 1 of a scene already shown, because actions of a node
// that is not on screen do not advance. The raw pointers are good while the tree holds the nodes;
// a test that removes `node` has to keep a Ptr to it.
class ActionTest : public EngineTest {
protected:
  ActionTest() {
    scene = showScene();
    node = Sprite::create("gfx/a.png");
    scene->getChildByTag(1)->addChild(node);
  }
  Scene* scene = nullptr;
  Sprite* node = nullptr;
};
} // namespace

TEST(Easing, ValuesAtKnownTimes) {
  struct Case {
    double (*ease)(double);
    double t;
    double expected;
  };
  // The back curves leave 0..1 on the way: backIn dips to -0.0876975 at one half, and backOut
  // mirrors it as 1 + 0.0876975. The four inner times of bounceOut fall one in each of its four
  // arcs, so every branch of the curve is tried.
  const Case cases[] = {
      {easing::backIn, 0.0, 0.0},     {easing::backIn, 0.5, -0.0876975},     {easing::backIn, 1.0, 1.0},
      {easing::backOut, 0.0, 0.0},    {easing::backOut, 0.5, 1.0876975},     {easing::backOut, 1.0, 1.0},
      {easing::bounceOut, 0.0, 0.0},  {easing::bounceOut, 0.25, 0.47265625}, {easing::bounceOut, 0.5, 0.765625},
      {easing::bounceOut, 0.8, 0.94}, {easing::bounceOut, 0.95, 0.9845313},  {easing::bounceOut, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.ease(c.t), c.expected, 1e-5) << "t=" << c.t;
  }
}

// Each move adds its own change to the position instead of writing an absolute one. Halfway that
// gives 100 + 30 and 100 + 15; the jump of 1000 made from outside then survives, and x ends at
// 1130 + 30 = 1160.
TEST_F(ActionTest, MovesStackAndKeepOutsideOffsets) {
  node->setPosition(100, 100);
  node->runAction(MoveBy::create(1.0f, {60, 0}));
  node->runAction(MoveBy::create(1.0f, {0, 30}));
  frames(30);
  EXPECT_NEAR(node->positionX(), 130, 0.01);
  EXPECT_NEAR(node->positionY(), 115, 0.01);
  node->setPosition(node->positionX() + 1000, node->positionY()); // the scene's own code moves it
  frames(30);
  EXPECT_NEAR(node->positionX(), 1160, 0.01);
  EXPECT_NEAR(node->positionY(), 130, 0.01);
}

// MoveTo works out its change of (100, 0) at the start and then adds it like a MoveBy. If it wrote
// its target each frame, the 50 gained in y by the other move would be lost.
TEST_F(ActionTest, MoveToFixesItsChangeWhenItStarts) {
  node->setPosition(0, 0);
  node->runAction(MoveTo::create(1.0f, {100, 0}));
  node->runAction(MoveBy::create(1.0f, {0, 50}));
  frames(60);
  EXPECT_NEAR(node->positionX(), 100, 0.01);
  EXPECT_NEAR(node->positionY(), 50, 0.01);
}

TEST_F(ActionTest, JumpByFollowsTheArc) {
  node->setPosition(0, 0);
  // Two hops in one second: at a quarter second the first is half done, and its height is 40 * 4 *
  // 0.5 * (1 - 0.5) = 40, while x has gone evenly to 25.
  node->runAction(JumpBy::create(1.0f, {100, 0}, 40, 2));
  frames(15); // t = 0.25: f = 0.5, top of the first hop
  EXPECT_NEAR(node->positionX(), 25, 0.01);
  EXPECT_NEAR(node->positionY(), 40, 0.01);
  frames(45);
  EXPECT_NEAR(node->positionX(), 100, 0.01);
  EXPECT_NEAR(node->positionY(), 0, 0.01);
}

// Half a second is 30 frames and the further quarter 15 more, so the calls belong to frames 30 and
// 45 exactly; a call put off to the next frame would show as 31.
TEST_F(ActionTest, CallBackInASequenceFiresInTheFrameItsMomentIsReached) {
  std::vector<std::uint64_t> firedAt;
  node->runAction(Sequence::create(
      {DelayTime::create(0.5f), CallFunc::create([&] { firedAt.push_back(director().frameCount()); }),
       DelayTime::create(0.25f), CallFunc::create([&] { firedAt.push_back(director().frameCount()); })}));
  frames(60);
  EXPECT_EQ(firedAt, (std::vector<std::uint64_t>{30, 45}));
}

TEST_F(ActionTest, TimeLeftInAFramePassesToTheNextPart) {
  // 0.01 s of move, then 1 s of move: after one frame (0.0167 s) the second has run 0.0067 s.
  node->setPosition(0, 0);
  node->runAction(Sequence::create({MoveBy::create(0.01f, {10, 0}), MoveBy::create(1.0f, {0, 600})}));
  frames(1);
  EXPECT_NEAR(node->positionX(), 10, 0.01);
  // The remainder is about 0.00667 s, which at 600 a second makes 4; if the rest of the frame were
  // dropped, y would still be 0.
  EXPECT_NEAR(node->positionY(), (kFrame - 0.01) * 600, 0.05);
}

TEST_F(ActionTest, InstantAndZeroLengthActionsCompleteInTheirFirstFrame) {
  int calls = 0;
  node->setVisible(false);
  node->runAction(Sequence::create({Show::create(), Place::create({5, 6}), CallFunc::create([&] { ++calls; })}));
  node->runAction(MoveBy::create(0, {7, 0}));
  EXPECT_EQ(calls, 0) << "nothing fires before a frame";
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(node->isVisible());
  // Place sets x to 5 and the zero-length move adds 7. This relies on actions running in the order
  // they were started: the other way round, Place would overwrite the 7.
  EXPECT_NEAR(node->positionX(), 12, 0.01);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, StoppedActionsNeverFireTheirPendingCallBacks) {
  int calls = 0;
  node->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++calls; })}));
  // Five frames are about 0.083 s, so the delay of 0.2 s is still running when the stop comes.
  frames(5);
  node->stopAllActions();
  frames(60);
  EXPECT_EQ(calls, 0);
}

// A scene leaving stops the actions of its whole layer: the layer's, its children's and theirs.
TEST_F(ActionTest, StoppingATreeStopsEveryNodeBelowAndNoneBeside) {
  Node* layer = scene->getChildByTag(1);
  Sprite* child = Sprite::create("gfx/b.png");
  node->addChild(child);
  Sprite* beside = Sprite::create("gfx/b.png");
  // This one is a child of the scene itself, next to the layer and not below it, so the stop must
  // pass it by.
  scene->addChild(beside, 1);
  std::vector<std::string> fired;
  auto later = [&fired](const char* who) {
    return Sequence::create({DelayTime::create(0.2f), CallFunc::create([&fired, who] { fired.emplace_back(who); })});
  };
  layer->runAction(later("layer"));
  node->runAction(later("child"));
  // A second action on the same node shows that the stop takes all of a node's actions and not
  // just the first.
  node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
  child->runAction(later("grandchild"));
  beside->runAction(later("beside"));
  frames(5);
  layer->stopAllActionsInTree();
  for (const Node* n : {layer, static_cast<Node*>(node), static_cast<Node*>(child)}) {
    EXPECT_EQ(n->numberOfRunningActions(), 0);
  }
  frames(60);
  EXPECT_EQ(fired, std::vector<std::string>{"beside"}) << "only the node outside the tree went on";
}

// Stopping an action releases what its call-backs hold; here that takes a node of the tree out of
// it and puts it where it would run on. It was part of the tree when the stop began, so it stops.
TEST_F(ActionTest, StoppingATreeStopsANodeThatLeavesTheTreeMeanwhile) {
  Node* layer = scene->getChildByTag(1);
  Sprite* mover = Sprite::create("gfx/b.png");
  layer->addChild(mover);
  struct MoveOutWhenReleased {
    MoveOutWhenReleased(Node* node, Node* to) : mover(node), elsewhere(to) {}
    MoveOutWhenReleased(const MoveOutWhenReleased&) = delete;
    MoveOutWhenReleased& operator=(const MoveOutWhenReleased&) = delete;
    Node* mover;
    Node* elsewhere;
    ~MoveOutWhenReleased() {
      // Taking the node out drops the tree's hold on it, so without this reference it could be
      // destroyed before it is added elsewhere.
      const Ptr<Node> keep(mover);
      mover->removeFromParent(false);
      elsewhere->addChild(mover);
    }
  };
  auto guard = std::make_shared<MoveOutWhenReleased>(mover, scene);
  node->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([guard] {})}));
  // The call-back's copy is now the last owner, so the destructor runs when the stop releases the
  // action. With this reference kept, nothing would move until the test's end.
  guard.reset();
  int calls = 0;
  mover->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&calls] { ++calls; })}));
  frames(2);
  layer->stopAllActionsInTree();
  ASSERT_EQ(mover->parent(), scene) << "the released call-back moved it out";
  frames(60);
  EXPECT_EQ(calls, 0);
}

// Both call-backs are instant and due in the same frame, so the sequence has to notice between its
// parts that it was stopped, not just at the next frame.
TEST_F(ActionTest, ACallBackMayStopItsOwnSequence) {
  int after = 0;
  node->runAction(
      Sequence::create({CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
  frames(3);
  EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, ACallBackMayRemoveItsOwnNode) {
  // Removal ends the tree's hold on the node; this reference keeps it alive for the checks below.
  Ptr<Node> watch(node);
  int after = 0;
  node->runAction(
      Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
  // The endless turn is still running when the sequence removes the node, so the removal has to
  // end an action other than the one being stepped.
  node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
  frames(10);
  EXPECT_EQ(watch->parent(), nullptr);
  EXPECT_EQ(watch->numberOfRunningActions(), 0) << "removal stops the node's actions";
  EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, ACallBackMayStartActionsAndRemoveOtherNodes) {
  Sprite* other = Sprite::create("gfx/b.png");
  scene->getChildByTag(1)->addChild(other);
  other->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
  // The call comes at frame 3, in the middle of stepping actions, and changes both which nodes
  // have actions and how many this node has. The new move needs 6 more frames, so 20 leave it
  // ample time to finish.
  node->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
                                      other->removeFromParent();
                                      node->runAction(MoveBy::create(0.1f, {50, 0}));
                                    })}));
  node->setPosition(0, 0);
  frames(20);
  EXPECT_NEAR(node->positionX(), 50, 0.01);
}

TEST_F(ActionTest, RepeatForeverCarriesOverTheTimeLeft) {
  int count = 0;
  // 0.025 s cycles: 2.4 per frame of 1/60 s; 60 frames hold exactly 40 cycles.
  node->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(0.025f), CallFunc::create([&] { ++count; })})));
  frames(60);
  // A cycle lasts one and a half frames. If the time left at its end were thrown away, each cycle
  // would take two whole frames and the count would be 30.
  EXPECT_EQ(count, 40);
}

TEST_F(ActionTest, RepeatRunsItsActionNTimes) {
  int count = 0;
  node->setPosition(0, 0);
  // Three rounds take 0.3 s of the full second, so a fourth would have time to show. Each round
  // moves on from where the last one ended: 10, 20, 30.
  node->runAction(
      Repeat::create(Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++count; })}), 3));
  frames(60);
  EXPECT_EQ(count, 3);
  EXPECT_NEAR(node->positionX(), 30, 0.01);
}

TEST_F(ActionTest, SpawnRunsTogetherForTheLongest) {
  node->setPosition(0, 0);
  node->runAction(Spawn::create({MoveBy::create(0.5f, {50, 0}), ScaleTo::create(1.0f, 2.0f)}));
  frames(30);
  EXPECT_NEAR(node->positionX(), 50, 0.01);
  // The move is over by now, but the scaling from 1 to 2 is only halfway, so the spawn must go on
  // until its longest part ends.
  EXPECT_NEAR(node->scale(), 1.5, 0.01);
  frames(30);
  EXPECT_NEAR(node->scale(), 2.0, 0.001);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, RotateToTakesTheShorterWayRound) {
  struct Case {
    float from, to, halfway;
  };
  // The change is brought to at most half a turn: 10 to 350 is +340, taken as -20, so halfway is
  // 0. The end must still read as the angle asked for, 350, and not the equal -10.
  for (const Case c : {Case{10, 350, 0}, Case{350, 10, 360}, Case{0, 180, 90}, Case{-170, 170, -180}}) {
    node->stopAllActions();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1.0f, c.to));
    frames(30);
    EXPECT_NEAR(node->rotation(), c.halfway, 0.01) << c.from << " -> " << c.to;
    frames(30);
    EXPECT_NEAR(node->rotation(), c.to, 0.01);
  }
}

TEST_F(ActionTest, BlinkEndsAsItBegan) {
  for (const bool start : {true, false}) {
    node->setVisible(start);
    int changes = 0;
    bool last = start;
    // Ten changes in 60 frames come about six frames apart, so looking once a frame misses none.
    // Starting hidden as well shows that the end state is the one found at the start and not
    // simply visible.
    node->runAction(Blink::create(1.0f, 5));
    for (int i = 0; i < 60; ++i) {
      frames(1);
      changes += node->isVisible() != last ? 1 : 0;
      last = node->isVisible();
    }
    EXPECT_EQ(node->isVisible(), start);
    EXPECT_EQ(changes, 10) << "five blinks: off and on five times";
  }
}

TEST_F(ActionTest, FadesAndTintsFixTheirStartWhenTheyStart) {
  node->setOpacity(100);
  node->runAction(FadeIn::create(1.0f));
  frames(30);
  // The fade sets out from the node's own 100, not from 0: 100 + 155 / 2 = 177.5, and the
  // tolerance of 1 allows for rounding to a whole opacity.
  EXPECT_NEAR(node->opacity(), 178, 1);
  frames(30);
  EXPECT_EQ(node->opacity(), 255);
  node->runAction(Sequence::create({FadeTo::create(0.5f, 0), TintTo::create(0.5f, 255, 0, 0)}));
  frames(60);
  EXPECT_EQ(node->opacity(), 0);
  EXPECT_EQ(node->color(), (Color3B{255, 0, 0}));
}

TEST_F(ActionTest, EasedScaleOvershootsAndLands) {
  node->setScale(0);
  node->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    // The scale goes from 0 to 1, so it equals the eased value itself. An uneased action would
    // never pass 1; the peak is gathered frame by frame because the overshoot is gone by the end.
    peak = std::max(peak, node->scale());
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_FLOAT_EQ(node->scale(), 1.0f);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndKeepsTheLast) {
  std::vector<SpriteFrame*> frameList;
  frameList.reserve(4);
  for (int i = 0; i < 4; ++i) {
    // The pictures lie side by side in the sheet, 50 wide, so the left edge of the texture
    // rectangle tells which one is showing.
    frameList.push_back(SpriteFrame::create("gfx/sheet.png", Rect(static_cast<float>(i) * 50, 0, 50, 100)));
  }
  node->setOpacity(128);
  node->runAction(Animate::create(Animation::create(frameList, 0.1f)));
  std::vector<float> seen;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    // Only changes are noted. The animation takes 0.4 s, or 24 frames, and the last 6 would add a
    // fifth entry if it went back to an earlier picture.
    if (seen.empty() || seen.back() != node->textureRect().minX()) {
      seen.push_back(node->textureRect().minX());
    }
  }
  EXPECT_EQ(seen, (std::vector<float>{0, 50, 100, 150}));
  EXPECT_EQ(node->opacity(), 128) << "changing frames keeps the opacity";
  EXPECT_EQ(node->contentSize(), (Size{50, 100}));
}

TEST_F(ActionTest, StopByTagStopsOnlyThatAction) {
  node->setPosition(0, 0);
  Action* move = node->runAction(RepeatForever::create(MoveBy::create(1.0f, {60, 0})));
  move->setTag(7);
  node->runAction(RepeatForever::create(RotateBy::create(1.0f, 60)));
  frames(10);
  EXPECT_EQ(node->getActionByTag(7), move);
  node->stopActionByTag(7);
  frames(10);
  // Ten frames at 60 a second move the node by 10, where the stop holds it; the turn goes on
  // through all 20 frames and reaches 20.
  EXPECT_NEAR(node->positionX(), 10, 0.01);
  EXPECT_NEAR(node->rotation(), 20, 0.01);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionTest, ActionsOfANodeNotOnScreenWait) {
  // With no parent to hold the sprite, the test has to own it. The first 30 frames are as long as
  // the whole move, so any time counted off screen would show in x.
  Ptr<Sprite> loose(Sprite::create("gfx/b.png"));
  loose->setPosition(0, 0);
  loose->runAction(MoveBy::create(0.5f, {100, 0}));
  frames(30);
  EXPECT_EQ(loose->positionX(), 0);
  scene->getChildByTag(1)->addChild(loose.get());
  frames(30);
  EXPECT_NEAR(loose->positionX(), 100, 0.01);
}

TEST_F(ActionTest, OneActionStartedOnTwoNodesRunsACopyOnTheSecond) {
  Sprite* other = Sprite::create("gfx/b.png");
  scene->getChildByTag(1)->addChild(other);
  node->setPosition(0, 0);
  other->setPosition(0, 0);
  FiniteTimeAction* move = MoveBy::create(0.5f, {100, 0});
  node->runAction(move);
  // The same object is given to a second node while it is in use by the first. Both must cover the
  // full 100, so neither may disturb the other's target or progress.
  other->runAction(move);
  frames(30);
  EXPECT_NEAR(node->positionX(), 100, 0.01);
  EXPECT_NEAR(other->positionX(), 100, 0.01);
}
