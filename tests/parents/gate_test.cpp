#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/MoreAppsVar.h"
#include "parents_test.h"

using parents::kClose;
using parents::kFade;
using parents::kGateOpening;
using parents::kTouch;
using parents::ParentsTest;

namespace {

class GateTest : public ParentsTest {};

// Every letter other than `right`, each once.
std::vector<int> wrongLetters(int right) {
  // The letters come out in rising order, so front() is the smallest wrong one and back() the
  // largest: for right = 5 the list is 1, 2, 3, 4, for right = 1 it is 2, 3, 4, 5.
  std::vector<int> out;
  for (int l = 1; l <= gate::kLetterCount; ++l) {
    if (l != right) {
      out.push_back(l);
    }
  }
  return out;
}

} // namespace

TEST_F(GateTest, ShowsThreeQuestionsFiveLettersAndALockedOpenAfterItsOpening) {
  startGate(true, -1);
  const std::vector<int> questions = shownQuestions();
  ASSERT_EQ(questions.size(), 3U);
  // Only the first two are compared, since the third may repeat either of them and a check on it
  // would fail at random.
  EXPECT_NE(questions[0], questions[1]);
  for (int i = 0; i < 3; ++i) {
    // shownQuestions sorts the pictures from left to right, so this ties each slot on screen to
    // the gate's own question for it. Swapped pictures would make a correct answer count as wrong.
    EXPECT_EQ(questions[static_cast<std::size_t>(i)], gate()->questionNumber(i));
  }
  for (int letter = 1; letter <= 5; ++letter) {
    EXPECT_TRUE(letterEnabled(letter)) << letter;
    EXPECT_NEAR(sim.findPicture(parents::letterPicture(letter))->scaleX(), 1.0f, 1e-4);
  }
  EXPECT_FALSE(openEnabled());
  EXPECT_EQ(sim.findPicture(parents::kUndo), nullptr) << "nothing to undo yet";
  // Zero marks an empty slot; letters start at 1, so the two cannot be confused.
  EXPECT_EQ(shownAnswers(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg") << "the gate keeps (or starts) the main theme";
  EXPECT_TRUE(outsideCallsSince().empty());
}

// A visit asks three different questions ("WRIST WATCH" twice in one visit asked a grown-up the
// same thing twice), and over many visits every question comes up in every place and every set of
// three in every order comes up.
TEST_F(GateTest, AVisitAsksThreeDifferentQuestionsAndEverySetComesUp) {
  sim.launch();
  std::set<std::vector<int>> sets;
  std::set<std::pair<int, int>> placed;
  for (int visit = 0; visit < 600; ++visit) {
    start(ScenePersetujuan::kClassName);
    const std::vector<int> shown = shownQuestions();
    ASSERT_EQ(shown.size(), 3U);
    for (int i = 0; i < 3; ++i) {
      const int q = shown[static_cast<std::size_t>(i)];
      ASSERT_GE(q, 1);
      ASSERT_LE(q, 5);
      ASSERT_EQ(q, gate()->questionNumber(i));
      placed.insert({i, q});
    }
    ASSERT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3U)
        << "visit " << visit << ": " << ::testing::PrintToString(shown);
    sets.insert(shown);
  }
  EXPECT_EQ(placed.size(), 15U) << "every picture comes up in every place";
  EXPECT_EQ(sets.size(), 60U) << "every three in every order";
}

// The gate draws from a generator of its own: a visit leaves the game's generator as it was (the
// rest of the game makes the same choices with or without one), and the same seed asks the same
// questions again, another seed others.
TEST_F(GateTest, TheQuestionsComeFromTheGatesOwnSeedAndTheGamesGeneratorIsLeftAlone) {
  sim.launch();
  const auto visit = [this](std::uint32_t seed) {
    GateGuard::seedQuestions(seed);
    const std::uint64_t game = GlobalVar::random().state();
    std::vector<std::vector<int>> asked;
    for (int i = 0; i < 4; ++i) {
      start(ScenePersetujuan::kClassName);
      sim.wait(kGateOpening);
      asked.push_back(shownQuestions());
    }
    EXPECT_EQ(GlobalVar::random().state(), game) << "the game's generator was drawn from";
    return asked;
  };
  const auto first = visit(12345);
  EXPECT_EQ(visit(12345), first);
  EXPECT_NE(visit(54321), first);
}

// Started on its own (airport-sim --scene ScenePersetujuan, the soak's sessions that begin at the
// gate), the gate is as the menu leaves it: its right answers lead to the parents' settings, not to
// the other-app path (the selected app held 0 there).
TEST_F(GateTest, StartedOnItsOwnItsRightAnswersLeadToTheParentsSettingsAsFromTheMenu) {
  start(ScenePersetujuan::kClassName);
  sim.wait(kGateOpening);
  answer(rightLetters());
  tapOpen();
  sim.wait(kFade);
  EXPECT_EQ(sim.sceneName(), "SceneSetting");
  EXPECT_TRUE(outsideCallsSince().empty()) << outsideCallsSince().front();
  EXPECT_EQ(GateGuard::pass(), GateGuard::Pass::Settings);
}

// For the questions drawn, every one of the 125 three-letter answers: Open is enabled for the
// right one only, the answer pictures show what was chosen and the letters lock at three.
TEST_F(GateTest, OpenIsEnabledForExactlyTheRightOneOfAllAnswers) {
  startGate(true, -1);
  // Read once for all the rounds: the loops stay within one visit and take answers back with Undo,
  // so the questions must stay the same throughout.
  const std::vector<int> right = rightLetters();
  ASSERT_EQ(right.size(), 3U);
  int enabledCount = 0;
  for (int a = 1; a <= 5; ++a) {
    for (int b = 1; b <= 5; ++b) {
      for (int c = 1; c <= 5; ++c) {
        const std::vector<int> tried{a, b, c};
        // Counted afresh in each round, so that sounds from earlier rounds stay out of the
        // difference.
        const auto clicks = timesPlayed(kTouch);
        answer(tried);
        ASSERT_EQ(timesPlayed(kTouch), clicks + 3) << "one click per letter";
        ASSERT_EQ(shownAnswers(), tried);
        const bool enabled = openEnabled();
        EXPECT_EQ(enabled, tried == right) << a << b << c;
        enabledCount += enabled ? 1 : 0;
        for (int letter = 1; letter <= 5; ++letter) {
          ASSERT_FALSE(letterEnabled(letter)) << "no fourth answer";
        }
        // Three answers lock the letters, so all three must be taken back before the next round
        // can enter its own.
        tapUndo();
        tapUndo();
        tapUndo();
        ASSERT_EQ(shownAnswers(), (std::vector<int>{0, 0, 0}));
      }
    }
  }
  // The comparison inside the loops would also hold if `right` contained a letter outside 1 to 5
  // and Open stayed locked all along. A count of exactly one rules that out.
  EXPECT_EQ(enabledCount, 1);
  EXPECT_EQ(sim.sceneName(), ScenePersetujuan::kClassName) << "answering alone never leaves";
  EXPECT_TRUE(outsideCallsSince().empty());
}

TEST_F(GateTest, UndoStepsBackOneAnswerAndRelocksOpen) {
  startGate(true, -1);
  const std::vector<int> right = rightLetters();
  answer(right);
  ASSERT_TRUE(openEnabled());

  tapUndo();
  EXPECT_FALSE(openEnabled()) << "a right set undone is no longer right";
  // Only the last slot is emptied: right letters 2, 5, 1 would now show as 2, 5, 0.
  EXPECT_EQ(shownAnswers(), (std::vector<int>{right[0], right[1], 0}));
  for (int letter = 1; letter <= 5; ++letter) {
    EXPECT_TRUE(letterEnabled(letter)) << "room for the third answer again";
  }
  // The gate's own count is checked apart from the pictures, since an answer could vanish from the
  // screen and still be counted.
  EXPECT_EQ(gate()->answerCount(), 2);

  // A wrong third answer keeps Open locked; the right one unlocks it again.
  const int wrong = wrongLetters(right[2]).front();
  tapLetter(wrong);
  EXPECT_FALSE(openEnabled());
  // The wrong letter has to come out first. With three answers in, the letters are locked and a
  // tap on the right one would do nothing.
  tapUndo();
  tapLetter(right[2]);
  EXPECT_TRUE(openEnabled());

  // Undo all the way: Undo itself goes away at zero answers.
  tapUndo();
  tapUndo();
  tapUndo();
  EXPECT_EQ(sim.findPicture(parents::kUndo), nullptr);
  EXPECT_EQ(gate()->answerCount(), 0);
  EXPECT_FALSE(openEnabled());
  for (int letter = 1; letter <= 5; ++letter) {
    EXPECT_TRUE(letterEnabled(letter));
  }
}

TEST_F(GateTest, ThreeAnswersWithOneWrongLockTheLettersAndKeepOpenLocked) {
  startGate(true, -1);
  const std::vector<int> right = rightLetters();
  for (int wrongSlot = 0; wrongSlot < 3; ++wrongSlot) {
    std::vector<int> tried = right;
    // One slot at a time is made wrong, which shows that each position counts by itself. With
    // right letters 2, 5, 1 and wrongSlot 1, the answer tried is 2, 4, 1.
    tried[static_cast<std::size_t>(wrongSlot)] = wrongLetters(right[static_cast<std::size_t>(wrongSlot)]).back();
    answer(tried);
    EXPECT_FALSE(openEnabled()) << "slot " << wrongSlot;
    for (int letter = 1; letter <= 5; ++letter) {
      EXPECT_FALSE(letterEnabled(letter));
    }
    // A tap on a locked letter changes nothing and makes no sound.
    const auto clicks = timesPlayed(kTouch);
    tapLetter(1);
    EXPECT_EQ(timesPlayed(kTouch), clicks);
    EXPECT_EQ(shownAnswers(), tried);
    // Tapping the locked Open does nothing either.
    tapOpen();
    EXPECT_EQ(sim.sceneName(), ScenePersetujuan::kClassName);
    tapUndo();
    for (int letter = 1; letter <= 5; ++letter) {
      EXPECT_TRUE(letterEnabled(letter)) << "Undo on the last answer re-enables the letters";
    }
    // The first Undo freed only the last slot; the other two must be emptied as well before the
    // next wrongSlot starts.
    tapUndo();
    tapUndo();
  }
  EXPECT_TRUE(outsideCallsSince().empty());
}

// The callbacks are public: calling them out of turn must not write past the three answers nor
// open the way out.
TEST_F(GateTest, OutOfTurnCallsNeitherOverflowTheAnswersNorOpen) {
  startGate(true, -1);
  ScenePersetujuan* g = gate();
  // Undo with no answers given must leave the count at 0; a count of -1 would point the next
  // letter in front of the first slot.
  g->ButtonUndoCallback(nullptr);
  EXPECT_EQ(g->answerCount(), 0);
  // Six calls are twice what the slots hold, so the last three must be dropped.
  for (int i = 0; i < 6; ++i) {
    g->ButtonChooseACallback(nullptr);
  }
  EXPECT_EQ(g->answerCount(), 3);
  // The questions are random, so three times letter 1 might happen to be right. The test works
  // this out while the question pictures are still on screen and expects Open to close the gate in
  // that case only.
  const bool right = rightLetters() == std::vector<int>{1, 1, 1};
  g->ButtonOpenCallback(nullptr);
  EXPECT_EQ(g->isClosing(), right);
  sim.wait(kFade);
  EXPECT_TRUE(outsideCallsSince().empty());
  EXPECT_EQ(sim.sceneName(), right ? SceneSetting::kClassName : ScenePersetujuan::kClassName);
}

TEST_F(GateTest, FromTheMenuCloseAndTheBackKeyFadeBackToTheMenu) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "Close");
    startGate(true, -1);
    // The right letters go in first, so leaving is tried at the very point where Open would have
    // let the player through.
    answer(rightLetters());
    // The mark is taken after answering, which keeps the letters' own clicks out of the effects
    // checked below.
    const std::size_t before = traceSize();
    if (byBackKey) {
      sim.back();
    } else {
      sim.tap(centreOf(kClose));
    }
    // The change is traced as soon as it is asked for, while the scene's name is checked only
    // after the fade.
    const auto changes = eventsSince(before, "scene");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].text("action"), "replace");
    EXPECT_EQ(changes[0].text("to"), "SceneMenu");
    EXPECT_NEAR(changes[0].number("fade"), 0.2, 1e-6);
    EXPECT_TRUE(eventsSince(before, "music").empty()) << "the music plays on";
    const auto effects = eventsSince(before, "effect");
    // Other effects may lie between the two, but the stop must come first and the click last; a
    // click played before the stop would be cut off.
    ASSERT_GE(effects.size(), 2U);
    EXPECT_EQ(effects.front().text("action"), "stop-all");
    EXPECT_EQ(effects.back().text("name"), kTouch) << "the click comes after the effects were stopped";
    sim.wait(kFade);
    EXPECT_EQ(sim.sceneName(), "SceneMenu");
    EXPECT_TRUE(outsideCallsSince().empty()) << "a right answer without Open opens nothing";
    EXPECT_FALSE(GateGuard::isOpen());
  }
}

