#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Entries.h"
#include "core/SceneBase.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "scenes/front/SceneSplash.h"
#include "support/game_test.h"
#include "testkit/play.h"

namespace {

// Two small scenes of our own, to see the contract work without depending on the game's screens.
class SceneProbeA : public SceneOf<SceneProbeA> {
public:
  static constexpr const char* kClassName = "SceneProbeA";
  bool init() override {
    auto* button = makeButton("gfx/ButtonPlay1.png", "gfx/ButtonPlay2.png", {512, 384}, &SceneProbeA::ButtonGoCallback);
    auto* nowhere =
        makeButton("gfx/ButtonMap1.png", "gfx/ButtonMap2.png", {200, 200}, &SceneProbeA::ButtonNowhereCallback);
    addMenu({button, nowhere}, 1);
    return true;
  }
  void playOpening() override {
    freeze = true;
    GlobalVar::playGameTheme();
    afterOpening();
  }
  virtual void ButtonGoCallback(engine::Node*) { leaveWith(1); }
  virtual void ButtonNowhereCallback(engine::Node*) { leaveWith(7); }
  void keyBackClicked() override { leaveWith(0); }

  [[nodiscard]] std::vector<SceneRoute> routes() const override {
    std::vector<SceneRoute> all(8);
    all[0] = {"SceneProbeB", MusicOnLeave::StopThenMain};
    all[1] = {"SceneProbeB"};
    all[7] = {"SceneNotBuiltYet"};
    return all;
  }
};
REGISTER_SCENE(SceneProbeA);

class SceneProbeB : public SceneOf<SceneProbeB> {
public:
  static constexpr const char* kClassName = "SceneProbeB";
  bool init() override { return true; }
  void playOpening() override { GlobalVar::playMainTheme(); }
};
REGISTER_SCENE(SceneProbeB);

class LifecycleTest : public GameTest {};

// A layer laid over a scene that notes every touch, back key and sample reaching it.
class InputProbe : public engine::Layer {
public:
  static InputProbe* create() {
    auto* probe = new InputProbe();
    probe->autorelease();
    return probe;
  }
  void touchesBegan(const engine::TouchSet&) override { heard.emplace_back("touch"); }
  void touchesEnded(const engine::TouchSet&) override { heard.emplace_back("release"); }
  void touchesCancelled(const engine::TouchSet&) override { heard.emplace_back("cancel"); }
  void keyBackClicked() override { heard.emplace_back("back"); }
  void didAccelerate(const engine::Acceleration& a) override { heard.push_back("tilt " + std::to_string(a.x)); }
  std::vector<std::string> heard;

private:
  InputProbe() {
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setAccelerometerEnabled(true);
  }
};

// The first button on screen that takes touches, in drawing order.
engine::Node* firstButton(engine::Node* node) {
  if (!node->isVisible() || node->scale() <= 0) {
    return nullptr;
  }
  if (node->kind() == engine::NodeKind::Button && static_cast<engine::MenuItem*>(node)->isEnabled()) {
    return node;
  }
  for (engine::Node* child : node->childrenInDrawingOrder()) {
    if (engine::Node* found = firstButton(child)) {
      return found;
    }
  }
  return nullptr;
}

} // namespace

TEST_F(LifecycleTest, LaunchRunsTheFirstSceneWithSeedZero) {
  GlobalVar::seedRandom(12345);
  sim.launch();
  EXPECT_NE(engine::Application::instance(), nullptr);
  EXPECT_DOUBLE_EQ(engine::director().animationInterval(), 1.0 / 60.0);
  EXPECT_EQ(engine::director().designSize(), engine::Size(1024, 768));
  // Launch reseeds with 0: whatever the first scene drew, the generator is on the seed-0 sequence.
  engine::Rand48 fromZero(0);
  bool onSequence = fromZero.state() == GlobalVar::random().state();
  for (int i = 0; i < 1000 && !onSequence; ++i) {
    fromZero.next();
    onSequence = fromZero.state() == GlobalVar::random().state();
  }
  EXPECT_TRUE(onSequence);
  const auto logged = sim.events("bridge", "method", "logEvent");
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front().text("arg"), "SceneSplash");
}

