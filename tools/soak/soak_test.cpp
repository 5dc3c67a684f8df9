// The soak's own checks, each shown catching what it is there for (a looping effect an earlier scene
// left playing, an outside call without the gate's right answers, a gate that lets wrong answers in,
// a scene the back key cannot leave, a piece left hanging with no finger on it) and letting pass what the game rightly
// does (its own loops, the parents' links after a right answer, a way that leads to a scene not built yet); and a
// session's script replaying in the runner to the same game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/GateQuestions.h"
#include "core/GlobalVar.h"
#include "core/PlatformBridge.h"
#include "core/SceneBase.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "hosts/sim/script.h"
#include "hosts/sim/simulator.h"
#include "scenes/kit/Drag.h"
#include "testkit/play.h"
#include "tests/support/temp_folder.h"
#include "tools/soak/gate_screen.h"
#include "tools/soak/session.h"
#include "tools/soak/watch.h"

// Two scenes for the check of leaving: one deaf to the back key, one whose only way leads to a scene
// that is not built, so that the back key only clicks.
class SceneSoakDeaf : public SceneOf<SceneSoakDeaf> {
public:
  static constexpr const char* kClassName = "SceneSoakDeaf";
  bool init() override { return true; }
  void playOpening() override { afterOpening(); }
  void keyBackClicked() override {}
};
REGISTER_SCENE(SceneSoakDeaf);

class SceneSoakBeforeASceneToCome : public SceneOf<SceneSoakBeforeASceneToCome> {
public:
  static constexpr const char* kClassName = "SceneSoakBeforeASceneToCome";
  bool init() override { return true; }
  void playOpening() override { afterOpening(); }
  void keyBackClicked() override { leaveWith(0); }
  [[nodiscard]] std::vector<SceneRoute> routes() const override { return {{"SceneSoakNeverBuilt"}}; }
};
REGISTER_SCENE(SceneSoakBeforeASceneToCome);

// A scene that lets a finger pick up a piece covering the whole screen and never hears it lift: the
// piece hangs where the finger left it.
class SceneSoakHanging : public SceneOf<SceneSoakHanging> {
public:
  static constexpr const char* kClassName = "SceneSoakHanging";
  bool init() override {
    piece = engine::Sprite::create("gfx/Sampah1.png");
    piece->setPosition(512, 384);
    piece->setScale(30);
    addChild(piece);
    return true;
  }
  void playOpening() override { afterOpening(); }
  void touchesBegan(const engine::TouchSet& touches) override { drag.pickUp(piece, touches); }
  void touchesMoved(const engine::TouchSet& touches) override {
    if (const engine::Touch* finger = kit::dragTouch(*this, touches)) {
      drag.follow(finger->location);
    }
  }
  void keyBackClicked() override { leaveWith(0); }
  [[nodiscard]] std::vector<SceneRoute> routes() const override { return {{"SceneMenu"}}; }

  engine::Sprite* piece = nullptr;
  kit::Drag drag{*this, {.pickUpSound = nullptr}};
};
REGISTER_SCENE(SceneSoakHanging);

namespace {

class WatchTest : public ::testing::Test {
protected:
  std::string fault() const { return watch.fault().value_or(""); }

  sim::Simulator sim;
  soak::Watch watch{sim};
};

TEST_F(WatchTest, ALoopLeftPlayingByASceneThatIsGoneIsAFault) {
  ASSERT_TRUE(sim.startScene("SceneMenu"));
  GlobalVar::playEffectLoop("sfx/scanner");
  watch.checkLoops();
  EXPECT_FALSE(watch.fault()) << "the menu's own loop, while the menu runs";
  // Put on screen at once: nothing stops the menu's sounds.
  ASSERT_TRUE(sim.startScene("SceneMap"));
  EXPECT_NE(fault().find("the looping effect sfx/scanner.ogg started in SceneMenu still plays as SceneMap comes in"),
            std::string::npos)
      << fault();
}

TEST_F(WatchTest, TheGamesOwnLoopsStoppedOnLeavingPass) {
  ASSERT_TRUE(sim.startScene("SceneBermain4"));
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return !sim.sound().loopingEffects().empty(); }, 5))
      << "the belt hums";
  sim.back();
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  watch.checkLoops();
  EXPECT_FALSE(watch.fault()) << fault();
  EXPECT_GE(watch.loopsStarted(), 1);
}

