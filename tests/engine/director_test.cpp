/*
 * Drives the engine with touches, key presses and stepped frames, and checks what reaches buttons,
 * layers and scenes. MenuTest puts a button in a menu on a layer that logs its input, so an entry
 * in the log means that the menu left that touch alone, while presses counts the button's
 * call-backs. The FadeTest cases run scenes of their own and step the director with frames(),
 * because a scene change that is asked for takes effect at the next frame and not at the call. The
 * last cases check bounding boxes and drawing order on a plain layer.
 */
#include <functional>
#include <string>
#include <vector>

#include "support/engine_test.h"

using namespace engine;

namespace {

// A layer that writes down what reaches its own handlers.
class ListeningLayer : public Layer {
public:
  static ListeningLayer* create() {
    auto* layer = new ListeningLayer();
    // No test deletes the layer: autorelease takes over the reference that new gave, and the scene
    // the layer is added to keeps it alive.
    layer->autorelease();
    return layer;
  }
  // The touch handlers write one entry a call, phase first, so a test can compare a whole gesture,
  // in order, with a list of strings.
  void touchesBegan(const TouchSet& t) override { log.push_back("began " + where(t)); }
  void touchesMoved(const TouchSet& t) override { log.push_back("moved " + where(t)); }
  void touchesEnded(const TouchSet& t) override { log.push_back("ended " + where(t)); }
  void keyBackClicked() override { log.push_back("back"); }
  // The reading itself is left out of the log: the test that sends one asks only whether it
  // arrived.
  void didAccelerate(const Acceleration& /*a*/) override { log.push_back("tilt"); }
  std::vector<std::string> log;

private:
  // Writes the first touch of the set alone, so the set must hold at least one. The casts cut off
  // any fraction: 10.7 is written as 10.
  static std::string where(const TouchSet& t) {
    return std::to_string(static_cast<int>(t.front()->location.x)) + "," +
           std::to_string(static_cast<int>(t.front()->location.y));
  }
};

// The name lets a test recognise the running scene, or a scene in the trace, without keeping a
// pointer to it. With no layer given, the scene stays empty.
Scene* namedScene(const std::string& name, Layer* layer = nullptr) {
  Scene* scene = Scene::create();
  scene->setName(name);
  if (layer != nullptr) {
    scene->addChild(layer, 0, 1);
  }
  return scene;
}

// GoogleTest builds this fixture anew for each test, so presses starts at 0 and the log empty
// every time.
class MenuTest : public EngineTest {
protected:
  MenuTest() {
    layer = ListeningLayer::create();
    // Back presses go to layers that asked for them; without this line the back key test would
    // find an empty log.
    layer->setKeypadEnabled(true);
    showScene(layer);
    // "gfx/a.png" is 100 x 50: the button spans (150..250, 175..225).
    button = ImageButton::create("gfx/a.png", "gfx/b.png", "gfx/sheet.png", [this](Node*) { ++presses; });
    button->setPosition(200, 200);
    menu = Menu::create({button});
    layer->addChild(menu, 1);
  }
  ListeningLayer* layer = nullptr;
  ImageButton* button = nullptr;
  Menu* menu = nullptr;
  int presses = 0;
};
} // namespace

// The touch begins and ends inside the button's box, so it counts as one press. Because the menu
// took it at its beginning, the move and the end go to the menu as well, and the layer's log stays
// empty.
TEST_F(MenuTest, AMenuTakesATouchThatBeginsOnItsButton) {
  touch(TouchPhase::Began, 240, 220);
  EXPECT_EQ(button->pictureName(), "gfx/b.png") << "pressed picture while the finger is on it";
  touch(TouchPhase::Moved, 245, 221);
  touch(TouchPhase::Ended, 245, 221);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(button->pictureName(), "gfx/a.png");
  EXPECT_TRUE(layer->log.empty()) << "the layer never hears of the menu's touch";
}

