// The rest-room cleaning game played as a child plays it: the trash and the empty roll into the bin,
// the tool panel and its five jobs in any order, the liquid poured at a touch, the brush only after
// it, the flush lever at any time, the buttons and the back key; checked by what the child sees and
// hears.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/kit/ResultPanel.h"
#include "scenes/sidegames/cleaning/rest_room/SceneMiniGame1b.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "testkit/sidegames/cleaning/rest_room/play.h"

namespace {

using engine::Vec2;
using play::centre;
using rest_room::Job;

constexpr engine::Color3B kGrey{100, 100, 100};
constexpr engine::Color3B kWhite{255, 255, 255};
// Where the tool panel rests in view and out of it; the two lie 200 points apart, the length of
// its slide.
constexpr Vec2 kPanelIn{68, 385};
constexpr Vec2 kPanelOut{-132, 385};

// Compares each axis by itself, the limit included: points 2 apart in x and 2 apart in y still
// count as near. It serves for places read in the middle of a movement, where exact equality would
// hang on a single frame.
bool near(Vec2 a, Vec2 b, float by = 2) {
  return std::abs(a.x - b.x) <= by && std::abs(a.y - b.y) <= by;
}

class RestRoomTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneMiniGame1b");
    sim.wait(0.1);
  }

  // Null once another scene's layer is running, so it is meant for checks made while the rest room
  // is on.
  SceneMiniGame1b* scene() const { return dynamic_cast<SceneMiniGame1b*>(sim.layer()); }
  engine::MenuItem* button(Job job) const {
    return dynamic_cast<engine::MenuItem*>(sim.findPicture(rest_room::buttonOf(job)));
  }
  // The grey brush over the brush button, while it shows.
  engine::Node* placeholder() const { return sim.findPicture("gfx/ButtonSikat1.png", 2); }
  // Null whenever the hand is not showing, which while it blinks is the case on some frames. A
  // test that follows a blinking hand has to keep the last node it saw.
  engine::Node* hand() const { return sim.findPicture(rest_room::kHand); }
  // The tests rely on two things here: a hidden node gives null, while one faded to opacity 0 or
  // shrunk to scale 0 is still found. So thrown-away trash is checked with null and a retired tool
  // by its opacity.
  engine::Node* find(const char* picture) const { return sim.findPicture(picture); }

  // A fatal failure in a helper like this leaves the helper, not the test that called it.
  void toPanel() { ASSERT_TRUE(rest_room::throwAwayEverything(sim)); }
  // The jobs done, with the panel back up after them.
  void done(const std::vector<Job>& jobs) {
    // Expects the tool panel back after every job, so it cannot be given the last job of a game:
    // that one brings the result panel instead.
    for (Job job : jobs) {
      ASSERT_TRUE(rest_room::doJob(sim, job)) << rest_room::nameOf(job);
      ASSERT_TRUE(rest_room::waitForToolPanel(sim, 6)) << "after " << rest_room::nameOf(job);
    }
  }
  // The job's button pressed and its tool faded in.
  void choose(Job job) {
    ASSERT_TRUE(rest_room::toolPanelUp(sim));
    sim.tap(centreOf(rest_room::buttonOf(job)));
    // The tool fades in for about a second with the room frozen; after 1.1 s it can be taken.
    sim.wait(1.1);
  }
  // The effect is named with its extension here, unlike the name a tool is built with.
  [[nodiscard]] bool looping(const std::string& effect) { return cleaning_play::looping(sim, effect); }
  [[nodiscard]] std::vector<engine::ParticleEmitter*> sparkles() const { return cleaning_play::sparkles(sim); }
};

TEST_F(RestRoomTest, AWholeGameThroughTouchesThenContinue) {
  ASSERT_FALSE(sim.events("bridge", "method", "logEvent").empty());
  EXPECT_EQ(sim.events("bridge", "method", "logEvent").back().text("arg"), "SceneMiniGame1b");
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  ASSERT_NE(hand(), nullptr) << "the hint hand shows the way from the start";

  // The trash goes into the bin without freezing the room; each piece vanishes once it is in.
  auto* bin = dynamic_cast<engine::Sprite*>(find(rest_room::kBin));
  ASSERT_NE(bin, nullptr);
  sim.drag(centre(rest_room::trash(sim, 1)), rest_room::overBin(sim), 0.2);
  EXPECT_FALSE(scene()->isFrozen());
  // The lid is seen open two frames after the release and closed again 0.6 s later, so the opening
  // has to be caught early.
  sim.frames(2);
  EXPECT_EQ(bin->textureRect(), cleaning::kBinLidOpen);
  sim.wait(0.6);
  EXPECT_EQ(bin->textureRect(), cleaning::kBinLidClosed);
  EXPECT_EQ(rest_room::trash(sim, 1), nullptr) << "hidden once it is in the bin";
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 1);
  for (int k = 2; k <= 3; ++k) {
    rest_room::dropOn(sim, rest_room::trash(sim, k), rest_room::overBin(sim));
  }
  // The third piece ends the trash phase by itself, without another touch.
  EXPECT_EQ(scene()->phase(), SceneMiniGame1b::kEmptyRoll);
  // The empty roll follows; then the tool panel slides in by 200 points.
  rest_room::dropOn(sim, find(rest_room::kEmptyRoll), rest_room::overBin(sim));
  EXPECT_EQ(find(rest_room::kEmptyRoll), nullptr);
  // Three pieces of trash and the roll, one sound each.
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 4);
  ASSERT_TRUE(rest_room::waitForToolPanel(sim, 3));
  EXPECT_EQ(find(rest_room::kToolPanel)->position(), kPanelIn);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);

  // The five jobs, the panel coming back after each with the jobs done greyed out.
  for (Job job : rest_room::kAllJobs) {
    ASSERT_TRUE(rest_room::doJob(sim, job)) << rest_room::nameOf(job);
    EXPECT_EQ(button(job)->color(), kGrey) << rest_room::nameOf(job);
    // Tissue is the job that finishes the game here, and after the last job the tool panel does
    // not return.
    if (job != Job::Tissue) {
      ASSERT_TRUE(rest_room::waitForToolPanel(sim, 6)) << "after " << rest_room::nameOf(job);
    }
  }
  // One pour for each of the six crusts.
  EXPECT_EQ(timesPlayed("sfx/wipol.ogg"), 6);
  // Pouring and the new roll bring no star; the three rubbing jobs bring one each.
  EXPECT_EQ(timesPlayed("sfx/star.ogg"), 3) << "crusts, wet patches, stains";
  // The new roll turns its way onto the holder of the old one.
  sim.wait(1.3);
  const engine::Node* roll = find(rest_room::kNewRoll);
  EXPECT_EQ(roll->position(), SceneMiniGame1b::kEmptyRollPosition);
  EXPECT_EQ(roll->rotation(), 0);
  EXPECT_EQ(roll->zOrder(), 0);
  // The result is polled for, while the roll above was checked after a fixed wait: the roll has to
  // be on its holder before the result shows.
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return scene()->isResultShown(); }, 1));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/cringresult.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  ASSERT_TRUE(play::waitForPanel(sim, 3));
  int praises = 0;
  for (const char* praise : kit::kPraisePictures) {
    // Counts the praise pictures that can be found, so both none at all and two at once would
    // fail.
    praises += find(praise) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(praises, 1) << "one word of praise on the panel";
  EXPECT_TRUE(sim.sound().loopingEffects().empty());

  sim.trace().clear();
  sim.tap(centre(play::continueButton(sim)));
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMiniGame1c"});
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sfx/gameplay.ogg"}) << "the cabin starts the game music again";
}

