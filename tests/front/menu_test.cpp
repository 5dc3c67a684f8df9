/*
 * Runs the menu scene in a simulator and checks what it shows, what it plays and where it leads at
 * given moments. MenuTest starts SceneMenu for each test and keeps t0, the zero point for the
 * times given to at(). The tests move the simulated clock forward, tap pictures, then read nodes,
 * the current music or the event trace; a trace position taken before a tap limits later reads to
 * what came after it. Many times rest on one sequence: the title sound, a second sound 2.35 s
 * later that starts the theme, and a wait depending on that second sound before the title answers
 * again.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include "core/MoreAppsVar.h"
#include "front_test.h"

using engine::Vec2;
using front::runUntil;

namespace {
constexpr const char* kTitle = "gfx/TitleMenu.png";
constexpr const char* kAudioOn = "gfx/ButtonAudioOn.png";
constexpr const char* kAudioOff = "gfx/ButtonAudioMute.png";
constexpr const char* kTheme = "sfx/theme.ogg";

// The path is built from the MoreAppsVar package table, so app must lie between 0 and
// totalMoreApps - 1.
std::string iconOf(int app) {
  return std::string("gfx/MoreApps/") + MoreAppsVar::androidPackage[app] + ".png";
}

class MenuTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneMenu");
    // Zero is set one frame back, because the scene's actions have already run for a frame when
    // start() returns. Without this shift each time given to at() would be a frame late.
    t0 = sim.time() - front::kFrame;
  }
  // Seconds since the menu's actions started.
  void at(double t) { runUntil(sim, t0 + t); }
  double since() const { return sim.time() - t0; }
  // The centre is looked up at each tap, since the title keeps drifting and a stored point would
  // go stale.
  void tapTitle() { sim.tap(centreOf(kTitle)); }
  // Times and numbers of the title's second sounds so far.
  std::vector<std::pair<double, int>> subSounds() {
    std::vector<std::pair<double, int>> out;
    for (const auto& e : sim.events("effect", "action", "play")) {
      int n = 0;
      // sscanf gives 1 as soon as the number is read. The plain title sound "sfx/title.ogg"
      // differs at the underscore, so it gives 0 and is left out.
      if (std::sscanf(e.text("name").c_str(), "sfx/title_sub%d.ogg", &n) == 1) {
        out.emplace_back(e.t, n);
      }
    }
    return out;
  }
  double t0 = 0;
};
} // namespace

TEST_F(MenuTest, TheOpeningDropsTheTitleCrossesTheButtonsAndPopsTheSmallOnesIn) {
  EXPECT_GT(sim.findPicture(kTitle)->positionY(), 1000.0f) << "the title starts above the screen";
  // The two buttons start on each other's side and pass on the way: Map goes from x 765 to 365,
  // Play from 460 to 660.
  EXPECT_EQ(sim.findPicture("gfx/ButtonMap1.png")->position(), Vec2(765, 245));
  EXPECT_EQ(sim.findPicture("gfx/ButtonPlay1.png")->position(), Vec2(460, 245));

  struct Expected {
    std::string picture;
    Vec2 position;
    float scale;
    bool popsIn;
  };
  // Where each picture must stand once the opening is over. The app icon is the one entry that
  // rests at a scale other than 1.
  const Expected settled[] = {
      {"gfx/ButtonMap1.png", {365, 245}, 1, false},      {"gfx/ButtonPlay1.png", {660, 245}, 1, false},
      {"gfx/ButtonForParents1.png", {92, 704}, 1, true}, {kAudioOn, {225, 705}, 1, true},
      {"gfx/ButtonMoregames.png", {70, 83}, 1, true},    {iconOf(0), {66, 95}, 0.94f, true},
  };
  // This loop must run before the clock moves, as scale 0 can be seen only at the very start. The
  // null check stops the test before the pointer is used.
  for (const Expected& e : settled) {
    ASSERT_NE(sim.findPicture(e.picture), nullptr) << e.picture;
    if (e.popsIn) {
      EXPECT_EQ(sim.findPicture(e.picture)->scale(), 0.0f) << e.picture << " pops in from nothing";
    }
  }
  at(0.95);
  for (const Expected& e : settled) {
    engine::Node* n = sim.findPicture(e.picture);
    ASSERT_NE(n, nullptr) << e.picture;
    EXPECT_NEAR(n->positionX(), e.position.x, 1e-3) << e.picture;
    EXPECT_NEAR(n->positionY(), e.position.y, 1e-3) << e.picture;
    EXPECT_NEAR(n->scale(), e.scale, 1e-4) << e.picture;
  }
  // The title's drift and its drop add up; every drift cycle ends where the drop ended.
  for (double t : {3.0, 6.0, 9.0}) {
    at(t);
    EXPECT_NEAR(sim.findPicture(kTitle)->positionX(), 512, 0.01) << t;
    EXPECT_NEAR(sim.findPicture(kTitle)->positionY(), 539, 0.01) << t;
  }
}

TEST_F(MenuTest, TheTitleSpeaksOnArrivalAndCanBeTappedAgainOnlyWhenItsSequenceIsOver) {
  // Seconds from each second sound until the title answers again, by sub-sound number. Together
  // with the 2.35 s before it, a whole sequence lasts 4.45, 4.2 or 5.65 s.
  const std::map<int, double> waitAfterSub = {{1, 2.1}, {2, 1.85}, {3, 3.3}};
  EXPECT_EQ(timesPlayed("sfx/title.ogg"), 1) << "the title speaks as it arrives";
  std::set<int> seen;
  double sequenceStart = t0;
  // The test does not know which second sound comes next, so it repeats until all three numbers
  // are in the set. Twelve rounds are the limit; if one number is still lacking then, the size
  // check after the loop fails.
  for (int cycle = 0; cycle < 12 && seen.size() < 3; ++cycle) {
    // Counted once at the start of the round, so the comparison just before the wait ends also
    // covers the taps made while waiting for the second sound.
    const int titles = timesPlayed("sfx/title.ogg");
    // Tapping all through the sequence does nothing.
    while (subSounds().size() < static_cast<std::size_t>(cycle) + 1) {
      tapTitle();
      sim.frames(10);
      // Also ends the loop if the second sound never comes, which would otherwise keep it running
      // forever.
      ASSERT_LT(sim.time(), sequenceStart + 3.0) << "the second sound comes 2.35 s after the first";
    }
    // The pair is copied out, because the vector that subSounds() returns is gone after this
    // statement.
    const auto [subAt, n] = subSounds().back();
    EXPECT_NEAR(subAt - sequenceStart, 2.35, 2 * front::kFrame);
    ASSERT_TRUE(waitAfterSub.count(n) == 1) << "sub-sound " << n;
    seen.insert(n);
    EXPECT_EQ(sim.sound().music(), kTheme) << "the second sound starts the theme";
    // The two taps close in on the end of the wait from both sides. For sub-sound 1 the wait is
    // 2.1 s: a tap 2.0 s after it must do nothing, one at 2.15 s must start the title again.
    runUntil(sim, subAt + waitAfterSub.at(n) - 0.1);
    tapTitle();
    EXPECT_EQ(timesPlayed("sfx/title.ogg"), titles) << "not ready before the wait after sub-sound " << n;
    runUntil(sim, subAt + waitAfterSub.at(n) + 0.05);
    // Taken just before the tap that is accepted, since the next 2.35 s count from that tap.
    sequenceStart = sim.time();
    tapTitle();
    EXPECT_EQ(timesPlayed("sfx/title.ogg"), titles + 1) << "ready again after sub-sound " << n;
  }
  EXPECT_EQ(seen.size(), 3U) << "all three second sounds come up";
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{kTheme}) << "the theme starts once and plays on";
}

TEST_F(MenuTest, TheMusicSwitchStopsAndStartsTheThemeAtOnce) {
  // The second sound at 2.35 s has started the theme by now, so there is music to switch off.
  at(2.5);
  ASSERT_EQ(sim.sound().music(), kTheme);
  const int before = front::traceSize(sim);
  sim.tap(centreOf(kAudioOn));
  EXPECT_TRUE(sim.sound().music().empty()) << "switching off stops the music";
  EXPECT_NE(sim.findPicture(kAudioOff), nullptr);
  EXPECT_EQ(sim.findPicture(kAudioOn), nullptr);
  auto settings = front::eventsSince(sim, before, "setting");
  ASSERT_EQ(settings.size(), 1U);
  EXPECT_EQ(settings[0].text("key"), "MUSIC");
  // The second argument is the opposite of the expected value, so the check fails if that argument
  // is what comes back.
  EXPECT_FALSE(settings[0].flag("value", true));
  EXPECT_EQ(front::effectsSince(sim, before), std::vector<std::string>{"sfx/touch.ogg"});

  sim.tap(centreOf(kAudioOff));
  EXPECT_EQ(sim.sound().music(), kTheme) << "switching on starts the theme at once";
  // Read again from the same trace position, so the list holds both changes: entry 0 is switching
  // off, entry 1 switching on.
  settings = front::eventsSince(sim, before, "setting");
  ASSERT_EQ(settings.size(), 2U);
  EXPECT_TRUE(settings[1].flag("value", false));
  EXPECT_NE(sim.findPicture(kAudioOn), nullptr);
}

TEST_F(MenuTest, WithMusicOffTheTitleStillSpeaksAndTheThemeNeverStarts) {
  // Early enough to switch the music off before the second sound at 2.35 s would start the theme.
  at(0.8);
  sim.tap(centreOf(kAudioOn));
  ASSERT_NE(sim.findPicture(kAudioOff), nullptr);
  // The first sequence is over by 5.65 s at the latest, so the tap at 8 s is accepted. Its second
  // sound follows at about 10.35 s, well before the counts are taken at 16 s.
  at(8);
  ASSERT_EQ(subSounds().size(), 1U);
  tapTitle();
  at(16);
  EXPECT_EQ(timesPlayed("sfx/title.ogg"), 2);
  EXPECT_EQ(subSounds().size(), 2U);
  EXPECT_TRUE(musicPlayed().empty());
  EXPECT_TRUE(sim.sound().music().empty());
}

// Three simulators stand for three launches that share one settings file. Each lives in its own
// block, so it is destroyed before the next one starts.
TEST(MenuMusicSetting, TheStoredStateShowsAndHoldsOnTheNextLaunch) {
  // The process id keeps test runs going on at the same time from sharing the file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("front-music-" + std::to_string(::getpid()) + ".settings")).string();
  // A file left by an earlier run with the same id would change the state the first launch finds.
  std::filesystem::remove(path);
  {
    sim::Simulator first(sim::Options{.settings = path});
    ASSERT_TRUE(first.startScene("SceneMenu"));
    first.wait(1);
    ASSERT_TRUE(first.tapPicture(kAudioOn));
    ASSERT_NE(first.findPicture(kAudioOff), nullptr);
  }
  {
    sim::Simulator second(sim::Options{.settings = path});
    ASSERT_TRUE(second.startScene("SceneMenu"));
    EXPECT_NE(second.findPicture(kAudioOff), nullptr) << "the switch shows the stored state";
    EXPECT_EQ(second.findPicture(kAudioOn), nullptr);
    second.wait(7);
    // Shows that the scene did play its sounds, so the lack of music in the next check means
    // something.
    EXPECT_FALSE(second.events("effect", "action", "play").empty());
    EXPECT_TRUE(second.events("music", "action", "play").empty()) << "no theme with music off";
    // Switched on again here, which is the state the third launch must find.
    ASSERT_TRUE(second.tapPicture(kAudioOff));
    EXPECT_EQ(second.sound().music(), kTheme);
  }
  {
    sim::Simulator third(sim::Options{.settings = path});
    ASSERT_TRUE(third.startScene("SceneMenu"));
    EXPECT_NE(third.findPicture(kAudioOn), nullptr);
    third.wait(3);
    EXPECT_EQ(third.sound().music(), kTheme);
  }
  std::filesystem::remove(path);
}

TEST_F(MenuTest, TheMoreAppsIconShowsEachAppForOneSecondInTurn) {
  std::vector<std::string> shown;
  std::vector<double> changedAt;
  // 630 frames, counting 60 to the second, make 10.5 s: room for ten changes, with half a second
  // to spare before an eleventh.
  for (int i = 0; i < 60 * 10 + 30; ++i) {
    // Stays empty if no icon is on screen. That would be recorded as an entry of its own and break
    // the comparison with the expected order.
    std::string now;
    for (int app = 0; app < MoreAppsVar::totalMoreApps; ++app) {
      if (sim.findPicture(iconOf(app)) != nullptr) {
        now = iconOf(app);
      }
    }
    if (shown.empty() || shown.back() != now) {
      shown.push_back(now);
      changedAt.push_back(sim.time());
    }
    sim.frames(1);
  }
  std::vector<std::string> expected;
  // Eleven entries, the first icon and ten changes. The remainder wraps round to the first app:
  // with nine apps, k = 9 expects app 0 again and k = 10 app 1.
  for (int k = 0; k <= 10; ++k) {
    expected.push_back(iconOf(k % MoreAppsVar::totalMoreApps));
  }
  ASSERT_EQ(shown, expected);
  // Starts at 2 because changedAt[0] is when watching began, not a change, so the first interval
  // is not a full second.
  for (std::size_t k = 2; k < changedAt.size(); ++k) {
    EXPECT_NEAR(changedAt[k] - changedAt[k - 1], 1.0, 1e-6);
  }
  // A new picture keeps the icon's place and size.
  engine::Node* icon = sim.findPicture(shown.back());
  EXPECT_EQ(icon->position(), Vec2(66, 95));
  EXPECT_NEAR(icon->scale(), 0.94f, 1e-4);
}

TEST_F(MenuTest, TheMoreAppsFrameSqueezesThenOpensTheListAndFreezesTheMenuMeanwhile) {
  // The longest sequence ends 2.35 + 3.3 = 5.65 s in. A title that was not ready would ignore the
  // tap below anyway, and the freeze would go untested.
  at(7.5); // the title is ready again
  const int before = front::traceSize(sim);
  const int titles = timesPlayed("sfx/title.ogg");
  sim.tap(centreOf("gfx/ButtonMoregames.png"));
  EXPECT_EQ(front::effectsSince(sim, before), std::vector<std::string>{"sfx/touch.ogg"});
  tapTitle();
  EXPECT_EQ(timesPlayed("sfx/title.ogg"), titles) << "frozen during the squeeze";
  // Worked back to about the moment of the first tap, from after both taps. The check on the scene
  // change allows two frames either way.
  const double tapped = sim.time() - 3 * front::kFrame;
  runUntil(sim, tapped + 0.2);
  EXPECT_LT(sim.findPicture("gfx/ButtonMoregames.png")->scale(), 0.8f) << "the frame squeezes";
  EXPECT_TRUE(front::eventsSince(sim, before, "scene").empty()) << "the list waits for the squeeze";
  runUntil(sim, tapped + 0.4);
  const auto changes = front::eventsSince(sim, before, "scene");
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0].text("to"), "SceneMore");
  EXPECT_EQ(changes[0].text("action"), "replace");
  EXPECT_NEAR(changes[0].number("fade"), 0.2, 1e-6);
  EXPECT_NEAR(changes[0].t - tapped, 0.325, 2 * front::kFrame);
  EXPECT_EQ(sim.sound().music(), kTheme) << "the theme plays on into the list";
}

TEST_F(MenuTest, TheCloudsAndAircraftDriftAndComeBack) {
  struct Sample {
    const char* picture;
    // Which of the nodes showing this picture is meant, counted from 1.
    int k;
    double t;
    float x;
  };
  // Cloud 0 starts at 955 and drifts 100 per 3.5 s; past 1200 it goes back to -400. The
  // helicopters cross in 9 s and start again.
  // In order of time.
  const Sample samples[] = {
      {"gfx/Heli1.png", 1, 4.5, 550},  {"gfx/Heli2.png", 1, 4.5, 450},   {"gfx/Awan1.png", 1, 7.0, 1155},
      {"gfx/Heli1.png", 1, 9.0, -200}, {"gfx/Heli2.png", 1, 9.0, 1200},  {"gfx/Awan1.png", 1, 10.5, -400},
      {"gfx/Heli1.png", 1, 13.5, 550}, {"gfx/Awan1.png", 1, 14.0, -300},
  };
  // The clock only runs forward, hence the sorting by time; samples with equal times read the same
  // frame. For the helicopters 4.5 and 13.5 s are halfway across and 9 s is the restart. The cloud
  // is at 955 + 200 = 1155 after 7 s; at 10.5 s it would reach 1255, so it is back at -400.
  for (const Sample& s : samples) {
    at(s.t);
    engine::Node* n = sim.findPicture(s.picture, s.k);
    ASSERT_NE(n, nullptr) << s.picture;
    EXPECT_NEAR(n->positionX(), s.x, 0.5) << s.picture << " at " << s.t;
  }
}

// Buttons and the back key lead where the navigation table says, once the scene is built; a
// target not built yet only clicks and the menu stays usable.
struct Way {
  const char* name;
  const char* button; // nullptr: the back key
  const char* target;
};

// Adds the parameter to MenuTest, so each way out gets a freshly started menu and the same
// helpers.
class MenuWayTest : public MenuTest, public ::testing::WithParamInterface<Way> {};

TEST_P(MenuWayTest, LeadsToItsScene) {
  const Way& way = GetParam();
  // Late enough for the theme to be playing, which the next line makes sure of.
  at(3);
  ASSERT_EQ(sim.sound().music(), kTheme);
  const int before = front::traceSize(sim);
  if (way.button != nullptr) {
    sim.tap(centreOf(way.button));
  } else {
    sim.back();
  }
  // Asked at run time, so one table serves both cases and a row can stay as it is when its target
  // gets built.
  if (!play::notBuiltYet(way.target)) {
    // The menu leaves the music alone; the next scene's opening chooses it.
    front::expectEntered(sim, before, way.target, way.button != nullptr);
    if (way.button == nullptr) {
      EXPECT_TRUE(front::effectsSince(sim, before).empty()) << "the back key makes no sound";
    }
  } else {
    EXPECT_EQ(front::effectsSince(sim, before),
              way.button != nullptr ? std::vector<std::string>{"sfx/touch.ogg"} : std::vector<std::string>{})
        << "it only clicks (the back key not even that)";
    EXPECT_TRUE(front::eventsSince(sim, before, "scene").empty());
    EXPECT_EQ(sim.sceneName(), "SceneMenu");
    sim.wait(0.5);
    const int titles = timesPlayed("sfx/title.ogg");
    // By 10 s the longest sequence is over, so a tap that is not accepted can only mean that the
    // menu stayed frozen.
    at(10);
    tapTitle();
    EXPECT_EQ(timesPlayed("sfx/title.ogg"), titles + 1) << "the menu is still alive";
  }
}

// The last argument names each case after its row, as in Menu/MenuWayTest.LeadsToItsScene/Map.
// GoogleTest wants these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Menu, MenuWayTest,
                         ::testing::Values(Way{"Map", "gfx/ButtonMap1.png", "SceneMap"},
                                           Way{"Play", "gfx/ButtonPlay1.png", "SceneBermain1"},
                                           Way{"ForParents", "gfx/ButtonForParents1.png", "ScenePersetujuan"},
                                           Way{"BackKey", nullptr, "SceneExit"}),
                         [](const ::testing::TestParamInfo<Way>& param) { return std::string(param.param.name); });