TEST_F(GateTest, FromTheMenuOpenWithTheRightAnswersFadesToTheSettings) {
  startGate(true, -1);
  answer(rightLetters());
  const std::size_t before = traceSize();
  tapOpen();
  const auto changes = eventsSince(before, "scene");
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0].text("action"), "replace");
  EXPECT_EQ(changes[0].text("to"), SceneSetting::kClassName);
  EXPECT_NEAR(changes[0].number("fade"), 0.2, 1e-6);
  // Three clicks for the letters and one for Open.
  EXPECT_EQ(timesPlayed(kTouch), 4);
  EXPECT_TRUE(outsideCallsSince().empty()) << "the settings open nothing by themselves";
  EXPECT_TRUE(CustomVar::fromMenu);
  sim.wait(kFade);
  EXPECT_EQ(sim.sceneName(), SceneSetting::kClassName);
}

TEST_F(GateTest, PushedOverTheListCloseAndTheBackKeyPopAtOnceWithoutOpeningAnything) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "Close");
    sim.launch();
    // A bare scene with a name takes the list's place, so the pop can be recognised in the trace
    // without the real list playing a part.
    engine::Scene* below = engine::Scene::create();
    below->setName("SceneBelow");
    engine::director().replaceScene(below);
    sim.frames(1);
    pushGateOver(4);
    ASSERT_EQ(sim.sceneName(), ScenePersetujuan::kClassName);
    answer(rightLetters());
    const std::size_t before = traceSize();
    if (byBackKey) {
      sim.back();
    } else {
      sim.tap(centreOf(kClose));
    }
    const auto changes = eventsSince(before, "scene");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].text("action"), "pop");
    EXPECT_EQ(changes[0].text("to"), "SceneBelow");
    EXPECT_FALSE(changes[0].has("fade")) << "back at once";
    EXPECT_EQ(sim.sceneName(), "SceneBelow");
    // A depth of 1 shows that the gate came off the stack. Had it been replaced instead, two
    // scenes would remain.
    EXPECT_EQ(engine::director().stackDepth(), 1U);
    EXPECT_TRUE(outsideCallsSince().empty());
  }
}

