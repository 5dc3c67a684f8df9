// Every way out of every scene, one row each: the scene asked for and its fade, the music playing
// once that scene has run a while (and whether it started anew), and the sounds of the scene left
// behind: every effect stopped as it leaves, no looping effect of it alive in the next scene. A way
// on along the trip leads where the game's trip (core/Trip.h) says. The ways out of a panel are
// taken after the scene's own game (testkit/scene_games.h) has brought the panel up. A way that
// leads to a scene still to come only clicks and the scene stays, until that scene is built; a row
// of a scene still to come waits for it.
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/SceneRegistry.h"
#include "core/Trip.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "support/trace.h"
#include "testkit/play.h"
#include "testkit/scene_games.h"

namespace {

enum class Way {
  ByItself,       // the scene moves on by itself: the splash after its time, the luggage scanner's game
  BackKey,        // before the panel, or in a scene without one
  BackKeyOnPanel, // once the panel shows
  BackToMap,      // before the panel, or in a scene without one
  BackToMapOnPanel,
  Continue,
  Button, // one of the scene's own buttons, by its picture: Home, Close, No, the menu's...
};

const char* nameOf(Way way) {
  switch (way) {
  case Way::ByItself:
    return "ByItself";
  case Way::BackKey:
    return "BackKey";
  case Way::BackKeyOnPanel:
    return "BackKeyOnThePanel";
  case Way::BackToMap:
    return "BackToMap";
  case Way::BackToMapOnPanel:
    return "BackToMapOnThePanel";
  case Way::Continue:
    return "Continue";
  case Way::Button:
    return "Button";
  }
  return "";
}

// How the scene is reached before its way out is taken.
enum class From {
  Started,     // put on screen at once
  OverTheList, // the parental gate pushed over the more-apps list by a tap on an app
};

constexpr const char* kTheme = "sfx/theme.ogg";
constexpr const char* kGameplay = "sfx/gameplay.ogg";
constexpr const char* kNoMusic = "";
// The exit dialog's Yes: no scene, the game ends.
constexpr const char* kTheEnd = "the end";

struct WayOut {
  const char* scene;
  Way way;
  // The scene asked for; nullptr: the scene stays, silent.
  const char* target;
  float fade;
  // Playing once the next scene has run 3 s, and whether a music started between the press and then.
  const char* music;
  bool musicAgain;
  const char* button = nullptr;
  const char* buttonName = nullptr;
  From from = From::Started;
  // "replace", "push" for the gate over the more-apps list, "pop" for the gate going back to it.
  const char* action = "replace";
  // Every effect is stopped as the scene leaves; the more-apps list, which has no loop, leaves its
  // sounds as they are, and comes back to them from the gate.
  bool stopsEffects = true;
};

void PrintTo(const WayOut& w, std::ostream* out) {
  *out << w.scene << " " << nameOf(w.way) << (w.buttonName != nullptr ? w.buttonName : "");
}

std::string testName(const ::testing::TestParamInfo<WayOut>& info) {
  const WayOut& w = info.param;
  std::string name = std::string(w.scene) + "_" + nameOf(w.way) + (w.buttonName != nullptr ? w.buttonName : "");
  if (w.from == From::OverTheList) {
    name += "_OverTheMoreAppsList";
  }
  return name;
}

// An activity or side game with a result panel: out to the map before and on the panel, on by its
// Continue and by the back key once the panel shows, to the next station of the trip.
std::vector<WayOut> panelScene(const char* scene, const char* musicNext, bool musicAgainNext) {
  const char* next = trip::next(scene);
  return {
      {scene, Way::BackToMap, "SceneMap", 0.2f, kTheme, true},
      {scene, Way::BackKey, "SceneMap", 0.2f, kTheme, true},
      {scene, Way::Continue, next, 0.2f, musicNext, musicAgainNext},
      {scene, Way::BackKeyOnPanel, next, 0.2f, musicNext, musicAgainNext},
      {scene, Way::BackToMapOnPanel, "SceneMap", 0.2f, kTheme, true},
  };
}

std::vector<WayOut> table() {
  std::vector<WayOut> rows{
      {"SceneSplash", Way::ByItself, "SceneMenu", 1.0f, kTheme, true},
      {"SceneSplash", Way::BackKey, nullptr, 0, kNoMusic, false},
      {"SceneMenu", Way::BackKey, "SceneExit", 0.2f, kTheme, false},
      {"SceneMenu", Way::Button, "SceneMap", 0.2f, kTheme, false, "gfx/ButtonMap1.png", "Map"},
      {"SceneMenu", Way::Button, trip::first().scene, 0.2f, kGameplay, true, "gfx/ButtonPlay1.png", "Play"},
      {"SceneMenu", Way::Button, "ScenePersetujuan", 0.2f, kTheme, false, "gfx/ButtonForParents1.png", "ForParents"},
      {"SceneMenu", Way::Button, "SceneMore", 0.2f, kTheme, false, "gfx/ButtonMoregames.png", "MoreApps"},
      {"SceneMap", Way::BackKey, "SceneMenu", 0.2f, kTheme, false},
      {"SceneMap", Way::Button, "SceneMenu", 0.2f, kTheme, false, "gfx/ButtonHome1.png", "Home"},
      {"SceneExit", Way::BackKey, "SceneMenu", 0.2f, kTheme, true},
      {"SceneExit", Way::Button, "SceneMenu", 0.2f, kTheme, true, "gfx/ButtonNo1.png", "No"},
      {"SceneExit", Way::Button, kTheEnd, 0, kNoMusic, false, "gfx/ButtonYes1.png", "Yes"},
      {"SceneMore", Way::BackKey, "SceneMenu", 0.2f, kTheme, false, nullptr, nullptr, From::Started, "replace", false},
      {"SceneMore", Way::Button, "SceneMenu", 0.2f, kTheme, false, "gfx/ButtonClose1.png", "Close", From::Started,
       "replace", false},
      {"SceneMore", Way::Button, "ScenePersetujuan", 0.2f, kTheme, false, "gfx/MoreApps/PanelApp.png", "AnApp",
       From::Started, "push", false},
      {"ScenePersetujuan", Way::BackKey, "SceneMenu", 0.2f, kTheme, false},
      {"ScenePersetujuan", Way::Button, "SceneMenu", 0.2f, kTheme, false, "gfx/ButtonClose1.png", "Close"},
      {"ScenePersetujuan", Way::BackKey, "SceneMore", 0, kTheme, false, nullptr, nullptr, From::OverTheList, "pop"},
      {"ScenePersetujuan", Way::Button, "SceneMore", 0, kTheme, false, "gfx/ButtonClose1.png", "Close",
       From::OverTheList, "pop"},
      {"SceneSetting", Way::BackKey, "SceneMenu", 0.2f, kTheme, false},
      {"SceneSetting", Way::Button, "SceneMenu", 0.2f, kTheme, false, "gfx/ButtonHome1.png", "Home"},
      {"SceneDialogCleaning", Way::BackKey, "SceneMap", 0.2f, kTheme, true},
      {"SceneDialogCleaning", Way::Button, "SceneMap", 0.2f, kTheme, true, "gfx/ButtonClose1.png", "Close"},
      {"SceneDialogCleaning", Way::Button, trip::next("SceneDialogCleaning"), 0.2f, kGameplay, true,
       "gfx/ButtonWaiting1.png", "WaitingRoom"},
      {"SceneDialogCleaning", Way::Button, "SceneMiniGame1b", 0.2f, kGameplay, true, "gfx/ButtonToilet1.png",
       "RestRoom"},
      {"SceneDialogCleaning", Way::Button, "SceneMiniGame1c", 0.2f, kGameplay, true, "gfx/ButtonKabin1.png", "Cabin"},
      // The luggage scanner has no panel: its game ends in the body scanner.
      {"SceneBermain3a", Way::BackToMap, "SceneMap", 0.2f, kTheme, true},
      {"SceneBermain3a", Way::BackKey, "SceneMap", 0.2f, kTheme, true},
      {"SceneBermain3a", Way::ByItself, trip::next("SceneBermain3a"), 0.2f, kGameplay, true},
      // The body scanner's back key goes back to a new luggage scan until its panel shows.
      {"SceneBermain3b", Way::BackToMap, "SceneMap", 0.2f, kTheme, true},
      {"SceneBermain3b", Way::BackKey, "SceneBermain3a", 0.2f, kGameplay, true},
      {"SceneBermain3b", Way::Continue, trip::next("SceneBermain3b"), 0.2f, kGameplay, true},
      {"SceneBermain3b", Way::BackKeyOnPanel, trip::next("SceneBermain3b"), 0.2f, kGameplay, true},
      {"SceneBermain3b", Way::BackToMapOnPanel, "SceneMap", 0.2f, kTheme, true},
      // The telephone has no panel and no music of its own.
      {"SceneMiniGame2", Way::BackToMap, "SceneMap", 0.2f, kTheme, true},
      {"SceneMiniGame2", Way::BackKey, "SceneMap", 0.2f, kTheme, true},
      // The flight game's back key goes to the map even once its panel shows.
      {"SceneMiniGame4", Way::BackToMap, "SceneMap", 0.2f, kTheme, true},
      {"SceneMiniGame4", Way::BackKey, "SceneMap", 0.2f, kTheme, true},
      {"SceneMiniGame4", Way::Continue, trip::next("SceneMiniGame4"), 0.2f, kNoMusic, false},
      {"SceneMiniGame4", Way::BackKeyOnPanel, "SceneMap", 0.2f, kTheme, true},
      {"SceneMiniGame4", Way::BackToMapOnPanel, "SceneMap", 0.2f, kTheme, true},
  };
  const std::vector<std::vector<WayOut>> panels{
      panelScene("SceneBermain1", kGameplay, true),
      panelScene("SceneBermain2", kGameplay, true),
      panelScene("SceneBermain4", kGameplay, true),
      panelScene("SceneBermain5", kGameplay, true),
      panelScene("SceneBermain6", kGameplay, true),
      panelScene("SceneBermain7", kGameplay, true),
      panelScene("SceneBermain8", kGameplay, true),
      // The baggage claim goes on to the cleaning chooser with the main theme.
      panelScene("SceneBermain9", kTheme, true),
      panelScene("SceneMiniGame1a", kGameplay, true),
      panelScene("SceneMiniGame1b", kGameplay, true),
      panelScene("SceneMiniGame1c", kGameplay, true),
      panelScene("SceneMiniGame3", kGameplay, true),
  };
  for (const auto& scene : panels) {
    rows.insert(rows.end(), scene.begin(), scene.end());
  }
  return rows;
}

bool onThePanel(Way way) {
  return way == Way::BackKeyOnPanel || way == Way::BackToMapOnPanel || way == Way::Continue;
}

// A button popped in (the menu's breathe a little about their full size), its centre on the screen.
engine::Node* buttonUp(const sim::Simulator& sim, const std::string& picture) {
  for (engine::Node* n : sim.nodesShowing(picture)) {
    const engine::Vec2 at = play::centre(n);
    if (n->scale() >= 0.9f && at.x >= 0 && at.x <= 1024 && at.y >= 0 && at.y <= 768) {
      return n;
    }
  }
  return nullptr;
}

class WaysOutTest : public GameTest, public ::testing::WithParamInterface<WayOut> {
protected:
  // The scene on screen as the row wants it, its opening over, its panel up for a way of the panel.
  ::testing::AssertionResult reach(const WayOut& w) {
    if (w.from == From::OverTheList) {
      if (!sim.startScene("SceneMore")) {
        return ::testing::AssertionFailure() << "no more-apps list";
      }
      sim.wait(2);
      sim.tapPicture("gfx/MoreApps/PanelApp.png");
    } else if (!sim.startScene(w.scene)) {
      return ::testing::AssertionFailure() << w.scene << " is not built";
    }
    if (auto r = play::waitForScene(sim, w.scene, 2); !r) {
      return r;
    }
    if (w.way == Way::ByItself) {
      // The splash's time, or the luggage scanner's game, is the way itself.
      return ::testing::AssertionSuccess();
    }
    if (!onThePanel(w.way)) {
      // The opening plays out: buttons pop in, the music and the scene's own loops start.
      sim.wait(3);
      return ::testing::AssertionSuccess();
    }
    const play::SceneGame game = play::sceneGame(w.scene);
    if (game == nullptr) {
      return ::testing::AssertionFailure() << w.scene << " has no play helper to bring its panel up";
    }
    return game(sim);
  }