// The menu keeps the touch after the finger has slid to (400, 400), outside the box: the button
// shows its normal picture again, the end fires nothing, and the layer hears none of the three
// phases.
TEST_F(MenuTest, TheButtonFiresOnlyWhenTheTouchEndsOverIt) {
  touch(TouchPhase::Began, 200, 200);
  touch(TouchPhase::Moved, 400, 400);
  EXPECT_EQ(button->pictureName(), "gfx/a.png");
  touch(TouchPhase::Ended, 400, 400);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(layer->log.empty());
}

// The two points are the lower-left and upper-right corners of the box. A hit test that left out
// either pair of edges would give fewer than 2 presses.
TEST_F(MenuTest, EdgesOfTheButtonCount) {
  for (const Vec2 p : {Vec2{150, 175}, Vec2{250, 225}}) {
    touch(TouchPhase::Began, p.x, p.y);
    touch(TouchPhase::Ended, p.x, p.y);
  }
  EXPECT_EQ(presses, 2);
}

// Three gestures that the menu must leave alone: one off the button, one on the disabled button
// and one on the button of a hidden menu. Each gives the layer a began and an ended, six entries
// in all.
TEST_F(MenuTest, TouchesElsewhereAndOnDisabledOrHiddenButtonsReachTheLayer) {
  touch(TouchPhase::Began, 600, 600);
  touch(TouchPhase::Ended, 600, 600);
  button->setEnabled(false);
  EXPECT_EQ(button->pictureName(), "gfx/sheet.png") << "a disabled button shows its disabled picture";
  touch(TouchPhase::Began, 200, 200);
  touch(TouchPhase::Ended, 200, 200);
  // Enabled again before the menu is hidden, so that the hiding alone keeps the third gesture from
  // the button.
  button->setEnabled(true);
  menu->setVisible(false);
  touch(TouchPhase::Began, 200, 200);
  touch(TouchPhase::Ended, 200, 200);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(layer->log, (std::vector<std::string>{"began 600,600", "ended 600,600", "began 200,200", "ended 200,200",
                                                  "began 200,200", "ended 200,200"}));
}

// Each change falls between the beginning and the end of a touch, when the button is already
// pressed. The end must then neither fire nor leave the pressed picture showing.
TEST_F(MenuTest, AButtonHiddenOrRemovedUnderTheFingerDoesNotFire) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the menu hidden", [this] { menu->setVisible(false); }},
      {"the menu's layer hidden", [this] { layer->setVisible(false); }},
      {"the button hidden", [this] { button->setVisible(false); }},
      {"the menu removed", [this] { menu->removeFromParent(false); }},
  };
  for (const auto& [what, change] : changes) {
    touch(TouchPhase::Began, 200, 200);
    change();
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_EQ(presses, 0) << what;
    EXPECT_EQ(button->pictureName(), "gfx/a.png") << what;
    // All of it is put back, whichever change was made. Otherwise a later round would start with a
    // button that cannot be pressed, and would pass without testing its own change.
    menu->setVisible(true);
    layer->setVisible(true);
    button->setVisible(true);
    // After the removal the menu has no parent and must be added again; in the other rounds it is
    // still on the layer.
    if (menu->parent() == nullptr) {
      layer->addChild(menu, 1);
    }
  }
  // A plain press at the end shows that no round left the menu still following a finger that has
  // lifted.
  touch(TouchPhase::Began, 200, 200);
  touch(TouchPhase::Ended, 200, 200);
  EXPECT_EQ(presses, 1) << "the menu takes touches again";
}