// One order in which to do the five jobs, with the name its test gets.
struct JobOrder {
  const char* name;
  std::vector<Job> jobs;
};

// GoogleTest finds this function by its name and signature and prints the order's name in
// messages, in place of the bytes of the struct.
void PrintTo(const JobOrder& order, std::ostream* out) {
  *out << order.name;
}

// Takes the fixture from RestRoomTest and adds the parameter, so every order starts in a fresh
// room.
class RestRoomJobOrderTest : public RestRoomTest, public ::testing::WithParamInterface<JobOrder> {};

// After each job the panel comes back: the buttons of the jobs done are grey and take no touch, the
// others take touches, the brush only once the liquid is in; after the fifth job the result panel.
TEST_P(RestRoomJobOrderTest, TheJobsInAnyOrderThenTheResult) {
  toPanel();
  // The jobs still to do, kept by the test itself as a second account to hold the buttons against.
  std::vector<Job> left(rest_room::kAllJobs.begin(), rest_room::kAllJobs.end());
  bool liquidIn = false;
  for (std::size_t i = 0; i < GetParam().jobs.size(); ++i) {
    const Job job = GetParam().jobs[i];
    for (Job other : rest_room::kAllJobs) {
      const bool todo = std::find(left.begin(), left.end(), other) != left.end();
      // Two conditions: the job is not done, and for the brush the liquid is in. Before the first
      // job of an order that starts with Mop, four buttons take touches and the brush does not,
      // although it is white like the others.
      const bool takes = todo && (other != Job::Brush || liquidIn);
      EXPECT_EQ(button(other)->isEnabled(), takes) << rest_room::nameOf(other) << " before job " << i + 1;
      EXPECT_EQ(button(other)->color(), todo ? kWhite : kGrey) << rest_room::nameOf(other);
    }
    EXPECT_EQ(placeholder() != nullptr, !liquidIn) << "the grey brush shows until the liquid is in";
    EXPECT_FALSE(scene()->isResultShown());
    ASSERT_TRUE(rest_room::doJob(sim, job)) << rest_room::nameOf(job);
    // The job must still be in the list, or find would return the end and erase must not be given
    // that. Each order below therefore names a job only once.
    left.erase(std::find(left.begin(), left.end(), job));
    liquidIn = liquidIn || job == Job::Liquid;
    // After the fifth job there is no tool panel to wait for; the checks after the loop wait for
    // the result panel.
    if (!left.empty()) {
      ASSERT_TRUE(rest_room::waitForToolPanel(sim, 6)) << "after " << rest_room::nameOf(job);
    }
  }
  ASSERT_TRUE(play::waitForPanel(sim, 6));
  EXPECT_TRUE(scene()->isResultShown());
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  EXPECT_FALSE(scene()->jobsLeft().any());
  // More time than the tool panel needs to come back, so one wrongly sent in after the last job
  // would be seen.
  sim.wait(3);
  EXPECT_EQ(find(rest_room::kToolPanel)->position(), kPanelOut) << "the tool panel stays away";
}

// Each order holds all five jobs once and has Liquid somewhere before Brush, since the brush's
// button takes no touch until the liquid is in.
INSTANTIATE_TEST_SUITE_P(
    Orders, RestRoomJobOrderTest,
    ::testing::Values(JobOrder{"AsThePanelListsThem", {Job::Liquid, Job::Brush, Job::Mop, Job::Cloth, Job::Tissue}},
                      JobOrder{"TissueFirstBrushLast", {Job::Tissue, Job::Cloth, Job::Mop, Job::Liquid, Job::Brush}},
                      JobOrder{"LiquidAndBrushInTheMiddle",
                               {Job::Mop, Job::Liquid, Job::Brush, Job::Tissue, Job::Cloth}},
                      JobOrder{"ClothFirstLiquidThird", {Job::Cloth, Job::Tissue, Job::Liquid, Job::Mop, Job::Brush}},
                      JobOrder{"TissueLast", {Job::Liquid, Job::Mop, Job::Brush, Job::Cloth, Job::Tissue}}),
    [](const ::testing::TestParamInfo<JobOrder>& p) { return std::string(p.param.name); });