TEST_F(GateTest, PushedOverTheListOpenAsksForThatAppOnceAndPopsBack) {
  // The first app, one in between and the last, so both ends of the table are covered.
  for (int app : {0, 4, MoreAppsVar::totalMoreApps - 1}) {
    SCOPED_TRACE(app);
    sim.launch();
    engine::Scene* below = engine::Scene::create();
    below->setName("SceneBelow");
    engine::director().replaceScene(below);
    sim.frames(1);
    pushGateOver(app);
    answer(rightLetters());
    const std::size_t before = traceSize();
    tapOpen();
    EXPECT_EQ(outsideCallsSince(before),
              std::vector<std::string>{std::string("openOtherApps ") + MoreAppsVar::androidPackage[app]});
    EXPECT_FALSE(CustomVar::fromMenu);
    const auto changes = eventsSince(before, "scene");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].text("action"), "pop");
    EXPECT_EQ(sim.sceneName(), "SceneBelow");
    const auto effects = eventsSince(before, "effect");
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().text("name"), kTouch) << "Open clicks";
    // The one request used the right answer up: nothing more gets out without the gate again.
    EXPECT_FALSE(GateGuard::isOpen());
    // These two go straight to the wrappers, past the gate. The count below stays at 1, which is
    // the request Open itself made.
    GlobalVar::jniOpenOtherApps(MoreAppsVar::androidPackage[app]);
    GlobalVar::jniShowRate();
    EXPECT_EQ(outsideCallsSince(before).size(), 1U);
  }
}