struct OutsideCase {
  const char* scene;
  void (*call)();
  const char* fault;
};

TEST(Watch, AnOutsideCallWithoutTheGatesRightAnswerIsAFault) {
  const std::vector<OutsideCase> cases{
      {"SceneMap", [] { bridge::showRate(); }, "outside call showRate from SceneMap, outside the parents' settings"},
      {"SceneSetting", [] { bridge::showMail(); },
       "outside call showMail from SceneSetting, which was not entered through the gate's right answers"},
      {"SceneMenu", [] { bridge::openOtherApps("a.b"); },
       "outside call openOtherApps from SceneMenu, outside the parental gate"},
      {"ScenePersetujuan", [] { bridge::openOtherApps("a.b"); },
       "outside call openOtherApps from ScenePersetujuan without the three right answers on its screen"},
  };
  for (const OutsideCase& c : cases) {
    sim::Simulator own;
    soak::Watch seen(own);
    ASSERT_TRUE(own.startScene(c.scene));
    own.wait(2);
    c.call();
    EXPECT_NE(seen.fault().value_or("").find(c.fault), std::string::npos) << seen.fault().value_or("no fault");
  }
}

// A grown-up's answers read off the gate, tapped in order.
void answerTheGate(sim::Simulator& sim, bool right) {
  const soak::GateScreen gate = soak::readGate(sim.scene());
  ASSERT_EQ(gate.questions.size(), 3U);
  for (const int q : gate.questions) {
    const int letter = right ? gate::expectedLetter(q) : gate::expectedLetter(q) % 5 + 1;
    ASSERT_TRUE(sim.tapPicture(std::string("gfx/ButtonChoose") + static_cast<char>('A' + letter - 1) + "1.png"));
  }
}

TEST_F(WatchTest, AfterTheGatesRightAnswersTheParentsLinksPass) {
  ASSERT_TRUE(play::launchToMenu(sim));
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonForParents1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "ScenePersetujuan", 1));
  sim.wait(2);
  answerTheGate(sim, false);
  EXPECT_FALSE(soak::readGate(sim.scene()).answeredRight());
  EXPECT_EQ(sim.findPicture("gfx/ButtonOpen2.png"), nullptr) << "Open stays greyed";
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sim.tapPicture("gfx/ButtonUndo1.png"));
  }
  answerTheGate(sim, true);
  EXPECT_TRUE(soak::readGate(sim.scene()).answeredRight());
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonOpen2.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneSetting", 1));
  sim.wait(1.5);
  ASSERT_TRUE(sim.tapPicture("gfx/Settings/ButtonRate1.png"));
  EXPECT_FALSE(watch.fault()) << fault();
  EXPECT_EQ(watch.outsideCallsLetThrough(), 1);
}

TEST_F(WatchTest, AGateThatLetsWrongAnswersIntoTheSettingsIsAFault) {
  ASSERT_TRUE(sim.startScene("ScenePersetujuan"));
  sim.wait(2);
  engine::director().replaceScene(SceneRegistry::make("SceneSetting"));
  EXPECT_NE(fault().find("the parental gate leads into the parents' settings without the three right answers"),
            std::string::npos)
      << fault();
}

// A session played into a file; its script and exit status.
struct Played {
  int status = -1;
  std::string script;
};

Played playInto(const soak::Plan& plan) {
  std::string path = test_support::tempPattern("airport-soak-test");
  const int fd = ::mkstemp(path.data());
  Played p;
  if (fd < 0) {
    return p;
  }
  p.status = soak::playSession(plan, fd);
  ::close(fd);
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  p.script = all.str();
  std::remove(path.c_str());
  return p;
}

