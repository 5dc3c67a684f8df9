// The activity kit on a small scene of its own: four passengers and the result panel, played through
// the engine as a child would.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/SceneRegistry.h"
#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/PanelStyle.h"
#include "scenes/kit/ResultPanel.h"
#include "support/game_test.h"

namespace {

// Four passengers in a row; a tap on the empty floor finishes the "game"; a tap on a passenger makes
// it cheer, a long press (touch held, then released off it) makes it sulk.
// The ticket counter's strips: slow idle, the angry strip with its tail.
constexpr kit::PassengerVariant kSlowWithTail{kit::IdleStrip::Slow, kit::AngryStrip::WithTail};
// The check-in desks': standard idle, the angry strip without its tail.
constexpr kit::PassengerVariant kStandardWithoutTail{kit::IdleStrip::Standard, kit::AngryStrip::WithoutTail};
// The lost-and-found counter's: short idle, frame 4 five times at 0.2 s.
constexpr kit::PassengerVariant kShortLongFive{kit::IdleStrip::Short, kit::AngryStrip::LongFive};

class SceneKitProbe : public SceneOf<SceneKitProbe, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneKitProbe";
  static constexpr kit::PanelStyle kStyle{
      .panelZ = 15, .overlayZ = 9, .menuZ = 15, .continueScene = "SceneKitProbeNext", .backMapPopDelay = 0.2f};

  SceneKitProbe() : SceneOf(kSlowWithTail, kStyle) {}

  bool init() override {
    addSprite("gfx/BG2Bermain1.png", {512, 384});
    for (int k = 0; k < 4; ++k) {
      passengers[k] = engine::Sprite::create();
      passengers[k]->setPosition(150.0f + 250.0f * static_cast<float>(k), 520);
      addChild(passengers[k]);
    }
    addResultPictures();
    addResultOverlay();
    addButtonMenu();
    return true;
  }

  void playOpening() override {
    GlobalVar::playGameTheme();
    freeze = true;
    generateChara();
    popBackMapButton();
    afterOpening();
  }

  void touchesBegan(const engine::TouchSet& touches) override {
    if (freeze || resultShown) {
      return;
    }
    const engine::Vec2 at = touchLocation(touches);
    for (int k = 0; k < 4; ++k) {
      if (passengers[k]->boundingBox().containsPoint(at)) {
        chara.sulkThenIdle(passengers[k], charaArray[k], 1.5f);
        return;
      }
    }
    result();
  }

  // What the tests read back: which character each sprite shows.
  [[nodiscard]] int characterOf(int k) const { return charaArray[k]; }
};
REGISTER_SCENE(SceneKitProbe);

class SceneKitProbeNext : public SceneOf<SceneKitProbeNext> {
public:
  static constexpr const char* kClassName = "SceneKitProbeNext";
  bool init() override { return true; }
  void playOpening() override { GlobalVar::playGameTheme(); }
};
REGISTER_SCENE(SceneKitProbeNext);

engine::Sprite* asSprite(engine::Node* n) {
  return dynamic_cast<engine::Sprite*>(n);
}

class KitTest : public GameTest {
protected:
  SceneKitProbe* probe() const { return dynamic_cast<SceneKitProbe*>(sim.layer()); }
  const kit::ResultPanel& panel() const { return probe()->resultPanel(); }
  // A tap on the floor, away from every passenger and button.
  void finish() { sim.tap(512, 60); }
};

// --- the character table and the strips -----------------------------------------------------

struct StripCase {
  kit::IdleStrip strip;
  int index;
  int frames;
  double seconds;
};