// Entered straight (not pushed) with the values the list leaves: there is nothing below to pop
// to, so leaving goes to the menu rather than leaving a frozen gate on screen.
TEST_F(GateTest, WithNothingBelowAGateLeftForTheListGoesToTheMenu) {
  startGate(false, 2);
  answer(rightLetters());
  tapOpen();
  EXPECT_EQ(outsideCallsSince(),
            std::vector<std::string>{std::string("openOtherApps ") + MoreAppsVar::androidPackage[2]});
  sim.wait(kFade);
  EXPECT_EQ(sim.sceneName(), "SceneMenu");

  // No launch is needed here: startGate launches only when there is no scene yet, so this visit
  // starts from the menu just reached.
  startGate(false, 2);
  sim.tap(centreOf(kClose));
  sim.wait(kFade);
  EXPECT_EQ(sim.sceneName(), "SceneMenu");
}

// An app index the table does not have is never read; the gate just returns.
TEST_F(GateTest, AnUnknownAppIsNotOpened) {
  // One past the end, a negative index other than the menu's -1, and one far outside the table.
  for (int app : {MoreAppsVar::totalMoreApps, -2, 1000}) {
    SCOPED_TRACE(app);
    sim.launch();
    engine::Scene* below = engine::Scene::create();
    below->setName("SceneBelow");
    engine::director().replaceScene(below);
    sim.frames(1);
    pushGateOver(app);
    answer(rightLetters());
    // Cleared just before the tap, so the single line expected below can only come from Open.
    logLines().clear();
    tapOpen();
    EXPECT_TRUE(outsideCallsSince().empty());
    EXPECT_EQ(sim.sceneName(), "SceneBelow");
    EXPECT_EQ(logLines().size(), 1U);
    EXPECT_FALSE(GateGuard::isOpen());
  }
}