TEST_F(RestRoomTest, TheBrushWaitsForTheLiquidAndItsGreyStandInPointsThere) {
  toPanel();
  const engine::Node* grey = placeholder();
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->color(), kGrey);
  EXPECT_EQ(grey->position(), SceneMiniGame1b::kBrushButtonPosition);
  EXPECT_FLOAT_EQ(grey->scale(), 1);
  EXPECT_FALSE(button(Job::Brush)->isEnabled());
  EXPECT_FALSE(scene()->isBrushAllowed());
  // Tapping the grey brush: a click, and the hand blinks on the liquid button.
  sim.trace().clear();
  sim.tap(centre(grey));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  const engine::Node* hintHand = nullptr;
  int shown = 0;
  // hand() is null on the frames where the blink hides it, so the test counts the others and keeps
  // the last node seen for the checks below. Between 11 and 49 of the 60 frames have to show it.
  for (int i = 0; i < 60; ++i) {
    sim.frames(1);
    if (const engine::Node* h = hand()) {
      ++shown;
      hintHand = h;
    }
  }
  ASSERT_NE(hintHand, nullptr);
  EXPECT_GT(shown, 10) << "blinking";
  EXPECT_LT(shown, 50) << "blinking";
  EXPECT_EQ(hintHand->position(), SceneMiniGame1b::kLiquidButtonPosition + Vec2(50, -50));
  EXPECT_EQ(hintHand->opacity(), 225);
  EXPECT_EQ(hintHand->zOrder(), 16) << "over the buttons";
  EXPECT_EQ(find(rest_room::kBrush)->opacity(), 0) << "no brush comes";
  // The refused tap chooses no job, so the phase is still the one the panel came up in.
  EXPECT_EQ(scene()->phase(), SceneMiniGame1b::kEmptyRoll);

  // Another job first: the grey brush is there again when the panel comes back.
  done({Job::Mop});
  ASSERT_NE(placeholder(), nullptr);
  EXPECT_FALSE(button(Job::Brush)->isEnabled());
  // The liquid: the hand goes when the panel does, and the brush is allowed once all six crusts
  // have liquid.
  sim.tap(centre(placeholder()));
  sim.tap(centreOf(rest_room::buttonOf(Job::Liquid)));
  // First 0.3 s to see the hand gone, then 0.8 s more: 1.1 s together, the same time choose()
  // gives a tool to fade in.
  sim.wait(0.3);
  EXPECT_EQ(hand(), nullptr);
  sim.wait(0.8);
  for (const engine::Node* crust : rest_room::crusts(sim)) {
    ASSERT_TRUE(rest_room::pourOn(sim, crust));
    // Asked after each pour but the last: with one to five crusts wet the brush must still be
    // refused.
    if (crust != rest_room::crusts(sim).back()) {
      EXPECT_FALSE(scene()->isBrushAllowed());
    }
  }
  EXPECT_TRUE(scene()->isBrushAllowed());
  ASSERT_TRUE(rest_room::waitForToolPanel(sim, 4));
  EXPECT_EQ(placeholder(), nullptr) << "the grey brush is gone";
  EXPECT_TRUE(button(Job::Brush)->isEnabled());
  EXPECT_EQ(button(Job::Brush)->color(), kWhite);
  // Taken, the brush comes with the hand showing the rub on crust 1.
  sim.trace().clear();
  sim.tap(centreOf(rest_room::buttonOf(Job::Brush)));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  // The permission ends with the press itself: it tells whether the brush can be chosen, not
  // whether it may be used.
  EXPECT_FALSE(scene()->isBrushAllowed());
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(1.05);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(find(rest_room::kBrush)->opacity(), 255);
  ASSERT_NE(hand(), nullptr);
  // Read just after the room thaws, when the hand has hardly begun, hence near and not equality.
  EXPECT_TRUE(near(hand()->position(), SceneMiniGame1b::kBrushPosition + Vec2(50, -50)));
  // Half a second on its way (after its 0.2 s fade), it rubs beside crust 1.
  sim.wait(0.66);
  EXPECT_TRUE(near(hand()->position(), rest_room::crusts(sim)[0]->position() + Vec2(10, -55), 6));
}

TEST_F(RestRoomTest, TheBottlePoursTheMomentItTouchesADryCrustTiltsAndComesBack) {
  toPanel();
  sim.trace().clear();
  sim.tap(centreOf(rest_room::buttonOf(Job::Liquid)));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(1.05);
  EXPECT_FALSE(scene()->isFrozen());
  auto* bottle = dynamic_cast<engine::Sprite*>(find(rest_room::kBottle));
  ASSERT_NE(bottle, nullptr);
  EXPECT_EQ(bottle->opacity(), 255);
  // The bottle's position is the middle of its left edge, not its centre. This is why the test
  // grips it by centre() but compares position() with the places it should reach.
  EXPECT_EQ(bottle->anchorPoint(), Vec2(0, 0.5f));
  const Vec2 home = bottle->position();
  // The pointers are kept for the whole test. Crust and blob of the same index belong together:
  // the liquid for crusts[0] is blobs[0].
  const auto crusts = rest_room::crusts(sim);
  const auto blobs = rest_room::blobs(sim);
  ASSERT_EQ(crusts.size(), 6u);
  ASSERT_EQ(blobs.size(), 6u);
  // The hand shows the way from beside the bottle to crust 1.
  EXPECT_TRUE(near(hand()->position(), home + Vec2(80, -50)));
  sim.wait(1.2);
  EXPECT_TRUE(near(hand()->position(), crusts[0]->position() + Vec2(60, -60)));

  // Carried over nothing, the bottle follows the finger; over crust 1 it pours at once.
  sim.touch(centre(bottle));
  EXPECT_EQ(hand(), nullptr);
  sim.move({300, 300});
  // The position itself goes to the finger, although the bottle was gripped at its centre.
  EXPECT_EQ(bottle->position(), Vec2(300, 300));
  sim.trace().clear();
  sim.move(crusts[0]->position() + rest_room::kBottleReach);
  // The bottle leaves the finger and takes a fixed place at the crust, 30 to the left and 130
  // above, so every pour looks alike wherever the finger touched.
  EXPECT_EQ(bottle->position(), crusts[0]->position() + Vec2(-30, 130));
  // The crust is marked at the touch, before any liquid is seen, so the same crust cannot be
  // poured on twice.
  EXPECT_EQ(crusts[0]->tag(), cleaning::kTagDone);
  EXPECT_TRUE(scene()->isFrozen());
  sim.move({300, 300});
  EXPECT_EQ(bottle->position(), crusts[0]->position() + Vec2(-30, 130)) << "the drag has ended by itself";
  sim.release({300, 300});
  EXPECT_TRUE(effectsPlayed().empty()) << "no fly-back sound";
  // Times from the touch: at 0.4 s nothing has come yet, at 0.5 s the sound has played and the
  // bottle is tilted by 120 degrees, at 1.5 s the liquid is spreading, at 2.05 s it has its full
  // size, and at 2.85 s the bottle is home and the room free.
  sim.wait(0.4);
  EXPECT_EQ(blobs[0]->scale(), 0) << "the liquid comes after half a second";
  sim.wait(0.1);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/wipol.ogg"});
  EXPECT_FLOAT_EQ(bottle->rotation(), 120) << "tilted";
  sim.wait(1.0);
  EXPECT_GT(blobs[0]->scale(), 0) << "the liquid spreads";
  sim.wait(0.55);
  EXPECT_FLOAT_EQ(blobs[0]->scale(), 1.5f);
  // The anchor is the middle of the top edge, so the blob grows downwards from its position like
  // liquid running down.
  EXPECT_EQ(blobs[0]->anchorPoint(), Vec2(0.5f, 1));
  EXPECT_EQ(blobs[0]->position(), crusts[0]->position() + Vec2(0, 32));
  sim.wait(0.8);
  EXPECT_EQ(bottle->position(), home) << "back home";
  EXPECT_EQ(bottle->rotation(), 0);
  EXPECT_EQ(bottle->opacity(), 255) << "with five crusts still dry it stays";
  EXPECT_FALSE(scene()->isFrozen());

  // Crust 1 has its liquid: the bottle there pours nothing, and dropped it flies back in 0.3 s.
  sim.trace().clear();
  // (Held a little higher than to pour, the bottle meets crust 1 alone.)
  const Vec2 overFirst = crusts[0]->position() + rest_room::kBottleReach + Vec2(0, 40);
  sim.touch(centre(bottle));
  // The move touches a crust that is already done, so it must not start a pour: the release then
  // counts as a miss and sends the bottle back.
  sim.move(overFirst);
  sim.release(overFirst);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/bendabalik.ogg"});
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(0.3);
  EXPECT_EQ(bottle->position(), home);
  EXPECT_FALSE(scene()->isFrozen());
  // Coming back to a finished crust adds nothing; the counter stands for crusts with liquid, not
  // for visits.
  EXPECT_EQ(scene()->progressCounter(), 1);
  // A lower crust gets less liquid, hanging from nearer the crust.
  ASSERT_TRUE(rest_room::pourOn(sim, crusts[3]));
  // 0.8 in size and 20 points above the crust, against 1.5 and 32 for crust 1.
  EXPECT_FLOAT_EQ(blobs[3]->scale(), 0.8f);
  EXPECT_EQ(blobs[3]->position(), crusts[3]->position() + Vec2(0, 20));
  EXPECT_EQ(scene()->progressCounter(), 2);
  // The trace was cleared after the first pour, so this is the second pour alone.
  EXPECT_EQ(timesPlayed("sfx/wipol.ogg"), 1);
}

