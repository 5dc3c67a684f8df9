/*
 * Drives the settings page through its buttons in the simulator and compares what the player sees
 * and hears with what goes out to the platform. The tests come in through the gate with the right
 * answers, except one that starts the scene directly and so shows what depends on the gate. Where
 * a single action is judged, the trace size is noted just before it and only later events are
 * read, which keeps the entry's own events out of the result. GateGuard and GlobalVar hold state
 * outside the scene, so some tests check them after the page has been left or call them without a
 * button.
 */
#include <cctype>
#include <string>
#include <vector>

#include "parents_test.h"

using parents::kFade;
using parents::kTouch;
using parents::ParentsTest;

namespace {

class SettingsTest : public ParentsTest {};

// One button of the page: its picture is how a test finds where to tap, and its call is the exact
// text that outsideCallsSince() must give back, argument included.
struct Link {
  const char* name;
  const char* picture;
  std::string call;
};

// The order matters: the first six stand left to right in the strip and are matched by index with
// the expected x positions, and the sticker button comes last because it stands elsewhere. A new
// strip link must be put before it, with its position added to the slide test.
const std::vector<Link>& links() {
  static const std::vector<Link> all{
      {"Rate", "gfx/Settings/ButtonRate1.png", "showRate"},
      {"Mail", "gfx/Settings/ButtonMail1.png", "showMail"},
      {"More", "gfx/Settings/ButtonMore1.png", "showMore"},
      {"Facebook", "gfx/Settings/ButtonFB1.png", "showFacebook"},
      {"Twitter", "gfx/Settings/ButtonTwitter1.png", "showTwitter"},
      {"Web", "gfx/Settings/ButtonWeb1.png", "showWebsite"},
      {"Sticker", "gfx/Settings/ButtonGetSticker1.png", std::string("showUrl ") + SceneSetting::kStickerUrl},
  };
  return all;
}

} // namespace

TEST_F(SettingsTest, EachLinkPressClicksOnceMakesOneCallAndTheSettingsStay) {
  enterSettings();
  for (const Link& link : links()) {
    SCOPED_TRACE(link.name);
    // Repeated presses show that a call does not use up the visit: the second and third must go
    // out just as the first did.
    for (int press = 1; press <= 3; ++press) {
      const std::size_t before = traceSize();
      sim.tap(centreOf(link.picture));
      EXPECT_EQ(outsideCallsSince(before), std::vector<std::string>{link.call});
      int clicks = 0;
      for (const auto& e : eventsSince(before, "effect")) {
        clicks += e.text("action") == "play" && e.text("name") == kTouch ? 1 : 0;
      }
      EXPECT_EQ(clicks, 1);
      EXPECT_TRUE(eventsSince(before, "scene").empty());
      EXPECT_EQ(sim.sceneName(), SceneSetting::kClassName);
    }
  }
  // Counted from the start of the trace, so 3 presses of 7 links must make 21 calls and the way in
  // through the gate must have made none.
  EXPECT_EQ(outsideCallsSince().size(), 3 * links().size());
}

TEST_F(SettingsTest, TheLinksSlideInToTheirPlacesInTheStrip) {
  // The gate is answered step by step here because enterSettings() returns only after the opening,
  // when the buttons have already stopped moving.
  startGate(true, -1);
  answer(rightLetters());
  tapOpen();
  sim.frames(2);
  ASSERT_EQ(sim.sceneName(), SceneSetting::kClassName);
  const float expectedX[] = {215, 355, 495, 635, 776, 917};
  for (std::size_t i = 0; i < 6; ++i) {
    // At the start each link must still be more than 200 to the right of its place: Rate, which
    // ends at 215, has to be beyond 415.
    EXPECT_GT(centreOf(links()[i].picture).x, expectedX[i] + 200) << links()[i].name << " starts off to the right";
  }
  sim.wait(parents::kSettingsOpening);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(centreOf(links()[i].picture).x, expectedX[i], 0.5) << links()[i].name;
    EXPECT_NEAR(centreOf(links()[i].picture).y, 704, 0.5) << links()[i].name;
  }
  EXPECT_NEAR(centreOf("gfx/Settings/PanelButton.png").x, 587, 0.5);
  EXPECT_NEAR(centreOf("gfx/Settings/ButtonGetSticker1.png").x, 241, 0.5);
  EXPECT_NEAR(sim.findPicture("gfx/Settings/ButtonGetSticker1.png")->scaleX(), 1.0f, 1e-4);
}