// The real way in from the menu's For-parents button and out again.
TEST_F(GateTest, TheMenusForParentsButtonLeadsHereAndCloseLeadsBack) {
  sim.launch();
  start("SceneMenu");
  sim.wait(1.0);
  sim.tap(centreOf("gfx/ButtonForParents1.png"));
  sim.wait(kFade);
  ASSERT_EQ(sim.sceneName(), ScenePersetujuan::kClassName);
  // The button leaves the same two values that startGate(true, -1) sets by hand, so the tests
  // built on that call match a real entry.
  EXPECT_TRUE(CustomVar::fromMenu);
  EXPECT_EQ(CustomVar::selectedApp, -1);
  sim.wait(parents::kGateOpening);
  sim.tap(centreOf(kClose));
  sim.wait(kFade);
  EXPECT_EQ(sim.sceneName(), "SceneMenu");
}

// The real way in from the more-apps list: a tap on a panel pushes the gate; Close and Open both
// return to the list, which is usable again.
TEST_F(GateTest, TheListPushesTheGateForTheTappedAppAndGetsItBack) {
  sim.launch();
  start("SceneMore");
  sim.wait(1.2);
  const auto* list = sim.layer();
  ASSERT_NE(list, nullptr);
  auto panelCentre = [this](int app) {
    // The panel at position n is taken to be app n, which relies on the panels being found in
    // table order. at() throws if there are too few, instead of reading past the end.
    return sim.nodesShowing("gfx/MoreApps/PanelApp.png").at(static_cast<std::size_t>(app))->worldBoundingBox().center();
  };

  sim.tap(panelCentre(1));
  sim.wait(0.5);
  ASSERT_EQ(sim.sceneName(), ScenePersetujuan::kClassName);
  EXPECT_FALSE(CustomVar::fromMenu);
  EXPECT_EQ(CustomVar::selectedApp, 1);
  sim.wait(parents::kGateOpening);
  sim.tap(centreOf(kClose));
  ASSERT_EQ(sim.sceneName(), "SceneMore");
  EXPECT_TRUE(outsideCallsSince().empty());

  sim.wait(0.5);
  // A different app from the first visit: if the earlier choice were kept, the request would name
  // the package of app 1.
  sim.tap(panelCentre(5));
  sim.wait(0.5);
  ASSERT_EQ(sim.sceneName(), ScenePersetujuan::kClassName);
  sim.wait(parents::kGateOpening);
  answer(rightLetters());
  tapOpen();
  EXPECT_EQ(outsideCallsSince(),
            std::vector<std::string>{std::string("openOtherApps ") + MoreAppsVar::androidPackage[5]});
  EXPECT_EQ(sim.sceneName(), "SceneMore");
}