TEST_F(MenuTest, AToggleSwitchesBeforeItsCallBackRuns) {
  // Tells the outcomes apart: -1 means the call-back did not run, 0 that it ran before the switch,
  // 1 that it ran after it.
  int seen = -1;
  // Declared ahead of the assignment because the call-back captures this variable by reference. It
  // reads it when the toggle is pressed, by which time create has returned.
  ToggleButton* toggle = nullptr;
  toggle = ToggleButton::create(
      {ImageButton::create("gfx/b.png", "gfx/b.png", nullptr), ImageButton::create("gfx/a.png", "gfx/a.png", nullptr)},
      [&](Node*) { seen = toggle->selectedIndex(); });
  toggle->setPosition(600, 600);
  menu->addItem(toggle);
  touch(TouchPhase::Began, 600, 600);
  touch(TouchPhase::Ended, 600, 600);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(toggle->pictureName(), "gfx/a.png");
}

// At scale 0 the box is a single point at (200, 200), so (240, 220) misses it. At scale 2 it spans
// 100..300 by 150..250 and holds (290, 245), which lies outside the unscaled box that ends at
// (250, 225).
TEST_F(MenuTest, ScaledButtonsAreHitByTheirScaledBox) {
  button->setScale(0);
  touch(TouchPhase::Began, 240, 220);
  touch(TouchPhase::Ended, 240, 220);
  EXPECT_EQ(presses, 0);
  button->setScale(2); // 200 x 100 around (200, 200)
  touch(TouchPhase::Began, 290, 245);
  touch(TouchPhase::Ended, 290, 245);
  EXPECT_EQ(presses, 1);
}

// A button popping in later waits at scale 0: its empty box still holds its own centre, where a
// finger on it must not press what nobody sees. Shrunk by its menu or the layer above, the same.
TEST_F(MenuTest, AButtonShrunkToNothingNeverFiresEvenAtItsCentre) {
  const std::vector<std::pair<const char*, Node*>> shrunk = {{"the button", button}, {"its menu", menu}};
  for (const auto& [what, node] : shrunk) {
    node->setScale(0);
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_EQ(presses, 0) << what << " at scale 0";
    // Back to full size before the next round, so that one node at a time is the cause of the
    // missing press.
    node->setScale(1);
  }
  // The height stays here and the width alone is 0. A check that asked for both sides to be 0
  // would let this press through.
  button->setScaleX(0);
  touch(TouchPhase::Began, 200, 200);
  touch(TouchPhase::Ended, 200, 200);
  EXPECT_EQ(presses, 0) << "a button of no width";
  button->setScaleX(1);
  // Three gestures so far, each with a began and an ended: 3 x 2 = 6.
  EXPECT_EQ(layer->log.size(), 6U) << "the touches are the layer's";
  touch(TouchPhase::Began, 200, 200);
  touch(TouchPhase::Ended, 200, 200);
  EXPECT_EQ(presses, 1) << "grown again, it fires";
}

TEST_F(MenuTest, TheBackKeyReachesLayersThatEnabledIt) {
  director().dispatchBackKey();
  EXPECT_EQ(layer->log, std::vector<std::string>{"back"});
  // Takes effect at once, with no frame in between: the next back press adds nothing to the log.
  layer->setKeypadEnabled(false);
  director().dispatchBackKey();
  EXPECT_EQ(layer->log.size(), 1U);
}

// Cancelling ends every touch on the screen where it last was: the button lets go without firing,
// the layer hears its touch end (its touchesCancelled defaults to touchesEnded), and later touches
// begin afresh.
TEST_F(MenuTest, CancellingTouchesLetsGoOfButtonsAndEndsTheLayersTouches) {
  touch(TouchPhase::Began, 200, 200);
  director().cancelTouches();
  EXPECT_EQ(button->pictureName(), "gfx/a.png");
  // The finger lifts after its touch was cancelled. This end must reach neither the button nor the
  // layer, so the log compared below holds no entry for it.
  touch(TouchPhase::Ended, 200, 200);
  EXPECT_EQ(presses, 0);
  touch(TouchPhase::Began, 600, 300);
  touch(TouchPhase::Moved, 610, 320);
  director().cancelTouches();
  // The layer has already heard its end at (610, 320), the last place known when the touches were
  // cancelled, so this lift at (620, 330) adds no second one.
  touch(TouchPhase::Ended, 620, 330);
  EXPECT_EQ(layer->log, (std::vector<std::string>{"began 600,300", "moved 610,320", "ended 610,320"}));
  director().cancelTouches();
  EXPECT_EQ(layer->log.size(), 3U) << "nothing is left to cancel";
  touch(TouchPhase::Began, 200, 200);
  touch(TouchPhase::Ended, 200, 200);
  EXPECT_EQ(presses, 1);
}