TEST_F(SettingsTest, HomeAndTheBackKeyReturnToTheMenuNotTheGateAndLockTheLinks) {
  // The second round enters through the gate again, which also shows that leaving by Home does not
  // prevent a later visit.
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "Home");
    enterSettings();
    const std::size_t before = traceSize();
    if (byBackKey) {
      sim.back();
    } else {
      sim.tap(centreOf(parents::kHome));
    }
    const auto changes = eventsSince(before, "scene");
    // An assertion that stops the test, since the lines below read the first change.
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].text("action"), "replace");
    EXPECT_EQ(changes[0].text("to"), "SceneMenu");
    EXPECT_NEAR(changes[0].number("fade"), 0.2, 1e-6);
    EXPECT_TRUE(eventsSince(before, "music").empty()) << "the music plays on";
    EXPECT_TRUE(outsideCallsSince(before).empty());
    // Checked before the fade is waited for: the guard has to close with the press, not when the
    // menu has finished appearing.
    EXPECT_FALSE(GateGuard::isOpen()) << "leaving the settings locks the way out";

    // Whatever runs next cannot use the settings' visit.
    logLines().clear();
    // Called directly, without the buttons, so that only the guard can stop them. Each refusal
    // logs one line, hence two lines and no outside call.
    GlobalVar::jniShowRate();
    GlobalVar::jniShowUrl(SceneSetting::kStickerUrl);
    EXPECT_TRUE(outsideCallsSince(before).empty());
    EXPECT_EQ(logLines().size(), 2U);
    sim.wait(kFade);
    EXPECT_EQ(sim.sceneName(), "SceneMenu");
  }
}

// The settings reached any way but through a right answer and Open: the links click and stay, but
// nothing gets out.
TEST_F(SettingsTest, WithoutTheGateTheLinksOpenNothing) {
  sim.launch();
  // Starting the scene by name passes by the gate, so no right answer has opened the guard.
  start(SceneSetting::kClassName);
  sim.wait(parents::kSettingsOpening);
  for (const Link& link : links()) {
    SCOPED_TRACE(link.name);
    const auto clicks = timesPlayed(kTouch);
    // Cleared for each link, so that the single line expected below belongs to this tap.
    logLines().clear();
    sim.tap(centreOf(link.picture));
    EXPECT_EQ(timesPlayed(kTouch), clicks + 1);
    EXPECT_EQ(logLines().size(), 1U) << "a refused call says so once";
    EXPECT_EQ(sim.sceneName(), SceneSetting::kClassName);
  }
  EXPECT_TRUE(outsideCallsSince().empty());
}

// A settings visit opens only the settings' links; it cannot be used to open another app.
TEST_F(SettingsTest, TheSettingsVisitDoesNotOpenOtherApps) {
  enterSettings();
  const std::size_t before = traceSize();
  // The refusal must not end the visit either: the Rate tap that follows still goes out, and it is
  // the only call in the list.
  GlobalVar::jniOpenOtherApps("com.example.elsewhere");
  EXPECT_TRUE(outsideCallsSince(before).empty());
  sim.tap(centreOf(links()[0].picture));
  EXPECT_EQ(outsideCallsSince(before), std::vector<std::string>{"showRate"}) << "the visit itself goes on";
}

// The music switch says what it does (on, off) and does what the menu's music button does: off
// stops the tune at once and is remembered, on brings the menu's theme back; the page stays.
TEST_F(SettingsTest, TheMusicSwitchTurnsTheMusicOffAndOnAndIsRemembered) {
  enterSettings();
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  ASSERT_NE(sim.findPicture("gfx/Settings/SwitchMusicOn.png"), nullptr);
  // The switch is found by the picture of its present state, so tapping the "on" picture turns the
  // music off and the next tap has to look for the "off" one.
  sim.tap(centreOf("gfx/Settings/SwitchMusicOn.png"));
  EXPECT_FALSE(GlobalVar::isMusicEnabled());
  EXPECT_EQ(sim.sound().music(), "") << "the tune stops at once";
  EXPECT_NE(sim.findPicture("gfx/Settings/SwitchMusicOff.png"), nullptr);
  EXPECT_EQ(sim.sceneName(), SceneSetting::kClassName);
  sim.tap(centreOf("gfx/Settings/SwitchMusicOff.png"));
  EXPECT_TRUE(GlobalVar::isMusicEnabled());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_NE(sim.findPicture("gfx/Settings/SwitchMusicOn.png"), nullptr);
  EXPECT_EQ(outsideCallsSince().size(), 0U) << "the switch calls nothing outside the game";
}

TEST_F(SettingsTest, TheSwitchShowsOffWhenTheMusicWasSwitchedOffBefore) {
  // Set before entering, so that the page has to take its first picture from the stored setting
  // and not from a tap.
  GlobalVar::setMusicEnabled(false);
  enterSettings();
  EXPECT_EQ(sim.findPicture("gfx/Settings/SwitchMusicOn.png"), nullptr);
  EXPECT_NE(sim.findPicture("gfx/Settings/SwitchMusicOff.png"), nullptr);
  EXPECT_EQ(sim.sound().music(), "");
}

TEST_F(SettingsTest, ThePageNamesTheGamesVersion) {
  enterSettings();
  const std::string prefix = "Airport Trip, version ";
  std::string version;
  for (const engine::Node* n : sim.layer()->children()) {
    // Nodes without text give null and are passed over. Finding the prefix at position 0 means the
    // text starts with it, and what follows is kept as the version.
    if (n->text() != nullptr && n->text()->rfind(prefix, 0) == 0) {
      version = n->text()->substr(prefix.size());
    }
  }
  // Stops here when no such text was found, because front() may not be called on an empty string.
  ASSERT_FALSE(version.empty());
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.front()))) << version;
}