// A game built without its first scene says so and shows nothing; it does not make a scene up.
TEST_F(LifecycleTest, WithoutTheSplashTheLaunchSaysSoAndShowsNothing) {
  struct SplashLeftOut {
    SplashLeftOut() {
      SceneRegistry::add(AppDelegate::kFirstScene, [] { return static_cast<engine::Scene*>(nullptr); });
      engine::log::setSink([](const std::string& line) { lines().push_back(line); });
    }
    ~SplashLeftOut() {
      SceneRegistry::add(AppDelegate::kFirstScene, &SceneSplash::scene);
      engine::log::setSink(nullptr);
    }
    static std::vector<std::string>& lines() {
      static std::vector<std::string> all;
      return all;
    }
  } leftOut;
  SplashLeftOut::lines().clear();
  sim.launch();
  sim.frames(5);
  sim.tap(512, 384);
  sim.back();
  EXPECT_EQ(sim.scene(), nullptr);
  EXPECT_TRUE(sim.events("bridge", "method", "logEvent").empty()) << "no screen was reported";
  const auto& lines = SplashLeftOut::lines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("SceneSplash") != std::string::npos &&
                                  l.find("not built") != std::string::npos;
                         }),
            lines.end());
}

TEST_F(LifecycleTest, ASecondSurfaceReloadsAndDoesNotRelaunch) {
  sim.launch();
  engine::Application* first = engine::Application::instance();
  engine::Scene* scene = sim.scene();
  int told = 0;
  engine::notifications().addObserver(this, app::kComeToForeground, [&](engine::Ref*) { ++told; });
  const auto launchesBefore = sim.events("bridge", "method", "logEvent").size();
  sim.surface();
  sim.frames(2);
  EXPECT_EQ(engine::Application::instance(), first);
  EXPECT_EQ(sim.scene(), scene) << "the running scene is kept";
  EXPECT_EQ(told, 1);
  EXPECT_EQ(sim.renderer().contextRecreations(), 1);
  EXPECT_EQ(engine::textureCache().reloadCount(), 1U);
  EXPECT_EQ(sim.events("bridge", "method", "logEvent").size(), launchesBefore) << "no scene was made again";
  engine::notifications().removeAllObservers(this);
}

TEST_F(LifecycleTest, BackgroundPausesWhatPlaysAndForegroundResumesIt) {
  start("SceneProbeA");
  ASSERT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  const double before = sim.time();
  sim.background();
  sim.frames(30);
  EXPECT_DOUBLE_EQ(sim.time(), before) << "no frames while in the background";
  EXPECT_TRUE(sim.sound().isMusicPaused());
  EXPECT_TRUE(sim.sound().effectsPaused());
  sim.foreground();
  sim.frames(1);
  EXPECT_FALSE(sim.sound().isMusicPaused());
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  EXPECT_GT(sim.time(), before);
}

TEST_F(LifecycleTest, BackgroundWithNoMusicDoesNotStartMusicOnReturn) {
  start("SceneProbeA");
  engine::audio().stopBackgroundMusic();
  sim.trace().clear();
  sim.background();
  sim.foreground();
  EXPECT_TRUE(sim.events("music", "action", "resume").empty());
  EXPECT_TRUE(musicPlayed().empty());
  EXPECT_EQ(sim.sound().music(), "");
}

TEST_F(LifecycleTest, AButtonThatLeavesClosesOnceClicksDuringTheFadeAndLeaves) {
  start("SceneProbeA");
  sim.trace().clear();
  const engine::Vec2 go = centreOf("gfx/ButtonPlay1.png");
  sim.touch(go);
  // A second finger on the same button, and the back key, before the first press ends.
  sim.release(go);
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneProbeB"}) << "the scene is replaced once";
  const auto effects = sim.events("effect");
  ASSERT_GE(effects.size(), 2U);
  EXPECT_EQ(effects[0].text("action"), "stop-all");
  EXPECT_EQ(effects[1].text("name"), "sfx/touch.ogg") << "the click comes after the effects were stopped";
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneProbeB");
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg") << "Continue leaves the music to the next scene";
}

TEST_F(LifecycleTest, BackToTheMapSwitchesToTheMainTheme) {
  start("SceneProbeA");
  sim.back();
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneProbeB");
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
}

