// The toy telephone played as a child plays it: the twelve keys, Tomas's head tapped, dances cut
// short, the Back-to-map button and the back key; checked by what the child sees and hears.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "hosts/common/scene_walk.h"
#include "scenes/kit/ResultPanel.h"
#include "scenes/sidegames/telephone/SceneMiniGame2.h"
#include "support/game_test.h"
#include "support/trace.h"
#include "testkit/sidegames/telephone/play.h"

namespace {

using engine::Vec2;
using telephone::kHash;
using telephone::kStar;

// Tolerance for scale checks. The bounce grows by 0.5 in 0.075 s, so 0.05 of scale matches 7.5 ms
// of its rise.
constexpr float kEps = 0.05f;
// Index 0 is the picture the head rests on; the tests below refer to all four sheets by their
// index here.
constexpr const char* kSheets[4] = {"gfx/TomasKepala1A.png", "gfx/TomasKepala1B.png", "gfx/TomasKepala1C.png",
                                    "gfx/TomasKepala1D.png"};
// The sheet each mumble (1-5) shows.
constexpr const char* kMumbleSheets[6] = {"", kSheets[1], kSheets[1], kSheets[0], kSheets[3], kSheets[1]};

// Shared fixture: it looks up the scene's nodes afresh on each call and keeps no pointers, so no
// accessor depends on one found earlier.
class TelephoneTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneMiniGame2");
    // The scene runs for a tenth of a second before a test body begins, so the tests time
    // everything from the moment of their own touch, never from zero.
    sim.wait(0.1);
  }

  // Null when the current layer is another scene, so callers use it only while the telephone is
  // showing.
  [[nodiscard]] SceneMiniGame2* scene() const { return dynamic_cast<SceneMiniGame2*>(sim.layer()); }
  [[nodiscard]] engine::Sprite* head() const { return dynamic_cast<engine::Sprite*>(telephone::head(sim)); }
  // Finds a part by a fixed picture name. The head can't be found this way, because its picture
  // changes from sheet to sheet; it has its own helper.
  [[nodiscard]] engine::Node* part(const char* picture) const { return sim.findPicture(picture); }
  [[nodiscard]] engine::Node* hand() const { return part("gfx/TomasTangan.png"); }
  [[nodiscard]] engine::Node* receiver() const { return part("gfx/TilipunGagang.png"); }
  [[nodiscard]] engine::Node* cable() const { return part("gfx/TilipunKabel.png"); }
  [[nodiscard]] engine::Node* balloon() const { return part("gfx/BalonKata.png"); }
  [[nodiscard]] engine::Node* note() const { return part("gfx/Nada.png"); }
  // Which of the head's four frames shows (1-4).
  [[nodiscard]] int headFrame() const {
    // The frames lie two by two on the sheet: a rectangle starting right of x = 0 adds 1 and one
    // starting beyond y = 0 adds 2. Origin (0, 0) gives frame 1; both coordinates above zero give
    // 1 + 1 + 2 = 4.
    const engine::Rect r = head()->textureRect();
    return 1 + (r.origin.x > 0 ? 1 : 0) + (r.origin.y > 0 ? 2 : 0);
  }

  // Touches the key and returns the moment of the touch; the release follows a frame later.
  double press(int k) {
    // The clock is read before the touch, because pressing takes simulated time; read afterwards,
    // every moment measured from it would be late.
    const double at = sim.time();
    telephone::pressKey(sim, k);
    return at;
  }
  // Like press(), returns the time before the tap, so a mumble's length and the busy time count
  // from the touch itself.
  double tapHead() {
    const double at = sim.time();
    sim.tap(telephone::face(sim));
    return at;
  }
  void until(double t) {
    // Steps whole frames until the clock reaches t, so it may stop up to a frame late, and returns
    // at once if t has passed. The 1e-9 absorbs rounding in the summed frame times, which could
    // otherwise cost one frame too many.
    while (sim.time() + 1e-9 < t) {
      sim.frames(1);
    }
  }
  // The argument is a position in the trace, taken with play::traceSize() before the action or
  // found with play::indexOf().
  [[nodiscard]] std::vector<std::string> effectsSince(int from) { return play::effectsSince(sim, from); }

  // Every moving part at rest, at its place and upright; the balloon and the note hidden away.
  void expectAtRest(const std::string& when) {
    // Compared with no tolerance, unlike the poses during a dance: a part that merely ends near
    // its place fails. The head's picture isn't checked here, since a digit leaves its own sheet
    // showing.
    EXPECT_EQ(head()->position(), SceneMiniGame2::kHeadRest) << when;
    EXPECT_EQ(hand()->position(), SceneMiniGame2::kHandRest) << when;
    EXPECT_EQ(receiver()->position(), SceneMiniGame2::kReceiverRest) << when;
    EXPECT_EQ(cable()->position(), SceneMiniGame2::kCableRest) << when;
    EXPECT_EQ(balloon()->position(), SceneMiniGame2::kBalloonRest) << when;
    EXPECT_EQ(note()->position(), SceneMiniGame2::kNoteRest) << when;
    EXPECT_EQ(head()->rotation(), 0) << when;
    EXPECT_EQ(hand()->rotation(), 0) << when;
    EXPECT_EQ(receiver()->rotation(), 0) << when;
    EXPECT_EQ(cable()->rotation(), 0) << when;
    EXPECT_EQ(balloon()->rotation(), 0) << when;
    EXPECT_EQ(note()->rotation(), 0) << when;
    EXPECT_EQ(balloon()->scale(), 0) << when;
    EXPECT_EQ(note()->scale(), 0) << when;
  }
};