TEST(PassengerStrips, IdleStripsHaveTheLengthsOfTheTable) {
  const std::vector<StripCase> cases{
      {kit::IdleStrip::Standard, 0, 12, 1.2}, {kit::IdleStrip::Standard, 1, 19, 1.9},
      {kit::IdleStrip::Standard, 2, 19, 1.9}, {kit::IdleStrip::Standard, 3, 12, 1.2},
      {kit::IdleStrip::Standard, 4, 19, 1.9}, {kit::IdleStrip::Standard, 5, 19, 1.9},
      {kit::IdleStrip::Slow, 0, 8, 1.6},      {kit::IdleStrip::Slow, 1, 11, 2.2},
      {kit::IdleStrip::Slow, 2, 12, 2.4},     {kit::IdleStrip::Slow, 3, 19, 3.8},
      {kit::IdleStrip::Slow, 4, 17, 3.4},     {kit::IdleStrip::Slow, 5, 14, 2.8},
      {kit::IdleStrip::Short, 0, 12, 1.2},    {kit::IdleStrip::Short, 4, 12, 1.2},
  };
  for (const auto& c : cases) {
    const auto& frames = kit::idleFrames(c.strip, c.index);
    EXPECT_EQ(static_cast<int>(frames.size()), c.frames) << "index " << c.index;
    EXPECT_NEAR(frames.size() * kit::idleDelay(c.strip), c.seconds, 1e-5) << "index " << c.index;
    // Every idle strip rests on frame 1 and passes through 2, 3, 4, 3, 2 once or twice.
    EXPECT_EQ(frames.front(), 1);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 4), c.strip == kit::IdleStrip::Slow && c.index == 3 ? 2 : 1);
  }
  EXPECT_EQ(kit::idleFrames(kit::IdleStrip::Slow, 3),
            (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 3, 2, 1, 1, 2, 3, 4, 3, 2}));
  EXPECT_EQ(kit::idleFrames(kit::IdleStrip::Standard, 2),
            (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(PassengerStrips, TheIndexRuleSendsEveryOtherValueToCharacterSix) {
  for (const int index : {5, 6, -1, -100, 99}) {
    EXPECT_EQ(kit::characterNumber(index), 6) << index;
    EXPECT_STREQ(kit::displayName(index), "Kirana");
    EXPECT_EQ(kit::frameSize(index), engine::Size(232, 272));
    EXPECT_EQ(kit::sheetPicture(kit::Sheet::Angry, index), "gfx/Chara6Marah1.png");
    EXPECT_EQ(kit::idleFrames(kit::IdleStrip::Slow, index), kit::idleFrames(kit::IdleStrip::Slow, 5));
  }
  EXPECT_EQ(kit::characterNumber(0), 1);
  EXPECT_EQ(kit::characterNumber(4), 5);
  EXPECT_EQ(kit::sheetPicture(kit::Sheet::Happy, 4), "gfx/Chara5Senang1.png");
  EXPECT_EQ(kit::frameSize(4), engine::Size(284, 260));
}

TEST(PassengerStrips, SheetFramesAreCutFromTheTopLeft) {
  const engine::Size f{168, 267};
  EXPECT_EQ(kit::sheetFrameRect(f, 1), engine::Rect(0, 0, 168, 267));
  EXPECT_EQ(kit::sheetFrameRect(f, 2), engine::Rect(168, 0, 168, 267));
  EXPECT_EQ(kit::sheetFrameRect(f, 3), engine::Rect(0, 267, 168, 267));
  EXPECT_EQ(kit::sheetFrameRect(f, 4), engine::Rect(168, 267, 168, 267));
}

// --- passengers on screen --------------------------------------------------------------------

TEST_F(KitTest, GenerateCharaShowsFourDifferentPassengersStandingIdle) {
  start("SceneKitProbe");
  std::set<int> shown;
  for (int k = 0; k < 4; ++k) {
    const int c = probe()->characterOf(k);
    shown.insert(c);
    const std::string sheet = kit::sheetPicture(kit::Sheet::Idle, c);
    ASSERT_EQ(sim.nodesShowing(sheet).size(), 1U) << sheet;
    engine::Sprite* s = asSprite(sim.findPicture(sheet));
    EXPECT_EQ(s->contentSize(), kit::frameSize(c)) << "the sprite is one frame, not the whole sheet";
  }
  EXPECT_EQ(shown.size(), 4U);
  EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](int c) { return c >= 0 && c <= 5; }));
}

