// The cleaning chooser as a child meets it: opened from the map, the dialog flying in, each of its
// buttons (also while still flying), the back key; checked by what is seen and heard.
#include <string>
#include <vector>

#include "scenes/sidegames/cleaning/chooser/SceneDialogCleaning.h"
#include "support/game_test.h"
#include "support/not_built.h"

namespace {

using engine::Vec2;

// Opens the chooser directly, without the map. The parameterised tests below inherit this start,
// so the waits in them count from the beginning of the opening.
class DialogCleaningTest : public GameTest {
protected:
  void SetUp() override { start("SceneDialogCleaning"); }
};

TEST_F(DialogCleaningTest, TheDialogFliesInAndTheCaptionsGrowWhileTheThemePlays) {
  ASSERT_FALSE(sim.events("bridge", "method", "logEvent").empty());
  EXPECT_EQ(sim.events("bridge", "method", "logEvent").back().text("arg"), "SceneDialogCleaning");
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  // Forgets what starting the scene recorded, so that the empty lists at the end of the test speak
  // for the opening alone.
  sim.trace().clear();
  const engine::Node* dialog = sim.findPicture("gfx/DialogPilih.png");
  const engine::Node* waitingButton = sim.findPicture("gfx/ButtonWaiting1.png");
  const engine::Node* close = sim.findPicture("gfx/ButtonClose1.png");
  const engine::Node* caption = sim.findPicture("gfx/TeksWaitingRoom.png");
  // The nodes are looked up once and read again after the waits, so the later checks follow the
  // same objects through their flight.
  ASSERT_TRUE(dialog && waitingButton && close && caption);
  EXPECT_GT(dialog->positionY(), 768) << "above the screen at first";
  EXPECT_GT(waitingButton->positionY(), 768);
  EXPECT_EQ(caption->scale(), 0);
  EXPECT_EQ(close->scale(), 0);
  sim.wait(0.65);
  EXPECT_LT(dialog->positionY(), 768) << "on its way down";
  EXPECT_EQ(caption->scale(), 0) << "the captions start growing at 0.7 s";
  // 0.65 + 0.6 = 1.25 s into the opening: by now everything has to have landed exactly, not just
  // nearly.
  sim.wait(0.6);
  EXPECT_EQ(dialog->position(), SceneDialogCleaning::kDialogPosition);
  EXPECT_EQ(waitingButton->position(), SceneDialogCleaning::kWaitingPosition);
  EXPECT_EQ(sim.findPicture("gfx/ButtonToilet1.png")->position(), SceneDialogCleaning::kToiletPosition);
  EXPECT_EQ(sim.findPicture("gfx/ButtonKabin1.png")->position(), SceneDialogCleaning::kCabinPosition);
  for (const char* p :
       {"gfx/TeksWaitingRoom.png", "gfx/TeksRestRoom.png", "gfx/TeksCabin.png", "gfx/ButtonClose1.png"}) {
    EXPECT_FLOAT_EQ(sim.findPicture(p)->scale(), 1) << p;
  }
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_TRUE(musicPlayed().empty());
  EXPECT_TRUE(effectsPlayed().empty()) << "the opening is silent";
}

struct Choice {
  // Becomes the last part of the test's name, so GoogleTest needs it to be unique within the list
  // and free of spaces and punctuation.
  const char* name;
  const char* button; // the normal picture; empty: the back key
  double after;       // seconds into the opening
  // The scene the press asks for. While that scene is not built, the test expects the click alone
  // and the theme playing on.
  const char* next;
};

class DialogChoiceTest : public DialogCleaningTest, public ::testing::WithParamInterface<Choice> {};

// Every way out clicks, stops the theme and fades to its scene, at once, even while still flying in.
TEST_P(DialogChoiceTest, LeavesAtOnceWithAClick) {
  const Choice& c = GetParam();
  sim.wait(c.after);
  // Cleared after the wait and before the press, so what is counted below comes from the press.
  sim.trace().clear();
  if (std::string(c.button).empty()) {
    sim.back();
  } else {
    // The centre is asked for only now, after the wait, so a button still in flight is tapped
    // where it is at this moment.
    sim.tap(centreOf(c.button));
  }
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  if (!play::notBuiltYet(c.next)) {
    EXPECT_EQ(scenesRequested(), std::vector<std::string>{c.next});
  } else {
    EXPECT_TRUE(scenesRequested().empty()) << c.next << " is not built yet: the press only clicks";
    EXPECT_EQ(sim.sceneName(), "SceneDialogCleaning");
    EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  }
}

// The times are chosen against the opening: 0.45 and 0.5 s come before the captions begin to grow
// at 0.7 s, 0.9 s catches the close button part-grown, and 1.3 s lies past the 1.25 s at which the
// test above finds everything in place.
INSTANTIATE_TEST_SUITE_P(Buttons, DialogChoiceTest,
                         ::testing::Values(Choice{"WaitingSettled", "gfx/ButtonWaiting1.png", 1.3, "SceneMiniGame1a"},
                                           Choice{"WaitingInFlight", "gfx/ButtonWaiting1.png", 0.45, "SceneMiniGame1a"},
                                           Choice{"ToiletSettled", "gfx/ButtonToilet1.png", 1.3, "SceneMiniGame1b"},
                                           Choice{"KabinInFlight", "gfx/ButtonKabin1.png", 0.5, "SceneMiniGame1c"},
                                           Choice{"CloseSettled", "gfx/ButtonClose1.png", 1.3, "SceneMap"},
                                           Choice{"CloseGrowing", "gfx/ButtonClose1.png", 0.9, "SceneMap"},
                                           Choice{"BackKeyAtOnce", "", 0.0, "SceneMap"},
                                           Choice{"BackKeySettled", "", 1.3, "SceneMap"}),
                         [](const ::testing::TestParamInfo<Choice>& p) { return std::string(p.param.name); });

TEST_F(DialogCleaningTest, TheWaitingRoomStartsItsOwnMusicOnceTheThemeIsStopped) {
  sim.wait(1.3);
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonWaiting1.png"));
  ASSERT_EQ(scenesRequested(), std::vector<std::string>{"SceneMiniGame1a"});
  EXPECT_EQ(sim.events("music", "action", "stop").size(), 1u) << "leaving stops the theme";
  // No wait stands between the tap and this check: the new room's music is asked for with the
  // change of scene, while the scene's name is checked only after the fade has had 0.5 s.
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sfx/gameplay.ogg"});
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneMiniGame1a");
}

// Starts on the map, so the chooser is entered with the theme already playing.
class MapToChooserTest : public GameTest {
protected:
  void SetUp() override { start("SceneMap"); }
};

TEST_F(MapToChooserTest, TheRubbishButtonOnTheMapOpensTheChooserAndTheThemeGoesOn) {
  sim.wait(2);
  ASSERT_EQ(sim.sound().music(), "sfx/theme.ogg");
  sim.trace().clear();
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonSampah1.png"));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneDialogCleaning"});
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneDialogCleaning");
  // The current music reads the same whether the theme ran on or was started afresh; only the
  // empty list of starts tells the two apart.
  EXPECT_TRUE(musicPlayed().empty()) << "the theme was not restarted";
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  sim.trace().clear();
  // With the 0.5 s above, 1.5 s have passed since the tap on the map. The close button starts at
  // scale 0 and needs this time to grow before it is tapped.
  sim.wait(1);
  sim.tap(centreOf("gfx/ButtonClose1.png"));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneMap");
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg") << "the map starts the theme again";
}

} // namespace
