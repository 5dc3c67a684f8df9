// kit::LoopSound: one looping effect kept by its id, heard through the recording sound. One row a
// way of starting and stopping it: how many loops play then, how often it was started and stopped.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "scenes/kit/LoopSound.h"
#include "support/game_test.h"

namespace {

enum class Call { Start, Stop, Forget, StopEveryEffect, StartOther, StopOther };

struct LoopCase {
  const char* name;
  std::vector<Call> calls;
  // Loops of the belt playing at the end, and of the other sound.
  int beltLoops;
  int otherLoops;
  // Times the belt started and was stopped by its id.
  int beltStarts;
  int beltStops;
  bool playing;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr const char* kBelt = "sfx/conveyor";
constexpr const char* kOther = "sfx/mobil";

class LoopSoundTest : public GameTest, public ::testing::WithParamInterface<LoopCase> {
protected:
  void SetUp() override { start("SceneDragProbe"); }

  int loopsOf(const std::string& name) {
    const auto& loops = sim.sound().loopingEffects();
    return static_cast<int>(
        std::count_if(loops.begin(), loops.end(), [&](const auto& loop) { return loop.second == name + ".ogg"; }));
  }
  // Effects of that name started in a loop, and effects stopped by the ids they were given.
  int startsOf(const std::string& name) {
    int n = 0;
    for (const auto& e : sim.events("effect", "action", "play")) {
      n += e.text("name") == name + ".ogg" && e.flag("loop") ? 1 : 0;
    }
    return n;
  }
  int stopsOf(const std::vector<unsigned>& ids) {
    int n = 0;
    for (const auto& e : sim.events("effect", "action", "stop")) {
      n += std::find(ids.begin(), ids.end(), static_cast<unsigned>(e.integer("id"))) != ids.end() ? 1 : 0;
    }
    return n;
  }
};

TEST_P(LoopSoundTest, OneLoopAtMostAndStoppedByItsOwnId) {
  kit::LoopSound belt(kBelt);
  kit::LoopSound other(kOther);
  std::vector<unsigned> beltIds;
  for (const Call call : GetParam().calls) {
    switch (call) {
    case Call::Start:
      belt.start();
      if (std::find(beltIds.begin(), beltIds.end(), belt.id()) == beltIds.end()) {
        beltIds.push_back(belt.id());
      }
      break;
    case Call::Stop:
      belt.stop();
      break;
    case Call::Forget:
      belt.forget();
      break;
    case Call::StopEveryEffect:
      engine::audio().stopAllEffects();
      break;
    case Call::StartOther:
      other.start();
      break;
    case Call::StopOther:
      other.stop();
      break;
    }
    sim.frames(1);
  }
  const LoopCase& c = GetParam();
  EXPECT_EQ(loopsOf(kBelt), c.beltLoops);
  EXPECT_EQ(loopsOf(kOther), c.otherLoops);
  EXPECT_EQ(startsOf(kBelt), c.beltStarts);
  EXPECT_EQ(stopsOf(beltIds), c.beltStops);
  EXPECT_EQ(belt.playing(), c.playing);
  EXPECT_EQ(belt.playing(), belt.id() != kit::LoopSound::kSilent);
  other.stop();
  belt.stop();
}

const LoopCase kLoopCases[] = {
    {"StartedItLoops", {Call::Start}, 1, 0, 1, 0, true},
    {"StartedTwiceItLoopsOnce", {Call::Start, Call::Start}, 1, 0, 1, 0, true},
    {"StoppedItIsSilent", {Call::Start, Call::Stop}, 0, 0, 1, 1, false},
    {"StoppedTwiceItIsStoppedOnce", {Call::Start, Call::Stop, Call::Stop}, 0, 0, 1, 1, false},
    {"NeverStartedAStopDoesNothing", {Call::Stop}, 0, 0, 0, 0, false},
    {"StartedAgainItLoopsAnew", {Call::Start, Call::Stop, Call::Start}, 1, 0, 2, 1, true},
    {"ItsStopLeavesAnotherLoopPlaying", {Call::StartOther, Call::Start, Call::Stop}, 0, 1, 1, 1, false},
    {"AnotherLoopsStopLeavesItPlaying", {Call::Start, Call::StartOther, Call::StopOther}, 1, 0, 1, 0, true},
    // Every effect stopped at once elsewhere: forgotten, it stops nothing more and starts anew.
    {"ForgottenAfterEveryEffectStoppedItStartsAnew",
     {Call::Start, Call::StopEveryEffect, Call::Forget, Call::Stop, Call::Start},
     1,
     0,
     2,
     0,
     true},
};

INSTANTIATE_TEST_SUITE_P(Kit, LoopSoundTest, ::testing::ValuesIn(kLoopCases),
                         [](const ::testing::TestParamInfo<LoopCase>& param) { return std::string(param.param.name); });

} // namespace