class FadeTest : public EngineTest {};

TEST_F(FadeTest, TheNewSceneEntersWhenTheFadeStartsAndTheOldLeavesAtItsEnd) {
  auto* first = ListeningLayer::create();
  first->setTouchEnabled(true);
  // The test holds both scenes in a Ptr, so that it can still ask them whether they run after the
  // director has let go of them.
  Ptr<Scene> a(namedScene("A", first));
  director().runWithScene(a.get());
  frames(1);

  auto* second = ListeningLayer::create();
  second->setTouchEnabled(true);
  Sprite* sprite = Sprite::create("gfx/b.png");
  sprite->setPosition(0, 0);
  second->addChild(sprite);
  sprite->runAction(MoveBy::create(1.0f, {60, 0}));
  Ptr<Scene> b(namedScene("B", second));
  director().replaceScene(b.get(), 0.2f);
  // The call has only recorded the wish so far: A runs on as before until the next frame.
  EXPECT_EQ(a->isRunning(), true);
  // A frame is 1/60 s and the sprite moves 60 units a second, so a position of 1 shows that B's
  // actions ran in the very frame in which the fade began.
  frames(1);
  EXPECT_TRUE(director().isInTransition());
  EXPECT_TRUE(b->isRunning());
  EXPECT_NEAR(sprite->positionX(), 1, 0.01) << "the new scene's actions run from the fade's start";
  EXPECT_TRUE(a->isRunning()) << "the old scene is still on screen, darkening";

  touch(TouchPhase::Began, 10, 10);
  touch(TouchPhase::Ended, 10, 10);
  director().dispatchBackKey();
  EXPECT_TRUE(first->log.empty());
  EXPECT_TRUE(second->log.empty()) << "nothing is delivered during a fade";

  // The fade of 0.2 s lasts 12 frames. One has passed, and these 11 complete it.
  frames(11);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_FALSE(a->isRunning());
  EXPECT_EQ(director().runningScene(), b.get());
  touch(TouchPhase::Began, 10, 10);
  EXPECT_EQ(second->log, std::vector<std::string>{"began 10,10"});
}

// A change asked between two frames (a host may deliver several inputs before the next frame)
// takes effect at the next one: until then nothing more reaches the scene that asked, or one back
// press could ask for two changes.
TEST_F(FadeTest, NothingReachesAnySceneBetweenAChangeAskedAndItsFade) {
  auto* first = ListeningLayer::create();
  first->setTouchEnabled(true);
  first->setKeypadEnabled(true);
  first->setAccelerometerEnabled(true);
  Ptr<Scene> a(namedScene("A", first));
  director().runWithScene(a.get());
  frames(1);
  // A fade of 0 is a plain replacement, which has the same gap between the request and the next
  // frame as a faded one.
  for (const float fade : {0.0f, 0.2f}) {
    auto* second = ListeningLayer::create();
    second->setTouchEnabled(true);
    second->setKeypadEnabled(true);
    director().replaceScene(namedScene("B", second), fade);
    // No frame is stepped before the inputs below have all been sent, so they fall between the
    // request and the change.
    director().dispatchBackKey();
    touch(TouchPhase::Began, 10, 10);
    touch(TouchPhase::Ended, 10, 10);
    director().dispatchAcceleration({0.5, 0, -1, 0});
    EXPECT_TRUE(first->log.empty()) << "fade " << fade;
    EXPECT_TRUE(second->log.empty()) << "fade " << fade;
    // 20 frames outlast the longer fade, 12 frames, after which the new scene must hear the back
    // key.
    frames(20);
    director().dispatchBackKey();
    EXPECT_EQ(second->log, std::vector<std::string>{"back"}) << "fade " << fade;
  }
}