TEST_F(KitTest, TheIdleStripLoopsThroughTheSheetAndBackToFrameOne) {
  start("SceneKitProbe");
  const int c = probe()->characterOf(0);
  engine::Sprite* s = asSprite(sim.findPicture(kit::sheetPicture(kit::Sheet::Idle, c)));
  const auto& frames = kit::idleFrames(kit::IdleStrip::Slow, c);
  const engine::Size size = kit::frameSize(c);
  // Frame 4 shows somewhere in every pass, and the loop restarts on frame 1.
  std::vector<engine::Rect> seen;
  const int steps = static_cast<int>(frames.size()) * 12 + 12;
  for (int i = 0; i < steps; ++i) {
    seen.push_back(s->textureRect());
    sim.frames(1);
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), kit::sheetFrameRect(size, 4)), seen.end());
  EXPECT_EQ(seen.back(), kit::sheetFrameRect(size, 1));
}

TEST_F(KitTest, AnAngryPassengerSulksWithItsVoiceAndStandsIdleAgain) {
  start("SceneKitProbe");
  const int c = probe()->characterOf(2);
  engine::Node* who = sim.findPicture(kit::sheetPicture(kit::Sheet::Idle, c));
  ASSERT_NE(who, nullptr);
  sim.trace().clear();
  sim.touch(who->worldBoundingBox().center());
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/marah" + std::to_string(c + 1) + ".ogg"});
  EXPECT_EQ(sim.nodesShowing(kit::sheetPicture(kit::Sheet::Angry, c)).size(), 1U);
  sim.wait(1.0);
  engine::Sprite* s = asSprite(who);
  // The strip is over: frame 1 for the first character (with tail), frame 4 for the others.
  const engine::Size size = kit::frameSize(c);
  EXPECT_EQ(s->textureRect(), kit::sheetFrameRect(size, c == 0 ? 1 : 4));
  sim.wait(0.6);
  EXPECT_EQ(s->pictureName(), kit::sheetPicture(kit::Sheet::Idle, c)) << "back into idle after 1.5 s";
  EXPECT_GE(s->numberOfRunningActions(), 1);
}

TEST_F(KitTest, StripEndsKeepTheirLastFrame) {
  start("SceneKitProbe");
  struct Case {
    kit::PassengerVariant variant;
    int index;
    kit::Sheet sheet;
    int lastFrame;
    double seconds;
  };
  const std::vector<Case> cases{
      {kSlowWithTail, 0, kit::Sheet::Angry, 1, 0.7},        {kSlowWithTail, 3, kit::Sheet::Angry, 4, 0.6},
      {kStandardWithoutTail, 0, kit::Sheet::Angry, 4, 0.6}, {kShortLongFive, 0, kit::Sheet::Angry, 4, 1.0},
      {kStandardWithoutTail, 0, kit::Sheet::Happy, 1, 1.1}, {kSlowWithTail, 5, kit::Sheet::Happy, 1, 1.1},
  };
  for (const auto& c : cases) {
    const kit::Passengers cast(c.variant);
    engine::Sprite* s = engine::Sprite::createWithSpriteFrame(cast.spriteFrame(c.index));
    s->setPosition(-500, -500);
    sim.layer()->addChild(s);
    engine::Animate* strip = c.sheet == kit::Sheet::Angry ? cast.angry(c.index) : cast.happy(c.index);
    EXPECT_NEAR(strip->duration(), c.seconds, 1e-5);
    s->runAction(strip);
    sim.wait(c.seconds + 0.1);
    EXPECT_EQ(s->pictureName(), kit::sheetPicture(c.sheet, c.index));
    EXPECT_EQ(s->textureRect(), kit::sheetFrameRect(kit::frameSize(c.index), c.lastFrame)) << c.index;
    EXPECT_EQ(s->numberOfRunningActions(), 0);
  }
}