TEST_F(RestRoomTest, TheSixthPourTakesTheBottleAwayAndBringsThePanelBack) {
  toPanel();
  choose(Job::Liquid);
  const auto crusts = rest_room::crusts(sim);
  // Five of the six by the helper. The last one is made with single touches below, so that the
  // following waits count from the moment the bottle meets the crust.
  for (std::size_t k = 0; k < 5; ++k) {
    ASSERT_TRUE(rest_room::pourOn(sim, crusts[k]));
  }
  const engine::Node* bottle = find(rest_room::kBottle);
  sim.touch(centre(bottle));
  sim.move(crusts[5]->position() + rest_room::kBottleReach);
  sim.release(crusts[5]->position() + rest_room::kBottleReach);
  EXPECT_EQ(button(Job::Liquid)->color(), kGrey);
  EXPECT_EQ(placeholder(), nullptr);
  // After 2.85 s an ordinary pour has set the room free, as the test before shows. The sixth keeps
  // it frozen a little longer, for the bottle's fade.
  sim.wait(2.85);
  EXPECT_TRUE(scene()->isFrozen()) << "still fading";
  EXPECT_EQ(find(rest_room::kToolPanel)->position(), kPanelOut);
  sim.wait(0.5);
  EXPECT_EQ(bottle->opacity(), 0);
  EXPECT_FALSE(scene()->isFrozen());
  // 3.35 s after the touch the panel has left its resting place but need not have arrived; the
  // wait below gives it up to 2.1 s more.
  EXPECT_NE(find(rest_room::kToolPanel)->position(), kPanelOut) << "the panel is on its way";
  ASSERT_TRUE(rest_room::waitForToolPanel(sim, 2.1));
  EXPECT_TRUE(button(Job::Brush)->isEnabled());
  EXPECT_FALSE(button(Job::Liquid)->isEnabled());
}

// One place for one tool. The offset is measured from the spot's position, which for a blob is its
// top edge.
struct WorkingPart {
  const char* name;
  Job job;
  Vec2 offset; // the tool's centre from the spot's position
  bool rubs;
  // What one rub takes from the opacity. It counts only where rubs is true; otherwise the spot
  // must keep its full 225.
  int step;
};

class RestRoomWorkingPartTest : public RestRoomTest, public ::testing::WithParamInterface<WorkingPart> {};

// Brush (150 high): only its lower half scrubs a blob of liquid, which hangs down from its position.
// Mop (260 high): only its bottom 50 points. Cloth (110 x 90): all of it.
TEST_P(RestRoomWorkingPartTest, OnlyTheToolsWorkingPartCleans) {
  const WorkingPart& p = GetParam();
  toPanel();
  // The brush cannot be chosen before the liquid is in, so its cases do that job first; mop and
  // cloth start from the fresh panel.
  if (p.job == Job::Brush) {
    done({Job::Liquid});
  }
  choose(p.job);
  const char* tool = p.job == Job::Brush ? rest_room::kBrush : p.job == Job::Mop ? rest_room::kMop : rest_room::kCloth;
  // Blob 4, wet patch 4 and stain 2 have room around them: no other spot comes near the tool.
  const engine::Node* spot = p.job == Job::Brush ? rest_room::blobs(sim)[3]
                             : p.job == Job::Mop ? rest_room::wetPatches(sim)[3]
                                                 : rest_room::stains(sim)[1];
  const engine::Node* crust = rest_room::crusts(sim)[3];
  sim.touch(centreOf(tool));
  // A single move, so a spot that is hit loses exactly one step: 225 - 15 = 210 for brush and
  // cloth, 225 - 5 = 220 for the mop.
  sim.move(spot->position() + p.offset);
  EXPECT_EQ(find(tool)->zOrder(), 5) << "drawn high while dragged";
  EXPECT_EQ(spot->opacity(), p.rubs ? 225 - p.step : 225);
  if (p.job == Job::Brush) {
    EXPECT_EQ(crust->opacity(), p.rubs ? 225 - p.step : 225) << "the crust goes with its blob";
  }
  const char* sound = p.job == Job::Brush ? "sfx/gosokSpon.ogg"
                      : p.job == Job::Mop ? "sfx/gosokPel.ogg"
                                          : "sfx/gosokLap.ogg";
  EXPECT_TRUE(looping(sound)) << "moved, the tool rubs audibly wherever it is";
  sim.release(spot->position() + p.offset);
  EXPECT_FALSE(looping(sound));
}

// The brush reaches 75 below its centre: at 75 its edge just meets the top of the blob, at 77 it
// hangs 2 points clear. The mop works with the 50 points from 130 to 80 below its centre: at 105
// these lie from 25 below to 25 above the patch's position, at 0 they lie far beneath it. The
// cloth reaches 45 down, so at 70 its edge is 25 above the stain's position and touches, at 80 it
// is 35 above and does not.
INSTANTIATE_TEST_SUITE_P(Places, RestRoomWorkingPartTest,
                         ::testing::Values(WorkingPart{"BrushBristlesOnTheBlob", Job::Brush, {0, 40}, true, 15},
                                           WorkingPart{"BrushBristlesJustReachingDown", Job::Brush, {0, 75}, true, 15},
                                           WorkingPart{"BrushJustTooHigh", Job::Brush, {0, 77}, false, 15},
                                           WorkingPart{"BrushHandleOnTheBlob", Job::Brush, {0, -80}, false, 15},
                                           WorkingPart{"MopEdgeOnThePatch", Job::Mop, {0, 105}, true, 5},
                                           WorkingPart{"MopMiddleOnThePatch", Job::Mop, {0, 0}, false, 5},
                                           WorkingPart{"ClothOnTheStain", Job::Cloth, {0, 0}, true, 15},
                                           WorkingPart{"ClothEdgeOnTheStain", Job::Cloth, {0, 70}, true, 15},
                                           WorkingPart{"ClothBeside", Job::Cloth, {0, 80}, false, 15}),
                         [](const ::testing::TestParamInfo<WorkingPart>& p) { return std::string(p.param.name); });