TEST_F(FadeTest, TheFadeGoesThroughBlack) {
  director().runWithScene(namedScene("A", Layer::create()));
  frames(1);
  director().replaceScene(namedScene("B", Layer::create()), 1.0f);
  std::vector<int> black;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    DrawList list;
    director().buildDrawList(list);
    const auto& v = list.vertices();
    // The layers are empty and the fade is drawn last, so the alpha of the last vertex tells how
    // dark the screen is. A list with no vertices counts as no darkness.
    black.push_back(v.empty() ? 0 : v.back().a);
  }
  // black[14] is read after 15 of the 60 frames, halfway through the darkening from 0 to 255,
  // which makes about 128. black[44], after 45 frames, is halfway down again, and the peak lies
  // between them.
  EXPECT_NEAR(black[14], 128, 10);
  EXPECT_GE(*std::max_element(black.begin(), black.end()), 250);
  EXPECT_NEAR(black[44], 128, 10);
}

TEST_F(FadeTest, AReplaceAskedDuringAFadeNeverLeavesTwoOutgoingScenes) {
  Ptr<Scene> a(namedScene("A", Layer::create()));
  Ptr<Scene> b(namedScene("B", Layer::create()));
  Ptr<Scene> c(namedScene("C", Layer::create()));
  director().runWithScene(a.get());
  frames(1);
  director().replaceScene(b.get(), 0.5f);
  frames(5);
  // Asked after 5 of the 30 frames of the first fade, when A is still going out. A must leave at
  // once, so that B can become the one outgoing scene.
  director().replaceScene(c.get(), 0.5f);
  frames(1);
  EXPECT_FALSE(a->isRunning());
  EXPECT_TRUE(b->isRunning()) << "B fades out";
  EXPECT_TRUE(c->isRunning());
  frames(40);
  EXPECT_FALSE(b->isRunning());
  EXPECT_EQ(director().runningScene(), c.get());
  // A replacement takes the place of the top scene instead of adding to the stack, so two of them
  // still leave a depth of 1.
  EXPECT_EQ(director().stackDepth(), 1U);
  EXPECT_EQ(a->referenceCount(), 1) << "only this test holds A now";
  EXPECT_EQ(b->referenceCount(), 1);
}

TEST_F(FadeTest, APushedOverScenePausesAndResumesOnPop) {
  auto* below = Layer::create();
  Sprite* sprite = Sprite::create("gfx/b.png");
  sprite->setPosition(0, 0);
  below->addChild(sprite);
  sprite->runAction(MoveBy::create(1.0f, {60, 0}));
  int ticks = 0;
  // With an interval of 0 the call-back runs once a frame, so ticks counts the frames in which the
  // layer was live: 10 before the push, none in the 30 under the other scene, 10 after the pop.
  // The sprite moves 1 a frame and must agree.
  below->schedule([&](float) { ++ticks; }, 0, "tick");
  director().runWithScene(namedScene("Below", below));
  frames(10);
  director().pushScene(namedScene("Above", Layer::create()));
  frames(30);
  EXPECT_NEAR(sprite->positionX(), 10, 0.01);
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(director().runningScene()->name(), "Above");
  director().popScene();
  frames(10);
  EXPECT_EQ(director().runningScene()->name(), "Below");
  EXPECT_NEAR(sprite->positionX(), 20, 0.01);
  EXPECT_EQ(ticks, 20);
}