// --- the result panel ------------------------------------------------------------------------

TEST_F(KitTest, TheBackToMapButtonPopsAfterTheOpeningDelay) {
  start("SceneKitProbe");
  engine::Node* back = panel().backMapButton();
  EXPECT_FLOAT_EQ(back->scale(), 0);
  sim.wait(0.15);
  EXPECT_FLOAT_EQ(back->scale(), 0);
  sim.wait(0.6);
  EXPECT_FLOAT_EQ(back->scale(), 1);
  EXPECT_TRUE(back->isVisibleOnScreen());
  EXPECT_FALSE(panel().continueButton()->isVisible());
}

TEST_F(KitTest, ThePanelDropsInOnTimeWithMusicSoundsAndPraise) {
  start("SceneKitProbe");
  sim.wait(1);
  sim.trace().clear();
  finish();
  // The tap's frame: frozen, shown, the menu music back, the fanfare.
  EXPECT_TRUE(sim.layer()->isResultShown());
  EXPECT_TRUE(sim.layer()->isFrozen());
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/cringresult.ogg", "sfx/applause.ogg"}));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_FALSE(sim.events("music", "action", "stop").empty()) << "the gameplay music was stopped first";
  EXPECT_TRUE(panel().continueButton()->isVisible());
  EXPECT_FLOAT_EQ(panel().continueButton()->scale(), 0);
  const std::string praise = panel().praise()->pictureName();
  EXPECT_NE(std::find(std::begin(kit::kPraisePictures), std::end(kit::kPraisePictures), praise),
            std::end(kit::kPraisePictures))
      << praise;

  sim.wait(0.45);
  EXPECT_GT(panel().overlay()->opacity(), 130);
  EXPECT_EQ(panel().panel()->position(), engine::Vec2(512, 1084)) << "the panel waits half a second";
  EXPECT_TRUE(sim.layer()->isFrozen());
  sim.wait(0.55);
  EXPECT_EQ(panel().overlay()->opacity(), 150);
  EXPECT_EQ(panel().panel()->position(), engine::Vec2(512, 384));
  EXPECT_EQ(panel().characters()->position(), engine::Vec2(512, 470));
  EXPECT_EQ(panel().praise()->position(), engine::Vec2(512, 344));
  EXPECT_FLOAT_EQ(panel().firstGlow()->scale(), 1);
  EXPECT_FLOAT_EQ(panel().secondGlow()->scale(), 1);
  EXPECT_FALSE(sim.layer()->isFrozen()) << "the scene thaws 1 s after the panel starts";
  EXPECT_LT(panel().continueButton()->scale(), 0.5f);
  sim.wait(0.5);
  EXPECT_FLOAT_EQ(panel().continueButton()->scale(), 1);
  // The glows turn opposite ways.
  const float a = panel().firstGlow()->rotation();
  const float b = panel().secondGlow()->rotation();
  EXPECT_LT(a, 0);
  EXPECT_GT(b, 0);
}

TEST_F(KitTest, ThePraiseIsDrawnAnewEachTimeFromAllFive) {
  std::set<std::string> seen;
  for (int round = 0; round < 25 && seen.size() < 5; ++round) {
    start("SceneKitProbe");
    sim.wait(0.1);
    finish();
    seen.insert(panel().praise()->pictureName());
  }
  EXPECT_EQ(seen.size(), 5U);
}

TEST_F(KitTest, BackToMapWorksWhileThePanelDropsIn) {
  start("SceneKitProbe");
  sim.wait(1);
  finish();
  sim.wait(0.3);
  ASSERT_TRUE(sim.layer()->isFrozen());
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
}