TEST_F(RestRoomTest, EachGroupSparklesItsOwnWay) {
  toPanel();
  // What one job must leave behind: the places of its bursts in the order they appear, and how
  // long each burst lasts.
  struct Group {
    Job job;
    std::vector<Vec2> at;
    float seconds;
  };
  // The places are noted before any job is done, while the patches and stains still lie there to
  // be found.
  std::vector<Vec2> patches;
  for (const engine::Node* n : rest_room::wetPatches(sim)) {
    patches.push_back(n->position());
  }
  std::vector<Vec2> stains;
  for (const engine::Node* n : rest_room::stains(sim)) {
    stains.push_back(n->position());
  }
  done({Job::Liquid});
  const Vec2 crust2 = rest_room::crusts(sim)[1]->position();
  // Three ways to sparkle: the brush ends in a single burst 50 points beside crust 2, the mop in a
  // shorter burst at every wet patch, the cloth in one at every stain.
  for (const Group& g : {Group{Job::Brush, {crust2 + Vec2(50, 0)}, 0.3f}, Group{Job::Mop, patches, 0.2f},
                         Group{Job::Cloth, stains, 0.3f}}) {
    // The count so far is remembered, since the trace is not cleared between the groups and the
    // stars add up.
    const int stars = timesPlayed("sfx/star.ogg");
    ASSERT_TRUE(rest_room::doJob(sim, g.job));
    EXPECT_TRUE(scene()->isFrozen()) << rest_room::nameOf(g.job);
    // The tool takes a second to fade. 0.95 s is just before the burst and 1.05 s just after, when
    // the room is free again too.
    sim.wait(0.95);
    EXPECT_TRUE(sparkles().empty()) << rest_room::nameOf(g.job) << ": the tool fades first";
    sim.wait(0.1);
    EXPECT_EQ(timesPlayed("sfx/star.ogg"), stars + 1);
    EXPECT_FALSE(scene()->isFrozen());
    const auto bursts = sparkles();
    // A fatal check, because the loop below uses the same index for both lists.
    ASSERT_EQ(bursts.size(), g.at.size()) << rest_room::nameOf(g.job);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
      EXPECT_EQ(bursts[i]->position(), g.at[i]) << rest_room::nameOf(g.job);
      EXPECT_FLOAT_EQ(bursts[i]->duration(), g.seconds) << rest_room::nameOf(g.job);
      EXPECT_EQ(bursts[i]->zOrder(), cleaning::kSparkleZ) << "over the room, under the result panel";
    }
    // The panel comes back a second later.
    EXPECT_EQ(find(rest_room::kToolPanel)->position(), kPanelOut);
    // 2.05 s after the last rub, that is just past one second after the burst: the panel has
    // started but is not yet waited for.
    sim.wait(1.0);
    EXPECT_NE(find(rest_room::kToolPanel)->position(), kPanelOut) << rest_room::nameOf(g.job);
    ASSERT_TRUE(rest_room::waitForToolPanel(sim, 2.1));
  }
}

TEST_F(RestRoomTest, ThePanelSlidesInWithItsButtonsPoppingOneAfterAnother) {
  for (int k = 1; k <= 3; ++k) {
    rest_room::dropOn(sim, rest_room::trash(sim, k), rest_room::overBin(sim));
  }
  const engine::Node* panel = find(rest_room::kToolPanel);
  EXPECT_EQ(panel->position(), kPanelOut);
  // Dragged directly and not through dropOn, because the frozen moment right after the release has
  // to be seen.
  sim.drag(centreOf(rest_room::kEmptyRoll), rest_room::overBin(sim), 0.2);
  EXPECT_TRUE(scene()->isFrozen()) << "the roll drops in";
  sim.wait(0.3);
  // The roll is in: the panel starts at once.
  const auto scaleOf = [&](Job job) { return button(job)->scale(); };
  // The times noted below count from here, the roll being in the bin. The slide takes the first
  // second; then the buttons pop in the order liquid, brush together with cloth, tissue, mop, each
  // being checked shortly before and shortly after its start.
  sim.wait(1.0);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_TRUE(near(panel->position(), kPanelIn));
  EXPECT_EQ(scaleOf(Job::Liquid), 0);
  sim.wait(0.15); // 1.15 s
  EXPECT_GT(scaleOf(Job::Liquid), 0);
  EXPECT_EQ(scaleOf(Job::Brush), 0);
  EXPECT_EQ(scaleOf(Job::Cloth), 0);
  sim.wait(0.1); // 1.25 s
  EXPECT_GT(scaleOf(Job::Brush), 0);
  EXPECT_GT(placeholder()->scale(), 0) << "the grey brush pops with the brush";
  EXPECT_GT(scaleOf(Job::Cloth), 0);
  EXPECT_EQ(scaleOf(Job::Tissue), 0);
  sim.wait(0.2); // 1.45 s
  EXPECT_GT(scaleOf(Job::Tissue), 0);
  EXPECT_EQ(scaleOf(Job::Mop), 0);
  sim.wait(0.1); // 1.55 s
  EXPECT_GT(scaleOf(Job::Mop), 0);
  sim.wait(0.5);
  EXPECT_TRUE(rest_room::toolPanelUp(sim));
  // The brush is left out: without liquid its button stays disabled even when it has popped up.
  for (Job job : {Job::Liquid, Job::Cloth, Job::Tissue, Job::Mop}) {
    EXPECT_TRUE(button(job)->isEnabled()) << rest_room::nameOf(job);
  }

  // A job chosen: the buttons shrink away and the panel slides out.
  sim.tap(centreOf(rest_room::buttonOf(Job::Cloth)));
  // All five are switched off with the press itself, before anything moves, so a second press
  // cannot choose another job.
  for (Job job : rest_room::kAllJobs) {
    EXPECT_FALSE(button(job)->isEnabled()) << rest_room::nameOf(job);
  }
  // The panel waits for its buttons: at 0.15 s it has not moved, at 0.4 s it is out and every
  // button has shrunk to nothing.
  sim.wait(0.15);
  EXPECT_TRUE(near(panel->position(), kPanelIn));
  sim.wait(0.25);
  EXPECT_TRUE(near(panel->position(), kPanelOut));
  for (Job job : rest_room::kAllJobs) {
    EXPECT_EQ(scaleOf(job), 0) << rest_room::nameOf(job);
  }
}