  // Takes the way out; false when what it presses is not there.
  ::testing::AssertionResult take(const WayOut& w) {
    const auto press = [&](const char* picture) -> ::testing::AssertionResult {
      engine::Node* b = buttonUp(sim, picture);
      if (b == nullptr) {
        return ::testing::AssertionFailure() << "no " << picture << " up in " << sim.sceneName();
      }
      sim.tap(play::centre(b));
      return ::testing::AssertionSuccess();
    };
    switch (w.way) {
    case Way::ByItself:
      if (std::string(w.scene) == "SceneSplash") {
        return ::testing::AssertionSuccess();
      }
      return play::sceneGame(w.scene)(sim);
    case Way::BackKey:
    case Way::BackKeyOnPanel:
      sim.back();
      return ::testing::AssertionSuccess();
    case Way::BackToMap:
    case Way::BackToMapOnPanel:
      return press("gfx/ButtonBackMap1.png");
    case Way::Continue:
      return press("gfx/ButtonContinue.png");
    case Way::Button:
      if (std::string(w.button) == "gfx/MoreApps/PanelApp.png") {
        // An app's panel takes taps once it has come to rest: the list's own buttons are its rows.
        sim.tap(centreOf(w.button));
        return ::testing::AssertionSuccess();
      }
      return press(w.button);
    }
    return ::testing::AssertionFailure() << "no such way";
  }
};

TEST_P(WaysOutTest, LeadsWhereItShouldWithTheMusicAndTheSoundsStopped) {
  const WayOut& w = GetParam();
  if (!SceneRegistry::has(w.scene)) {
    ASSERT_TRUE(play::notBuiltYet(w.scene)) << w.scene << " is neither built nor listed as still to come";
    GTEST_SKIP() << w.scene << " is still to come";
  }
  ASSERT_TRUE(reach(w));
  std::set<unsigned> loopsBefore;
  for (const auto& [id, name] : sim.sound().loopingEffects()) {
    loopsBefore.insert(id);
  }
  const int before = play::traceSize(sim);
  ASSERT_TRUE(take(w));

  const bool toCome = w.target != nullptr && w.target != kTheEnd && play::notBuiltYet(w.target);
  if (w.target == nullptr || toCome) {
    sim.wait(1);
    EXPECT_TRUE(play::eventsSince(sim, before, "scene").empty()) << "the scene stays";
    EXPECT_EQ(sim.sceneName(), w.scene);
    const std::vector<std::string> effects = play::effectsSince(sim, before);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "sfx/touch.ogg"), toCome ? 1 : 0)
        << (toCome ? "the press only clicks" : "nothing is heard");
    return;
  }
  if (w.target == kTheEnd) {
    sim.wait(0.5);
    EXPECT_TRUE(sim.ended()) << "the game ends";
    EXPECT_EQ(play::eventsSince(sim, before, "exit").size(), 1U);
    EXPECT_TRUE(play::eventsSince(sim, before, "scene").empty());
    return;
  }

  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return !play::eventsSince(sim, before, "scene").empty(); }, w.way == Way::ByItself ? 8 : 1))
      << "no change of scene asked for";
  const int asked = play::indexOf(sim, "scene", "action", w.action, before);
  ASSERT_GE(asked, 0) << "no " << w.action << " asked for";
  const engine::Trace::Event change = sim.trace().events()[static_cast<std::size_t>(asked)];
  EXPECT_EQ(change.text("to"), w.target);
  EXPECT_NEAR(change.number("fade", 0), w.fade, 1e-6);
  EXPECT_EQ(play::eventsSince(sim, before, "scene").size(), 1U) << "one change of scene";

  // Every effect of the scene left stops as it goes, before the next scene is asked for.
  const int stopped = play::indexOf(sim, "effect", "action", "stop-all", before);
  if (w.stopsEffects) {
    EXPECT_GE(stopped, 0) << "no effect stopped";
    EXPECT_LT(stopped, asked);
  } else {
    EXPECT_LT(stopped, 0) << "the list leaves its sounds as they are";
  }

  ASSERT_TRUE(play::waitForScene(sim, w.target, 2));
  sim.wait(3);
  for (const auto& [id, name] : sim.sound().loopingEffects()) {
    EXPECT_EQ(loopsBefore.count(id), 0U) << name << " of " << w.scene << " still loops in " << w.target;
  }
  EXPECT_EQ(sim.sound().music(), w.music);
  const std::vector<engine::Trace::Event> music = play::eventsSince(sim, before, "music");
  EXPECT_EQ(std::any_of(music.begin(), music.end(), [](const auto& e) { return e.text("action") == "play"; }),
            w.musicAgain)
      << "the music " << (w.musicAgain ? "starts anew" : "goes on without a new start");
}

INSTANTIATE_TEST_SUITE_P(EveryScene, WaysOutTest, ::testing::ValuesIn(table()), testName);

// Every scene the game has is in the table, and every scene the table leads to is built or still
// to come; a scene with a panel has the ways of its panel unless it is still to come.
TEST(WaysOutTable, CoversEveryScene) {
  std::map<std::string, std::set<Way>> ways;
  for (const WayOut& w : table()) {
    ways[w.scene].insert(w.way);
    if (w.target != nullptr && w.target != kTheEnd) {
      EXPECT_TRUE(SceneRegistry::has(w.target) || play::notBuiltYet(w.target))
          << w.scene << " leads to " << w.target << ", which is neither built nor listed as still to come";
    }
  }
  for (const std::string& scene : SceneRegistry::names()) {
    EXPECT_EQ(ways.count(scene), 1U) << scene << " has no ways out in the table";
  }
}

} // namespace