TEST_F(FadeTest, AButtonHeldWhenASceneIsPushedOverItWorksAgainAfterThePop) {
  auto* below = Layer::create();
  int presses = 0;
  auto* button = ImageButton::create("gfx/a.png", "gfx/b.png", [&](Node*) { ++presses; });
  button->setPosition(200, 200);
  below->addChild(Menu::create({button}), 1);
  director().runWithScene(namedScene("Below", below));
  frames(1);
  touch(TouchPhase::Began, 200, 200, 5);                            // one finger rests on the button...
  director().pushScene(namedScene("Above", Layer::create()), 0.2f); // ...while another opens a scene
  frames(30);
  // The 12 frames of the fade are over and the scene above is running, so the menu below cannot
  // count on this lift to release finger 5. If it went on waiting for it, finger 1 could not press
  // the button after the pop.
  touch(TouchPhase::Ended, 200, 200, 5); // that finger lifts over the scene above
  EXPECT_EQ(presses, 0);
  director().popScene();
  frames(1);
  EXPECT_EQ(button->pictureName(), "gfx/a.png") << "the button is no longer shown pressed";
  touch(TouchPhase::Began, 200, 200, 1);
  touch(TouchPhase::Ended, 200, 200, 1);
  EXPECT_EQ(presses, 1) << "the menu follows new touches again";
}

TEST_F(FadeTest, AFadedPushGoesThroughBlackAndKeepsTheSceneBelowForThePop) {
  auto* below = Layer::create();
  Sprite* sprite = Sprite::create("gfx/b.png");
  below->addChild(sprite);
  sprite->runAction(MoveBy::create(1.0f, {60, 0}));
  Ptr<Scene> belowScene(namedScene("Below", below));
  director().runWithScene(belowScene.get());
  frames(10);
  director().pushScene(namedScene("Above", Layer::create()), 0.2f);
  // 3 of the fade's 12 frames fall in its first half, while the picture is still darkening and
  // before the new scene comes into view. The pushed scene already counts as the running one.
  frames(3);
  DrawList list;
  director().buildDrawList(list);
  ASSERT_FALSE(list.vertices().empty());
  EXPECT_GT(list.vertices().back().a, 0) << "darkening over the scene below";
  EXPECT_EQ(director().runningScene()->name(), "Above");
  frames(30);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_NEAR(sprite->positionX(), 10, 0.01) << "the scene below is paused from the start of the fade";
  // The Ptr in this test is one reference, so a count above 1 means that the scene is held
  // elsewhere too, ready for the pop.
  EXPECT_GT(belowScene->referenceCount(), 1) << "and kept alive";
  director().popScene();
  frames(10);
  EXPECT_EQ(director().runningScene()->name(), "Below");
  EXPECT_NEAR(sprite->positionX(), 20, 0.01);
}

TEST_F(FadeTest, TheTraceRecordsEveryChangeAskedFor) {
  director().runWithScene(namedScene("A", Layer::create()));
  director().replaceScene(namedScene("B", Layer::create()), 0.2f);
  frames(20);
  director().pushScene(namedScene("C", Layer::create()));
  frames(1);
  director().popScene();
  frames(1);
  std::vector<std::string> lines;
  for (const auto& e : trace.events()) {
    if (e.kind == "scene") {
      // Cuts off what the event's JSON holds before its action, which keeps it out of the
      // comparison. An event with no action would make substr throw.
      lines.push_back(e.json().substr(e.json().find("\"action\"")));
    }
  }
  // The scene started with runWithScene has no line here. A fade is written when one was asked
  // for, and a pop names the scene it goes back to.
  EXPECT_EQ(lines, (std::vector<std::string>{R"("action":"replace","to":"B","fade":0.2})",
                                             R"("action":"push","to":"C"})", R"("action":"pop","to":"B"})"}));
}