TEST_F(LifecycleTest, AButtonWhoseSceneIsNotBuiltLeavesTheScreenAsItIs) {
  start("SceneProbeA");
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonMap1.png"));
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneProbeA");
  EXPECT_FALSE(sim.layer()->isFrozen());
  EXPECT_TRUE(scenesRequested().empty());
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  // The scene still works.
  sim.tap(centreOf("gfx/ButtonPlay1.png"));
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneProbeB");
}

// In the background nothing a finger, the back key or the sensor does acts on any scene: no press,
// no sound, no next scene, nothing reaching a layer; back in the foreground they act again.
TEST_F(LifecycleTest, InTheBackgroundATapTheBackKeyAndATiltDoNothingInAnyScene) {
  for (const std::string& name : SceneRegistry::names()) {
    SCOPED_TRACE(name);
    start(name);
    sim.wait(3);
    if (sim.sceneName() != name) {
      continue; // a scene that moves on by itself (the splash)
    }
    auto* probe = InputProbe::create();
    sim.scene()->addChild(probe, 1000);
    const engine::Node* button = firstButton(sim.scene());
    const engine::Vec2 at = button != nullptr ? play::centre(button) : engine::Vec2{512, 384};
    const engine::Scene* before = sim.scene();
    sim.trace().clear();
    sim.background();
    sim.tap(at);
    sim.tap(512, 384);
    sim.back();
    sim.tilt(5);
    sim.tilt(-5);
    sim.foreground();
    sim.frames(2);
    EXPECT_TRUE(probe->heard.empty()) << probe->heard.front();
    EXPECT_TRUE(effectsPlayed().empty()) << effectsPlayed().front();
    EXPECT_TRUE(scenesRequested().empty()) << scenesRequested().front();
    EXPECT_TRUE(sim.events("bridge").empty());
    EXPECT_EQ(sim.scene(), before);
    sim.tilt(0.25);
    sim.back();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"tilt 0.250000", "back"}))
        << "samples and the back key reach the scene again";
  }
}

// A finger on a button when the game goes to the background is cancelled with it: the button does
// not fire on the release that comes in the background, and it takes the next press as usual.
TEST_F(LifecycleTest, AFingerDownWhenTheGameGoesToTheBackgroundIsCancelled) {
  start("SceneProbeA");
  auto* probe = InputProbe::create();
  sim.scene()->addChild(probe, 1000);
  // A finger on empty ground: the layer hears it end as cancelled.
  sim.touch({900, 700});
  sim.background();
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"touch", "cancel"}));
  sim.release({900, 700});
  sim.foreground();
  EXPECT_EQ(probe->heard.size(), 2U);
  // A finger on a button: the menu lets go of it.
  const engine::Vec2 go = centreOf("gfx/ButtonPlay1.png");
  sim.touch(go);
  auto* play = dynamic_cast<engine::MenuItem*>(sim.findPicture("gfx/ButtonPlay2.png"));
  ASSERT_NE(play, nullptr) << "the button shows it is pressed";
  sim.trace().clear();
  sim.background();
  EXPECT_FALSE(play->isSelected());
  sim.release(go);
  sim.foreground();
  sim.wait(0.5);
  EXPECT_TRUE(scenesRequested().empty());
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(sim.sceneName(), "SceneProbeA");
  sim.tap(go);
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneProbeB") << "the button takes the next press";
}

// A sample that is no number never reaches a scene, whichever host delivers it.
TEST_F(LifecycleTest, SamplesThatAreNotFiniteNumbersAreDropped) {
  start("SceneProbeA");
  auto* probe = InputProbe::create();
  sim.scene()->addChild(probe, 1000);
  for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    sim.tilt(bad);
    app::acceleration(0, bad, -1);
  }
  EXPECT_TRUE(probe->heard.empty());
  sim.tilt(1e300);
  EXPECT_EQ(probe->heard.size(), 1U) << "a huge finite sample is the scene's to bound";
}

TEST(ColdStart, TwoColdStartsWithTheSameTouchesMakeTheSameChoices) {
  auto play = [] {
    sim::Simulator s;
    s.launch();
    for (int i = 0; i < 40; ++i) {
      s.wait(0.5);
      s.tap(static_cast<float>((i * 97) % 1024), static_cast<float>((i * 61) % 768));
    }
    std::vector<std::string> lines;
    for (const auto& e : s.trace().events()) {
      lines.push_back(e.json());
    }
    return lines;
  };
  const auto first = play();
  const auto second = play();
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first.empty());
}