TEST_F(KitTest, ContinueLeadsOnOnceAndKeepsTheMusicForTheNextScene) {
  start("SceneKitProbe");
  sim.wait(1);
  finish();
  sim.wait(1.5);
  sim.trace().clear();
  const engine::Vec2 next = centreOf("gfx/ButtonContinue.png");
  sim.tap(next);
  sim.tap(next);
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneKitProbeNext"});
  EXPECT_EQ(sim.events("effect", "action", "stop-all").size(), 1U);
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1) << "the second press during the fade is ignored";
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sfx/gameplay.ogg"}) << "only the next scene's own music";
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneKitProbeNext");
}

TEST_F(KitTest, TheBackKeyIsBackToMapBeforeThePanelAndContinueAfter) {
  // Before: the map (with the main theme), whether or not the scene is frozen.
  start("SceneKitProbe");
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");

  // After: Continue, even during the panel's frozen first second.
  start("SceneKitProbe");
  sim.wait(1);
  finish();
  sim.wait(0.2);
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneKitProbeNext"});
}

// Leaving stops the whole scene, not only the layer: a sequence still running on a passenger (and
// on a node below it) or a schedule of the layer never plays its sound into the next scene, during
// the fade or after it.
struct Leaving {
  const char* name;
  bool onPanel;   // the panel is up (Continue) or the game still runs
  bool byBackKey; // the back key instead of the button
  const char* next;
};

class KitLeavingTest : public KitTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(KitLeavingTest, NothingOfTheSceneSoundsAfterItLeaves) {
  const Leaving& l = GetParam();
  start("SceneKitProbe");
  sim.wait(1);
  if (l.onPanel) {
    finish();
    sim.wait(1.5);
  }
  // Pending when the scene leaves: a passenger's call-back, one on a node inside a passenger, and the
  // layer's schedule.
  engine::Node* passenger = sim.findPicture(kit::sheetPicture(kit::Sheet::Idle, probe()->characterOf(0)));
  ASSERT_NE(passenger, nullptr);
  engine::Sprite* badge = engine::Sprite::create("gfx/Bintang.png");
  passenger->addChild(badge);
  auto chimeAfter = [](float seconds, const char* sound) {
    return engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([sound] { GlobalVar::playEffect(sound); })});
  };
  passenger->runAction(chimeAfter(0.1f, "sfx/star"));
  badge->runAction(chimeAfter(0.15f, "sfx/cap"));
  sim.layer()->schedule([](float) { GlobalVar::playEffect("sfx/naruh"); }, 0.05f, "chime");
  sim.trace().clear();
  if (l.byBackKey) {
    sim.back();
  } else {
    sim.tap(centreOf(l.onPanel ? "gfx/ButtonContinue.png" : "gfx/ButtonBackMap1.png"));
  }
  ASSERT_EQ(scenesRequested(), std::vector<std::string>{l.next});
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), l.next);
  for (const char* sound : {"sfx/star.ogg", "sfx/cap.ogg", "sfx/naruh.ogg"}) {
    EXPECT_EQ(timesPlayed(sound), 0) << sound << " played after the scene left";
  }
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1) << "the click alone, heard during the fade";
}

INSTANTIATE_TEST_SUITE_P(Ways, KitLeavingTest,
                         ::testing::Values(Leaving{"BackToMapDuringTheGame", false, false, "SceneMap"},
                                           Leaving{"BackKeyDuringTheGame", false, true, "SceneMap"},
                                           Leaving{"ContinueOnThePanel", true, false, "SceneKitProbeNext"},
                                           Leaving{"BackKeyOnThePanel", true, true, "SceneKitProbeNext"}),
                         [](const ::testing::TestParamInfo<Leaving>& p) { return std::string(p.param.name); });

TEST_F(KitTest, TheContinueButtonTakesNoTouchBeforeThePanel) {
  start("SceneKitProbe");
  sim.wait(1);
  sim.trace().clear();
  // A tap where Continue will be goes to the scene (and finishes it), not to the hidden button.
  sim.tap(kit::ResultPanel::kContinuePosition);
  EXPECT_TRUE(scenesRequested().empty());
  EXPECT_TRUE(sim.layer()->isResultShown());
}

} // namespace