// A button may be pressed while the ones below it are still popping; none of them pops back up
// after the panel has gone.
TEST_F(RestRoomTest, AJobChosenWhileTheButtonsStillPopSendsThemAllAway) {
  for (int k = 1; k <= 3; ++k) {
    rest_room::dropOn(sim, rest_room::trash(sim, k), rest_room::overBin(sim));
  }
  sim.drag(centreOf(rest_room::kEmptyRoll), rest_room::overBin(sim), 0.2);
  // Waits for the liquid button alone. Waiting for the whole panel would miss the moment this test
  // is about.
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return rest_room::toolButtonUp(sim, rest_room::buttonOf(Job::Liquid)) != nullptr; }, 3));
  // Without this check the test would pass for nothing should all the buttons be up already. The
  // limit is a little under 1 so that rounding does not count as popping.
  EXPECT_LT(button(Job::Mop)->scale(), 0.999f) << "the mop button still pops";
  sim.tap(centreOf(rest_room::buttonOf(Job::Liquid)));
  // Long enough for the pops that were still to come to have run, had the press not ended them.
  sim.wait(1.0);
  for (Job job : rest_room::kAllJobs) {
    EXPECT_EQ(button(job)->scale(), 0) << rest_room::nameOf(job);
  }
  EXPECT_EQ(placeholder()->scale(), 0) << "nor the grey brush";
  EXPECT_EQ(find(rest_room::kToolPanel)->position(), kPanelOut);
}

TEST_F(RestRoomTest, TheNewRollTurnsOntoTheHolderThenThePanelComesBack) {
  toPanel();
  const engine::Node* roll = sim.nodesShowing(rest_room::kNewRoll).front();
  EXPECT_EQ(roll->opacity(), 0);
  sim.trace().clear();
  sim.tap(centreOf(rest_room::buttonOf(Job::Tissue)));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  // The roll appears at once where the button is; unlike the other tools it has no fade and needs
  // no dragging.
  EXPECT_EQ(roll->opacity(), 225);
  // Drawn higher while it travels and put back to 0 when it hangs on the holder.
  EXPECT_EQ(roll->zOrder(), 3);
  EXPECT_EQ(button(Job::Tissue)->color(), kGrey);
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(0.25);
  EXPECT_NE(roll->rotation(), 0) << "turning";
  EXPECT_NE(roll->position(), SceneMiniGame1b::kTissueButtonPosition);
  // 1.05 s after the press the roll is in place; the turning and the drawing order are checked
  // only at 1.25 s, when the room is free as well.
  sim.wait(0.8);
  EXPECT_EQ(roll->position(), SceneMiniGame1b::kEmptyRollPosition);
  sim.wait(0.2);
  EXPECT_EQ(roll->rotation(), 0);
  EXPECT_EQ(roll->zOrder(), 0);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_NE(find(rest_room::kToolPanel)->position(), kPanelOut) << "on its way back";
  EXPECT_EQ(scene()->phase(), SceneMiniGame1b::kEmptyRoll) << "the roll is no phase of its own";
  ASSERT_TRUE(rest_room::waitForToolPanel(sim, 2.1));
  EXPECT_FALSE(button(Job::Tissue)->isEnabled());
}

struct FlushMoment {
  const char* name;
  // The stages build on one another up to 2; from 3 on each adds its own steps to a room with the
  // tool panel up.
  int moment; // 0 trash, 1 empty roll, 2 tool panel, 3 tool fading in (frozen), 4 pouring
              // (frozen), 5 brushing, 6 result panel
};

class RestRoomFlushTest : public RestRoomTest, public ::testing::WithParamInterface<FlushMoment> {};

TEST_P(RestRoomFlushTest, TheLeverFlushesWhateverTheRoomIsDoing) {
  // Brings the room to the wanted moment: m >= 1 throws the trash away, m >= 2 the roll too, and
  // the blocks with == then add one situation each. For m = 4 that is trash, roll, bottle chosen
  // and a pour just begun.
  const int m = GetParam().moment;
  if (m >= 1) {
    for (int k = 1; k <= 3; ++k) {
      rest_room::dropOn(sim, rest_room::trash(sim, k), rest_room::overBin(sim));
    }
  }
  if (m >= 2) {
    rest_room::dropOn(sim, find(rest_room::kEmptyRoll), rest_room::overBin(sim));
    ASSERT_TRUE(rest_room::waitForToolPanel(sim, 3));
  }
  if (m == 3) {
    sim.tap(centreOf(rest_room::buttonOf(Job::Mop)));
    sim.wait(0.3);
    ASSERT_TRUE(scene()->isFrozen());
  }
  if (m == 4) {
    choose(Job::Liquid);
    sim.touch(centreOf(rest_room::kBottle));
    sim.move(rest_room::crusts(sim)[3]->position() + rest_room::kBottleReach);
    // The finger is lifted after the pour has begun. The bottle pours on without it and the room
    // stays frozen, which is the state wanted here.
    sim.release(rest_room::crusts(sim)[3]->position() + rest_room::kBottleReach);
    ASSERT_TRUE(scene()->isFrozen());
  }
  if (m == 5) {
    done({Job::Liquid});
    choose(Job::Brush);
  }
  if (m == 6) {
    ASSERT_TRUE(rest_room::doJobs(sim, {rest_room::kAllJobs.begin(), rest_room::kAllJobs.end()}));
  }
  const engine::Node* lever = find(rest_room::kFlush);
  ASSERT_NE(lever, nullptr);
  // The lever turns about a point a fifth along its length, so its centre moves as it turns. Each
  // tap below asks for the centre again.
  EXPECT_EQ(lever->anchorPoint(), Vec2(0.2f, 0.5f));
  sim.trace().clear();
  sim.tap(centre(lever));
  // The lever answers with its click even where the freeze holds off the room's other touches.
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  sim.wait(0.5);
  // Half a second after the pull the lever is well on its way but not down, so the second tap
  // falls into the movement.
  EXPECT_GT(lever->rotation(), 10);
  sim.tap(centre(lever));
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1) << "a lever on its way takes no pull";
  EXPECT_EQ(timesPlayed("sfx/air.ogg"), 0);
  // The sound is waited for and not timed, so the angle is read at the moment the water starts:
  // the full 80 degrees, at most 1.1 s after the pull.
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return timesPlayed("sfx/air.ogg") == 1; }, 0.6));
  EXPECT_FLOAT_EQ(lever->rotation(), 80) << "the water runs once the lever is down";
  // Still down 3.3 s after the water began and back at 0 another 1.15 s later. Only then does a
  // tap count as a new pull.
  sim.wait(3.3);
  EXPECT_FLOAT_EQ(lever->rotation(), 80) << "held down while the water runs";
  sim.wait(1.15);
  EXPECT_EQ(lever->rotation(), 0);
  sim.tap(centre(lever));
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 2) << "and it can be pulled again";
}