TEST_F(TelephoneTest, TomasWaitsByTheTelephoneWithNoMusic) {
  // Must hold before the next line, since back() on an empty list is undefined.
  ASSERT_FALSE(sim.events("bridge", "method", "logEvent").empty());
  EXPECT_EQ(sim.events("bridge", "method", "logEvent").back().text("arg"), "SceneMiniGame2");
  EXPECT_TRUE(musicPlayed().empty());
  EXPECT_FALSE(sim.sound().isMusicPlaying());
  ASSERT_NE(head(), nullptr);
  EXPECT_EQ(head()->pictureName(), kSheets[0]);
  EXPECT_EQ(head()->textureRect(), (engine::Rect{0, 0, 573, 561}));
  EXPECT_EQ(head()->anchorPoint(), (Vec2{0.7f, 0}));
  EXPECT_EQ(hand()->anchorPoint(), (Vec2{0, 0}));
  EXPECT_EQ(receiver()->anchorPoint(), (Vec2{0.2f, 0}));
  EXPECT_EQ(cable()->anchorPoint(), (Vec2{1, 1}));
  EXPECT_EQ(note()->anchorPoint(), (Vec2{0, 1}));
  expectAtRest("at the start");
  // Indexed by key number, so 0 comes first although it shares the row y = 222 with the last two
  // entries. Digits 1-3 lie at y = 532, 4-6 at 429 and 7-9 at 325, in columns 727, 835 and 937.
  const Vec2 spots[12] = {{835, 222}, {727, 532}, {835, 532}, {937, 532}, {727, 429}, {835, 429},
                          {937, 429}, {727, 325}, {835, 325}, {937, 325}, {727, 222}, {937, 222}};
  for (int k = 0; k < 12; ++k) {
    ASSERT_NE(telephone::key(sim, k), nullptr) << k;
    EXPECT_EQ(telephone::key(sim, k)->position(), spots[k]) << k;
  }
  // Drawing order: the hand and the cable behind the phone box, the receiver over Tomas's head,
  // the keys over the box, the balloon and the note over everything but the button.
  const auto order = hosts::nodesInDrawingOrder(sim.scene());
  // Position in the drawing order; a smaller number is drawn earlier and so lies underneath.
  auto place = [&](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_LT(place(hand()), place(part("gfx/TilipunBox.png")));
  EXPECT_LT(place(cable()), place(part("gfx/TilipunBox.png")));
  EXPECT_LT(place(part("gfx/TomasBadan.png")), place(head()));
  EXPECT_LT(place(head()), place(receiver()));
  EXPECT_LT(place(receiver()), place(telephone::key(sim, 0)));
  EXPECT_LT(place(telephone::key(sim, kHash)), place(balloon()));
  EXPECT_LT(place(balloon()), place(note()));
  EXPECT_EQ(scene()->resultPanel().menu()->zOrder(), 25);
  EXPECT_EQ(scene()->resultPanel().continueButton(), nullptr) << "no panel, only Back-to-map";
}

// --- the twelve keys -------------------------------------------------------------------------

struct Key {
  int k;
  // The effects expected after the cut-off, in playing order: the tone first, then the spoken
  // digit.
  std::vector<std::string> sounds;
  const char* sheet; // the head sheet saying the digit (nullptr: the star and hash keys)
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// messages, so it has to stay in the same namespace as Key.
void PrintTo(const Key& key, std::ostream* out) {
  *out << telephone::kKeys[key.k];
}

class TelephoneKeyTest : public TelephoneTest, public ::testing::WithParamInterface<Key> {};

TEST_P(TelephoneKeyTest, PlaysItsSoundsBouncesAndMovesTomas) {
  const Key& key = GetParam();
  // Something playing before is cut off first.
  GlobalVar::playEffect("sfx/mumbling1");
  // Taken after the mumble above has started, so that sound isn't counted among the key's own.
  const int from = play::traceSize(sim);
  const double t = press(key.k);
  // Collecting the effects from the stop-all onwards checks the order too: a key sound started
  // before the cut-off would be missing from the list.
  const int stopAll = play::indexOf(sim, "effect", "action", "stop-all", from);
  ASSERT_GE(stopAll, 0);
  EXPECT_EQ(effectsSince(stopAll), key.sounds);
  EXPECT_EQ(scene()->currentKey(), key.k);
  const engine::Node* pressed = telephone::key(sim, key.k);
  // The bounce: 1 until 0.15 s, down to 0.5 at 0.25 s, back to 1 at 0.325 s, then ready.
  until(t + 0.25);
  EXPECT_NEAR(pressed->scale(), 0.5f, kEps);
  until(t + 0.3);
  // At 0.3 s the key is 0.05 s into its 0.075 s rise, so the scale is 0.5 + 0.5 * 2/3, about 0.83.
  EXPECT_NEAR(pressed->scale(), 0.5f + 0.5f * 0.05f / 0.075f, kEps);
  until(t + 0.34);
  // Exact, because the bounce ended at 0.325 s; 0.34 s leaves a little room for frame steps.
  EXPECT_EQ(pressed->scale(), 1);
  EXPECT_TRUE(scene()->isReady());
  if (key.sheet != nullptr) {
    // Frames 1, 2, 3, 4, 3, 2, 1 of the digit's sheet, 0.1 s each; the last one stays.
    until(t + 0.35);
    // Frame 4 shows from 0.3 to 0.4 s, so 0.35 s falls in its middle. The seven frames take 0.7 s,
    // so by 0.8 s the last one has settled.
    EXPECT_EQ(head()->pictureName(), key.sheet);
    EXPECT_EQ(headFrame(), 4);
    until(t + 0.8);
    EXPECT_EQ(headFrame(), 1);
    EXPECT_EQ(head()->pictureName(), key.sheet);
    expectAtRest("a digit moves only the head's face");
  } else {
    // The star and hash keys have no sheet to check; a third of a second after the press the
    // balloon and note are already full size and the dance has begun.
    EXPECT_NEAR(balloon()->scale(), 1, kEps);
    EXPECT_NEAR(note()->scale(), 1, kEps);
    EXPECT_EQ(head()->pictureName(), kSheets[0]) << "the head keeps its picture";
    EXPECT_NE(head()->position(), SceneMiniGame2::kHeadRest) << "Tomas dances";
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TelephoneKeyTest,
                         ::testing::Values(Key{0, {"sfx/touchtone0.ogg", "sfx/0.ogg"}, kSheets[1]},
                                           Key{1, {"sfx/touchtone1.ogg", "sfx/1.ogg"}, kSheets[0]},
                                           Key{2, {"sfx/touchtone2.ogg", "sfx/2.ogg"}, kSheets[1]},
                                           Key{3, {"sfx/touchtone3.ogg", "sfx/3.ogg"}, kSheets[2]},
                                           Key{4, {"sfx/touchtone4.ogg", "sfx/4.ogg"}, kSheets[1]},
                                           Key{5, {"sfx/touchtone5.ogg", "sfx/5.ogg"}, kSheets[3]},
                                           Key{6, {"sfx/touchtone6.ogg", "sfx/6.ogg"}, kSheets[2]},
                                           Key{7, {"sfx/touchtone7.ogg", "sfx/7.ogg"}, kSheets[3]},
                                           Key{8, {"sfx/touchtone8.ogg", "sfx/8.ogg"}, kSheets[3]},
                                           Key{9, {"sfx/touchtone9.ogg", "sfx/9.ogg"}, kSheets[3]},
                                           Key{kStar, {"sfx/music_star.ogg"}, nullptr},
                                           Key{kHash, {"sfx/music_hashtag.ogg"}, nullptr}),
                         [](const ::testing::TestParamInfo<Key>& p) {
                           // Test names may hold only letters, digits and underscores, so the two
                           // symbol keys are spelled out.
                           return p.param.k == kStar   ? std::string("Star")
                                  : p.param.k == kHash ? std::string("Hash")
                                                       : "Digit" + std::to_string(p.param.k);
                         });

// --- busy and ready --------------------------------------------------------------------------

TEST_F(TelephoneTest, AKeyMakesTomasBusyForItsBounceAndTheHeadForOneAndAHalfSeconds) {
  double t = press(1);
  // Inside the first key's bounce, which lasts until 0.325 s.
  until(t + 0.2);
  int from = play::traceSize(sim);
  press(2);
  EXPECT_TRUE(effectsSince(from).empty()) << "a key during the bounce does nothing";
  EXPECT_EQ(telephone::key(sim, 2)->scale(), 1);
  EXPECT_EQ(scene()->currentKey(), 1);
  tapHead();
  EXPECT_TRUE(effectsSince(from).empty()) << "nor does the head";
  until(t + 0.34);
  from = play::traceSize(sim);
  // Accepted although the head is still saying digit 1, whose frames run for 0.7 s: a key holds
  // Tomas busy for its bounce, not for the whole word.
  t = press(2);
  EXPECT_EQ(effectsSince(from), (std::vector<std::string>{"sfx/touchtone2.ogg", "sfx/2.ogg"}));

  until(t + 0.34);
  from = play::traceSize(sim);
  t = tapHead();
  ASSERT_EQ(effectsSince(from).size(), 1u);
  EXPECT_EQ(effectsSince(from)[0].rfind("sfx/mumbling", 0), 0u);
  // The one event is the mumble's own start; a stop-all would be a second.
  EXPECT_EQ(play::eventsSince(sim, from, "effect").size(), 1u) << "a mumble stops nothing";
  // The last moment lies just inside the second and a half.
  for (double busy : {0.3, 1.0, 1.45}) {
    until(t + busy);
    const int before = play::traceSize(sim);
    press(3);
    tapHead();
    EXPECT_TRUE(effectsSince(before).empty()) << busy << " s after the mumble";
  }
  until(t + 1.51);
  // The touches ignored in the loop must not have prolonged the wait: it still ends 1.5 s after
  // the mumble began, not after the latest touch.
  from = play::traceSize(sim);
  press(3);
  EXPECT_EQ(effectsSince(from), (std::vector<std::string>{"sfx/touchtone3.ogg", "sfx/3.ogg"}));
  EXPECT_GE(play::indexOf(sim, "effect", "action", "stop-all", from), 0) << "the key cuts the mumble off";
}

TEST_F(TelephoneTest, TheHeadMumblesNeverTheSameTwiceInARow) {
  // Both tables are indexed by mumble number, with a filler at 0. Mumbles 1-4 open on frame 2 and
  // mumble 5 on frame 4; the lengths in seconds all stay below the 1.5 s of being busy.
  const std::vector<int> firstFrame{0, 2, 2, 2, 2, 4};
  const std::vector<double> length{0, 1.3, 1.0, 1.0, 1.0, 1.1};
  std::vector<int> heard;
  for (int i = 0; i < 40; ++i) {
    const int from = play::traceSize(sim);
    const double t = tapHead();
    const auto sounds = effectsSince(from);
    ASSERT_EQ(sounds.size(), 1u) << i;
    // Reads the digit right after the prefix: in a name starting "sfx/mumbling3" it is the
    // character at index 12, and '3' - '0' gives 3.
    const int n = sounds[0][std::string("sfx/mumbling").size()] - '0';
    // Stops the test here, because n indexes the tables below.
    ASSERT_TRUE(n >= 1 && n <= 5) << sounds[0];
    EXPECT_EQ(scene()->lastMumble(), n);
    heard.push_back(n);
    // Early enough that the mumble's first frame still shows.
    until(t + 0.05);
    EXPECT_EQ(head()->pictureName(), kMumbleSheets[n]) << "mumble " << n;
    EXPECT_EQ(headFrame(), firstFrame[static_cast<std::size_t>(n)]) << "mumble " << n;
    until(t + length[static_cast<std::size_t>(n)] + 0.05);
    EXPECT_EQ(headFrame(), 1) << "every mumble ends on frame 1";
    // Past the busy time; a tap made sooner would be ignored and the next round would find no
    // sound.
    until(t + 1.52);
  }
  for (std::size_t i = 1; i < heard.size(); ++i) {
    EXPECT_NE(heard[i], heard[i - 1]) << "mumbles " << i - 1 << " and " << i;
  }
  // Forty taps make a miss very unlikely: if the four allowed choices were equally likely each
  // time, a given mumble would stay away for 39 draws with chance (3/4)^39, about 1 in 75,000.
  EXPECT_EQ(std::set<int>(heard.begin(), heard.end()).size(), 5u) << "all five are heard";
}

TEST_F(TelephoneTest, TheHeadTappedWhileSayingADigitMumblesOverIt) {
  const double t = press(4);
  // The bounce is over, so the tap is heard, but the digit's frames still have until 0.7 s to run.
  until(t + 0.34);
  const int from = play::traceSize(sim);
  tapHead();
  EXPECT_EQ(effectsSince(from).size(), 1u);
  // A negative index means that no such event was found.
  EXPECT_LT(play::indexOf(sim, "effect", "action", "stop-all", from), 0) << "the digit's sounds play on";
  sim.wait(0.1);
  EXPECT_EQ(head()->pictureName(), kMumbleSheets[scene()->lastMumble()]);
}

// --- the dances ------------------------------------------------------------------------------

struct Pose {
  // Seconds since the key was touched; the other fields are what the parts should show at that
  // moment. The star test also uses cableRotation for the balloon, and headRotation for the hand
  // and receiver.
  double t;
  float headRotation;
  float headY;
  float cableRotation;
  float noteRotation;
};

TEST_F(TelephoneTest, TheStarKeyDancesSixSecondsThenEverythingRests) {
  const double t = press(kStar);
  // Tomas rocks A four times, B twice, tilts back and straightens; the cable the other way round.
  for (const Pose& p : {Pose{0.4, 5, 49, -5, -5}, Pose{0.8, 0, 53, 0, 0}, Pose{3.6, -5, 57, 5, 5},
                        Pose{4.0, 0, 53, 0, 0}, Pose{5.2, -5, 57, 5, 5}, Pose{5.6, 0, 53, 0, 0}}) {
    until(t + p.t);
    EXPECT_NEAR(head()->rotation(), p.headRotation, 0.2f) << "at " << p.t;
    EXPECT_NEAR(hand()->rotation(), p.headRotation, 0.2f) << "at " << p.t;
    EXPECT_NEAR(receiver()->rotation(), p.headRotation, 0.2f) << "at " << p.t;
    EXPECT_NEAR(head()->positionY(), p.headY, 0.2f) << "at " << p.t;
    EXPECT_NEAR(cable()->rotation(), p.cableRotation, 0.2f) << "at " << p.t;
    EXPECT_NEAR(balloon()->rotation(), p.cableRotation, 0.2f) << "at " << p.t;
    EXPECT_NEAR(note()->rotation(), p.noteRotation, 0.2f) << "at " << p.t;
  }
  // This check and the next bracket the end at 6 s: the balloon is still full size shortly before
  // it, and everything is at rest shortly after.
  until(t + 5.95);
  EXPECT_NEAR(balloon()->scale(), 1, kEps) << "the balloon stays up to the end";
  until(t + 6.02);
  expectAtRest("after the dance");
  // With nothing left running on the head, no action can move it off its rest again.
  EXPECT_EQ(head()->numberOfRunningActions(), 0);
}

TEST_F(TelephoneTest, TheHashKeyBobsAndTheNoteSwingsUntilFiveSecondsAndAFifth) {
  const double t = press(kHash);
  // The head goes down 10 and back every 0.8 s. At 5.0 s it is halfway down, at 48, while the note
  // is halfway through its last swing from 10 to 0, so it reads 5 and finishes at 5.2 s.
  for (const Pose& p : {Pose{0.4, 0, 43, 0, -10}, Pose{0.8, 0, 53, 0, 10}, Pose{4.4, 0, 43, 0, -10},
                        Pose{4.8, 0, 53, 0, 10}, Pose{5.0, 0, 48, 0, 5}}) {
    until(t + p.t);
    EXPECT_NEAR(head()->positionY(), p.headY, 0.3f) << "at " << p.t;
    // The hand and the cable share the head's offset from 53: when headY is 43, both are expected
    // 10 below their own rest.
    EXPECT_NEAR(hand()->positionY(), SceneMiniGame2::kHandRest.y + p.headY - 53, 0.3f) << "at " << p.t;
    EXPECT_NEAR(cable()->positionY(), SceneMiniGame2::kCableRest.y + p.headY - 53, 0.3f) << "at " << p.t;
    EXPECT_NEAR(note()->rotation(), p.noteRotation, 0.3f) << "at " << p.t;
  }
  until(t + 5.15);
  EXPECT_NEAR(balloon()->scale(), 1, kEps);
  until(t + 5.22);
  // At 5.2 s the bob would be at its lowest point, so it is the reset that brings the head home,
  // not the bob running out.
  expectAtRest("the note's end resets everything");
  // Longer than the 0.4 s of half a bob, so a movement still running would show.
  sim.wait(0.5);
  expectAtRest("and nothing bobs on");
}

TEST_F(TelephoneTest, ADigitDuringTheDanceSnapsEveryPartBack) {
  // Both dances run in one scene, so the second also shows that a dance starts properly after an
  // interrupted one. The final one-second wait outlasts the digit's bounce and frames, leaving
  // Tomas ready for the next key.
  for (const int dance : {kStar, kHash}) {
    const double t = press(dance);
    // Between two turning points of either dance, with the head and the cable both away from rest.
    until(t + 2.2);
    ASSERT_NE(head()->position(), SceneMiniGame2::kHeadRest) << "Tomas is mid-dance";
    ASSERT_NE(cable()->position(), SceneMiniGame2::kCableRest);
    ASSERT_NEAR(balloon()->scale(), 1, kEps);
    const int from = play::traceSize(sim);
    press(5);
    const int stopAll = play::indexOf(sim, "effect", "action", "stop-all", from);
    ASSERT_GE(stopAll, 0) << "the jingle is cut off";
    EXPECT_EQ(effectsSince(stopAll), (std::vector<std::string>{"sfx/touchtone5.ogg", "sfx/5.ogg"}));
    // Checked right after the press, so the parts must jump home rather than glide there.
    expectAtRest("the moment the digit is pressed");
    sim.wait(1.0);
    expectAtRest("a second later");
    EXPECT_EQ(head()->pictureName(), kSheets[3]);
  }
}

// A head tap late in a dance: the end of the dance stops what the head runs, but Tomas is ready
// again once the mumble's second and a half is over, whenever the dance ends.
struct LateTap {
  const char* name;
  int dance;
  // Seconds after the dance key was touched.
  double tapAt;
};

void PrintTo(const LateTap& c, std::ostream* out) {
  *out << c.name;
}

class TelephoneLateTapTest : public TelephoneTest, public ::testing::WithParamInterface<LateTap> {};

TEST_P(TelephoneLateTapTest, NeverLeavesTheTelephoneDeaf) {
  const LateTap& c = GetParam();
  const double t = press(c.dance);
  until(t + c.tapAt);
  const int from = play::traceSize(sim);
  const double tapped = tapHead();
  ASSERT_EQ(effectsSince(from).size(), 1u) << "he mumbles";
  // The busy time counts from the tap, not from the dance: a star dance tapped at 5.0 s ends at 6
  // s, while Tomas is ready only from 6.5 s.
  until(tapped + 1.52);
  EXPECT_TRUE(scene()->isReady());
  const int before = play::traceSize(sim);
  press(7);
  EXPECT_EQ(effectsSince(before), (std::vector<std::string>{"sfx/touchtone7.ogg", "sfx/7.ogg"}));
  // Counted from after the press has returned, so at least 0.34 s have passed since the touch and
  // the bounce is over.
  until(sim.time() + 0.34);
  const int later = play::traceSize(sim);
  tapHead();
  EXPECT_EQ(effectsSince(later).size(), 1u) << "and the head hears again";
}

INSTANTIATE_TEST_SUITE_P(Dances, TelephoneLateTapTest,
                         ::testing::Values(LateTap{"StarAtFiveSeconds", kStar, 5.0},
                                           LateTap{"StarJustBeforeItsEnd", kStar, 5.9},
                                           LateTap{"HashAtFourAndAHalf", kHash, 4.5},
                                           LateTap{"HashAtOnlyFourTenths", kHash, 0.4}),
                         [](const ::testing::TestParamInfo<LateTap>& p) { return std::string(p.param.name); });

// --- leaving ---------------------------------------------------------------------------------

struct Leave {
  const char* name;
  bool byBackKey;
};

void PrintTo(const Leave& c, std::ostream* out) {
  *out << c.name;
}

class TelephoneLeaveTest : public TelephoneTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(TelephoneLeaveTest, GoesToTheMapWithTheTheme) {
  // Starts a jingle, so that leaving has a sound to cut off.
  press(kStar);
  sim.wait(0.5);
  const int from = play::traceSize(sim);
  if (GetParam().byBackKey) {
    sim.back();
  } else {
    sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  }
  const auto changes = play::eventsSince(sim, from, "scene");
  // Exactly one change of scene, and the check must pass before changes[0] is read.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].text("to"), "SceneMap");
  const int stopAll = play::indexOf(sim, "effect", "action", "stop-all", from);
  ASSERT_GE(stopAll, 0) << "the jingle stops";
  // The touch sound has to come after the stop-all, or it would be silenced with the jingle; it is
  // expected for the back key as well as the button.
  EXPECT_EQ(effectsSince(stopAll), std::vector<std::string>{"sfx/touch.ogg"});
  EXPECT_GE(play::indexOf(sim, "music", "action", "stop", from), 0);
  EXPECT_GE(play::indexOf(sim, "music", "name", "sfx/theme.ogg", from), 0);
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
}

INSTANTIATE_TEST_SUITE_P(Ways, TelephoneLeaveTest,
                         ::testing::Values(Leave{"ByBackToMap", false}, Leave{"ByTheBackKey", true}),
                         [](const ::testing::TestParamInfo<Leave>& p) { return std::string(p.param.name); });

// Uses a simulator of its own instead of the fixture, because it has to begin on the map with the
// theme playing.
TEST(TelephoneFromTheMap, ItsOpeningStopsTheMapsMusic) {
  sim::Simulator sim;
  ASSERT_TRUE(sim.startScene("SceneMap"));
  sim.wait(1.8);
  ASSERT_EQ(sim.sound().music(), "sfx/theme.ogg");
  const int from = play::traceSize(sim);
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonTelepon1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneMiniGame2", 1));
  // The trace entry that names the telephone scene. Searching for the music stop from here on
  // leaves out any stop traced before it, so the stop must come with or after the opening.
  const int made = play::indexOf(sim, "bridge", "arg", "SceneMiniGame2", from);
  ASSERT_GE(made, 0);
  EXPECT_GE(play::indexOf(sim, "music", "action", "stop", made), 0) << "the telephone's opening stops the theme";
  EXPECT_FALSE(sim.sound().isMusicPlaying());
  // Plays the scene through the test kit's own player, then checks that none of that play started
  // music.
  EXPECT_TRUE(telephone::playSceneMiniGame2(sim));
  EXPECT_FALSE(sim.sound().isMusicPlaying()) << "and no music comes while it plays";
}

} // namespace