TEST_F(FadeTest, StoppingTheAnimationStopsTime) {
  Layer* layer = Layer::create();
  director().runWithScene(namedScene("A", layer));
  Sprite* sprite = Sprite::create("gfx/b.png");
  layer->addChild(sprite);
  sprite->setPosition(0, 0);
  sprite->runAction(MoveBy::create(1.0f, {60, 0}));
  frames(10);
  // The 30 frames stepped while stopped are not made up later: 10 frames after the restart the
  // sprite stands at 20, not at 50.
  director().stopAnimation();
  frames(30);
  EXPECT_NEAR(sprite->positionX(), 10, 0.01);
  director().startAnimation();
  frames(10);
  EXPECT_NEAR(sprite->positionX(), 20, 0.01);
}

TEST_F(FadeTest, EndingInsideACallBackEndsAfterTheFrame) {
  Layer* layer = Layer::create();
  director().runWithScene(namedScene("A", layer));
  bool ended = false;
  director().onEnd = [&] { ended = true; };
  // The delay runs out after about 6 of the 10 frames, so end() is called from an action of the
  // very scene that is to go. Taking the scene down on the spot would destroy objects whose code
  // is still running.
  layer->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([] { director().end(); })}));
  frames(10);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(director().hasEnded());
  EXPECT_EQ(director().runningScene(), nullptr);
  frames(10); // nothing more happens, nothing breaks
}

TEST_F(EngineTest, BoundingBoxesFollowAnchorScaleAndRotation) {
  Layer* layer = Layer::create();
  showScene(layer);
  Sprite* s = Sprite::create("gfx/a.png"); // 100 x 50
  layer->addChild(s);
  s->setPosition(300, 200);
  // The anchor is the sprite's middle, so the corner is half the size away from the position: 300
  // - 50 = 250 and 200 - 25 = 175.
  EXPECT_EQ(s->boundingBox(), Rect(250, 175, 100, 50));
  s->setScale(2, 0.5f);
  // Scaling keeps the anchor in place: the box is now 200 x 25, with its corner at 300 - 100 = 200
  // and 200 - 12.5 = 187.5.
  EXPECT_EQ(s->boundingBox(), Rect(200, 187.5f, 200, 25));
  s->setScale(1);
  s->setRotation(90);
  // A quarter turn swaps the sides to 50 x 100, so the left edge is at 300 - 25 = 275.
  const Rect r = s->boundingBox();
  EXPECT_NEAR(r.minX(), 275, 0.01);
  EXPECT_NEAR(r.size.height, 100, 0.01);
  // At scale 0 the box has no size but stays at the sprite's position instead of falling back to
  // the origin.
  s->setScale(0);
  EXPECT_EQ(s->boundingBox().size, Size(0, 0));
  EXPECT_NEAR(s->boundingBox().minX(), 300, 0.01);

  // A child's position is measured from its parent's lower-left corner.
  s->setRotation(0);
  s->setScale(1);
  Sprite* child = Sprite::create("gfx/b.png");
  s->addChild(child);
  // The parent's lower-left corner is at (250, 175), so the child's middle comes to (250, 485) in
  // the world.
  child->setPosition(0, 310);
  EXPECT_NEAR(child->worldBoundingBox().midX(), 250, 0.01);
  EXPECT_NEAR(child->worldBoundingBox().midY(), 175 + 310, 0.01);
}

TEST_F(EngineTest, DrawingOrderIsByZThenArrival) {
  Layer* layer = Layer::create();
  showScene(layer);
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  layer->addChild(a, 1);
  layer->addChild(b, 0);
  layer->addChild(c, 1);
  // b has the lowest z and comes first; a and c share z 1 and keep the order in which they were
  // added.
  EXPECT_EQ(layer->childrenInDrawingOrder(), (std::vector<Node*>{b, a, c}));
  a->setZOrder(1); // the same z again: newest of its z
  EXPECT_EQ(layer->childrenInDrawingOrder(), (std::vector<Node*>{b, c, a}));
}