INSTANTIATE_TEST_SUITE_P(Moments, RestRoomFlushTest,
                         ::testing::Values(FlushMoment{"Trash", 0}, FlushMoment{"EmptyRoll", 1},
                                           FlushMoment{"ToolPanel", 2}, FlushMoment{"ToolFadingIn", 3},
                                           FlushMoment{"Pouring", 4}, FlushMoment{"Brushing", 5},
                                           FlushMoment{"ResultPanel", 6}),
                         [](const ::testing::TestParamInfo<FlushMoment>& p) { return std::string(p.param.name); });

// Once its job is done a tool has faded away: touching where it lies neither moves it nor makes a
// sound, with the tool panel up and under the result panel.
// A tool let go of in the top-left corner lay under Back-to-map: reaching for it left the room with
// all done in it lost. Let go of there, the tool comes to rest just clear of the button, and taking
// it again takes the tool, not the button.
struct CornerDrop {
  const char* name;
  // The job that brings the tool out; it must be one that can be chosen first, as mop and cloth
  // can.
  Job job;
  const char* tool;
};

class RestRoomCornerTest : public RestRoomTest, public ::testing::WithParamInterface<CornerDrop> {};

TEST_P(RestRoomCornerTest, AToolLetGoOfUnderBackToMapRestsClearOfIt) {
  const CornerDrop& d = GetParam();
  toPanel();
  ASSERT_TRUE(rest_room::waitForToolPanel(sim, 3));
  choose(d.job);
  engine::Node* tool = find(d.tool);
  ASSERT_NE(tool, nullptr);
  const engine::Node* backMap = find("gfx/ButtonBackMap1.png");
  ASSERT_NE(backMap, nullptr);
  // Lets go with the tool's centre right on the button's centre, the deepest it can lie under it.
  sim.drag(centre(tool), centre(backMap), 0.4);
  EXPECT_FALSE(tool->worldBoundingBox().intersectsRect(backMap->worldBoundingBox())) << "clear of the button";
  EXPECT_TRUE(play::onScreen(tool));
  // Cleared before the second grip, so any scene asked for below comes from reaching for the tool.
  sim.trace().clear();
  const Vec2 grip = centre(tool);
  sim.touch(grip);
  sim.move(grip + Vec2{100, -100});
  sim.release(grip + Vec2{100, -100});
  EXPECT_TRUE(scenesRequested().empty()) << "still in the room";
  // The tool moves with the finger by exactly 100 to the right and 100 down, which shows that the
  // touch reached the tool and not the button.
  EXPECT_EQ(tool->position(), grip + Vec2(100, -100)) << "the tool taken again";
}

INSTANTIATE_TEST_SUITE_P(Tools, RestRoomCornerTest,
                         ::testing::Values(CornerDrop{"TheCloth", Job::Cloth, rest_room::kCloth},
                                           CornerDrop{"TheMop", Job::Mop, rest_room::kMop}),
                         [](const ::testing::TestParamInfo<CornerDrop>& p) { return std::string(p.param.name); });

// The red can the child throws away lay mostly below the screen's bottom edge: it shows whole.
TEST_F(RestRoomTest, TheRedCanShowsWhole) {
  const engine::Node* can = find("gfx/Sampah2.png");
  ASSERT_NE(can, nullptr);
  const engine::Rect box = can->worldBoundingBox();
  // Whole means all four edges inside the screen of 1024 by 768 points; touching an edge is
  // allowed.
  EXPECT_TRUE(box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= 1024 && box.maxY() <= 768)
      << "at " << box.minX() << " " << box.minY();
}

TEST_F(RestRoomTest, AToolWhoseJobIsDoneTakesNoMoreTouches) {
  toPanel();
  // Done in this order, so the liquid has to come before the brush. Tissue is missing because the
  // new roll is never dragged.
  const std::vector<std::pair<Job, const char*>> tools{{Job::Liquid, rest_room::kBottle},
                                                       {Job::Brush, rest_room::kBrush},
                                                       {Job::Mop, rest_room::kMop},
                                                       {Job::Cloth, rest_room::kCloth}};
  // Touches a tool where it lies and drags it about. A tool that still reacted would give itself
  // away by a new place, by a rubbing loop or by the fly-back sound.
  auto untouchable = [&](const char* tool, const char* when) {
    const engine::Node* t = find(tool);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->opacity(), 0) << tool;
    const Vec2 at = centre(t);
    const Vec2 where = t->position();
    sim.trace().clear();
    sim.touch(at);
    for (int i = 0; i < 5; ++i) {
      sim.move(at + Vec2(20.0f * static_cast<float>(i + 1), -10));
    }
    sim.release(at + Vec2(100, -10));
    // Longer than the 0.3 s of a flight home, so the place is compared when nothing can be moving
    // any more.
    sim.wait(0.4);
    EXPECT_EQ(t->position(), where) << tool << " " << when;
    EXPECT_TRUE(effectsPlayed().empty()) << tool << " " << when;
    EXPECT_TRUE(sim.sound().loopingEffects().empty()) << tool << " " << when;
  };
  // Each tool is tried directly after its own job, with the panel up and other jobs still open;
  // once the result is shown all four are tried again.
  for (const auto& [job, tool] : tools) {
    done({job});
    untouchable(tool, "with the tool panel up");
  }
  // The one job left, and so the one that ends the game and brings the result panel.
  ASSERT_TRUE(rest_room::doJob(sim, Job::Tissue));
  ASSERT_TRUE(play::waitForPanel(sim, 3));
  for (const auto& [job, tool] : tools) {
    untouchable(tool, "under the result panel");
  }
}