TEST(SoakSession, ASceneTheBackKeyCannotLeaveFailsWithAScriptThatShowsIt) {
  soak::Plan plan;
  plan.events = 3;
  plan.scene = "SceneSoakDeaf";
  const Played p = playInto(plan);
  EXPECT_EQ(p.status, soak::kFault);
  EXPECT_NE(p.script.find("# start: --scene SceneSoakDeaf"), std::string::npos) << p.script;
  EXPECT_NE(p.script.find("#! SceneSoakDeaf cannot be left: the back key, asked every 0.5 s, brought no change of "
                          "scene within 8 s"),
            std::string::npos)
      << p.script;
  EXPECT_NE(p.script.find("# what a copy of the game did from here:\nback\nwait 0.483333\n"), std::string::npos)
      << p.script;
}

TEST(SoakSession, AStayWhereTheWayLeadsToASceneNotBuiltYetIsRight) {
  soak::Plan plan;
  plan.events = 3;
  plan.scene = "SceneSoakBeforeASceneToCome";
  const Played p = playInto(plan);
  EXPECT_EQ(p.status, soak::kClean) << p.script;
  EXPECT_NE(p.script.find("# met 1 tries at leaving, 1 stays before scenes to come"), std::string::npos) << p.script;
}

TEST(SoakSession, APieceLeftHangingWithNoFingerOnItIsAFault) {
  soak::Plan plan;
  plan.events = 60;
  plan.scene = "SceneSoakHanging";
  const Played p = playInto(plan);
  EXPECT_EQ(p.status, soak::kFault);
  EXPECT_NE(p.script.find("#! in SceneSoakHanging, gfx/Sampah1.png (piece -1) at "), std::string::npos) << p.script;
  EXPECT_NE(p.script.find(" hangs, carried by no finger"), std::string::npos) << p.script;
}

// The "# visits SceneX N" lines of a script, as a table.
std::map<std::string, int> visitsIn(const std::string& script) {
  std::map<std::string, int> visits;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(soak::kVisitsLine, 0) == 0) {
      std::istringstream words(line.substr(std::string(soak::kVisitsLine).size()));
      std::string scene;
      int n = 0;
      words >> scene >> n;
      visits[scene] = n;
    }
  }
  return visits;
}

// The sessions of seed 1 up to the first that starts a scene at once and has a scene's game in it
// and the first that launches and has one: both replay in the runner to the same scenes and time.
TEST(SoakSession, ASessionsScriptReplaysInTheRunnerToTheSameGame) {
  const std::vector<std::string> scenes = SceneRegistry::names();
  bool launched = false;
  bool started = false;
  for (int k = 0; k < 40 && !(launched && started); ++k) {
    const soak::Plan plan = soak::planSession(1, k, scenes);
    if ((plan.scene.empty() ? launched : started) || plan.scene.rfind("SceneSoak", 0) == 0) {
      continue;
    }
    const Played p = playInto(plan);
    ASSERT_EQ(p.status, soak::kClean) << p.script;
    if (p.script.find("played by its game") == std::string::npos) {
      continue;
    }
    (plan.scene.empty() ? launched : started) = true;

    sim::Simulator replay;
    soak::Watch seen(replay);
    if (plan.scene.empty()) {
      replay.launch();
    } else {
      ASSERT_TRUE(replay.startScene(plan.scene));
    }
    std::istringstream script(p.script);
    const auto error = sim::runScript(replay, script);
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(seen.visitsByScene(), visitsIn(p.script)) << "session " << k;
    EXPECT_NE(p.script.find("s in " + engine::Trace::fixed(replay.time(), 3) + " s of game time"), std::string::npos)
        << "session " << k << " replayed to " << replay.time() << " s";
  }
  EXPECT_TRUE(launched && started) << "no session with a scene's game in it";
}

} // namespace