// The room does not freeze while trash drops in, so the last pieces may still be settling when the
// room has moved on to the roll: they change nothing there.
TEST_F(RestRoomTest, TrashStillSettlingLeavesTheRollsPhaseAlone) {
  for (int k = 1; k <= 3; ++k) {
    // Drags of 0.02 s put the three pieces into the bin so quickly that all of them are still
    // shrinking together.
    sim.drag(centre(rest_room::trash(sim, k)), rest_room::overBin(sim), 0.02);
  }
  // The counter goes up at the drop and the phase changes at the settling, so for a moment the two
  // disagree.
  EXPECT_EQ(scene()->progressCounter(), 3);
  EXPECT_EQ(scene()->phase(), SceneMiniGame1b::kTrash) << "nothing has settled yet";
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return scene()->phase() == SceneMiniGame1b::kEmptyRoll; }, 0.4));
  // The phase has changed although the third piece is still to be seen: all three were counted
  // already when an earlier one settled.
  ASSERT_NE(rest_room::trash(sim, 3), nullptr) << "the third piece is still on its way down";
  // The roll into the bin at once: it freezes the room until it is in.
  sim.drag(centreOf(rest_room::kEmptyRoll), rest_room::overBin(sim), 0.02);
  // The third piece settles somewhere during these frames. It must neither thaw the room nor move
  // the phase on while the roll is still dropping.
  for (int frame = 0; frame < 16; ++frame) {
    EXPECT_TRUE(scene()->isFrozen()) << "frame " << frame << " of the roll's drop";
    sim.frames(1);
  }
  EXPECT_EQ(rest_room::trash(sim, 3), nullptr);
  EXPECT_EQ(scene()->phase(), SceneMiniGame1b::kEmptyRoll);
  ASSERT_TRUE(rest_room::waitForToolPanel(sim, 3));
  // Another second for anything that would start the panel again; it has to be resting exactly at
  // its place in view.
  sim.wait(1);
  EXPECT_EQ(find(rest_room::kToolPanel)->position(), kPanelIn) << "the panel came in once";
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 4);
}

TEST_F(RestRoomTest, TheHintHandShowsEachPhase) {
  const engine::Node* h = hand();
  ASSERT_NE(h, nullptr);
  const Vec2 bin = find(rest_room::kBin)->position();
  EXPECT_EQ(h->position(), SceneMiniGame1b::kHintStart);
  sim.wait(1.2);
  EXPECT_TRUE(near(h->position(), bin + Vec2(50, -70))) << "to the bin";
  // The exact comparison works because the hand stands still at its start while it fades in before
  // the next round.
  sim.wait(1.15);
  EXPECT_EQ(h->position(), SceneMiniGame1b::kHintStart) << "and back";
  // Grabbing a piece sends it away.
  sim.touch(centre(rest_room::trash(sim, 1)));
  EXPECT_EQ(hand(), nullptr);
  sim.move(rest_room::overBin(sim));
  sim.release(rest_room::overBin(sim));
  sim.wait(0.5);
  // With two pieces left the hand stays away: it is not shown again within the phase, only when
  // the roll's phase begins.
  EXPECT_EQ(hand(), nullptr);
  for (int k = 2; k <= 3; ++k) {
    rest_room::dropOn(sim, rest_room::trash(sim, k), rest_room::overBin(sim));
  }
  // The roll: from beside it to the bin.
  const Vec2 roll = find(rest_room::kEmptyRoll)->position();
  ASSERT_NE(hand(), nullptr);
  // The hand's journey is timed from here. It must arrive within 1.3 s, but not before 0.6 s,
  // which rules out a hand that simply appears at the bin.
  const double entered = sim.time();
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return near(hand()->position(), bin + Vec2(30, -70)); }, 1.3));
  EXPECT_GT(sim.time() - entered, 0.6);
  sim.wait(1.3);
  EXPECT_EQ(hand()->position(), roll + Vec2(50, -50));
}

TEST_F(RestRoomTest, ARollDroppedBesideTheBinFliesBackAndGoesInAfterwards) {
  for (int k = 1; k <= 3; ++k) {
    rest_room::dropOn(sim, rest_room::trash(sim, k), rest_room::overBin(sim));
  }
  engine::Node* roll = find(rest_room::kEmptyRoll);
  const Vec2 home = roll->position();
  sim.trace().clear();
  sim.drag(centre(roll), {300, 300}, 0.2);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/bendabalik.ogg"});
  EXPECT_TRUE(scene()->isFrozen());
  // The roll needs the same 0.3 s to fly back as the bottle does, with the room frozen until then.
  sim.wait(0.3);
  EXPECT_EQ(roll->position(), home);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(find(rest_room::kToolPanel)->position(), kPanelOut);
  // The same node is used again: the miss has neither hidden nor replaced the roll.
  rest_room::dropOn(sim, roll, rest_room::overBin(sim));
  EXPECT_EQ(find(rest_room::kEmptyRoll), nullptr);
  ASSERT_TRUE(rest_room::waitForToolPanel(sim, 3));
}

struct Leaving {
  const char* name;
  // Whether the game is played to its result panel first; otherwise only one piece of trash has
  // gone into the bin.
  bool onPanel;
  bool byBackKey;
  const char* next;
  // The music that must be playing right after the press, before the next scene has been waited
  // for.
  const char* music;
};

class RestRoomLeavingTest : public RestRoomTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(RestRoomLeavingTest, LeavesWithAClickAndItsMusic) {
  const Leaving& c = GetParam();
  if (c.onPanel) {
    ASSERT_TRUE(rest_room::playSceneMiniGame1b(sim));
  } else {
    rest_room::dropOn(sim, rest_room::trash(sim, 1), rest_room::overBin(sim));
  }
  sim.trace().clear();
  // Picks the press from the row: the back key if asked for, Continue when the panel is up and the
  // way does not lead to the map, and Back-to-map in the two cases that remain.
  if (c.byBackKey) {
    sim.back();
  } else if (c.onPanel && std::string(c.next) != "SceneMap") {
    sim.tap(centre(play::continueButton(sim)));
  } else {
    sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  }
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{c.next});
  EXPECT_EQ(sim.sound().music(), c.music);
  ASSERT_TRUE(play::waitForScene(sim, c.next, 1));
}

// The back key has two meanings: during the game it leads to the map, like Back-to-map, while on
// the result panel it leads on to the cabin, like Continue.
INSTANTIATE_TEST_SUITE_P(
    Ways, RestRoomLeavingTest,
    ::testing::Values(Leaving{"BackKeyDuringTheGame", false, true, "SceneMap", "sfx/theme.ogg"},
                      Leaving{"BackToMapDuringTheGame", false, false, "SceneMap", "sfx/theme.ogg"},
                      Leaving{"BackKeyOnThePanel", true, true, "SceneMiniGame1c", "sfx/gameplay.ogg"},
                      Leaving{"ContinueOnThePanel", true, false, "SceneMiniGame1c", "sfx/gameplay.ogg"},
                      Leaving{"BackToMapOnThePanel", true, false, "SceneMap", "sfx/theme.ogg"}),
    [](const ::testing::TestParamInfo<Leaving>& p) { return std::string(p.param.name); });

} // namespace
