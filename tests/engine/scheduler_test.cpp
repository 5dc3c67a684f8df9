// The scheduler's rules, each shown by the frames in which call-backs fire: intervals carry their
// remainder, a delay comes before the first interval, a call-back may unschedule or schedule, and a
// scene that is not on screen keeps its schedules waiting.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/engine_test.h"

using namespace engine;

namespace {

// Shows one layer in a scene and records what its schedules do. Call-backs made by note and
// noteThen write in the log, play runs the frames and, between them, the steps registered with at,
// and the tests compare the log with the frames they expect.
class SchedulerTest : public EngineTest {
public:
  SchedulerTest() {
    layer = Layer::create();
    showScene(layer);
  }

  // The first frame that play runs is number 1, which is where the numbers in the expected logs
  // start.
  [[nodiscard]] static int frameNumber() { return static_cast<int>(director().frameCount()); }

  // A call-back that writes "name@frame" in the log.
  std::function<void(float)> note(const std::string& name) {
    // The name is copied into the call-back but the log is reached through this, so the call-back
    // must not outlive the fixture.
    return [this, name](float) { log.push_back(name + "@" + std::to_string(frameNumber())); };
  }
  // A call-back that writes "name@frame" and then does `then`.
  std::function<void(float)> noteThen(const std::string& name, std::function<void()> then) {
    return [this, name, then = std::move(then)](float dt) {
      note(name)(dt);
      then();
    };
  }
  // `fn` runs between frames, after frame `frame`.
  void at(int frame, std::function<void()> fn) { between[frame].push_back(std::move(fn)); }

  // A step registered for frame 2 runs once frame 2 is complete, so its effect is first seen in
  // frame 3.
  void play(int count) {
    for (int i = 0; i < count; ++i) {
      frames(1);
      for (auto& fn : between[frameNumber()]) {
        fn();
      }
    }
  }

  Layer* layer = nullptr;
  std::vector<std::string> log;
  std::map<int, std::vector<std::function<void()>>> between;
};

// One rule as data: setup schedules on the layer, frames is how long to play, and fired is the
// whole log expected, in order.
struct Case {
  const char* what;
  std::function<void(SchedulerTest&, Layer*)> setup;
  int frames;
  std::vector<std::string> fired;
};

// GoogleTest finds this through the namespace of Case and prints the rule's sentence when a case
// fails.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class SchedulerRule : public SchedulerTest, public ::testing::WithParamInterface<Case> {};

// A layer whose update() writes in the log, for the order of updates and interval schedules.
class UpdatingLayer : public Layer {
public:
  explicit UpdatingLayer(std::function<void(float)> onUpdate) : onUpdate_(std::move(onUpdate)) {}
  void update(float dt) override { onUpdate_(dt); }

private:
  std::function<void(float)> onUpdate_;
};

} // namespace

// The whole log is compared, so a firing too many, one missing, one in the wrong frame or two in
// the wrong order all fail.
TEST_P(SchedulerRule, CallBacksFireInTheFramesTheirTimeComes) {
  const Case& c = GetParam();
  c.setup(*this, layer);
  play(c.frames);
  EXPECT_EQ(log, c.fired);
}

// Frames are 1/60 s: 0.025 s is a frame and a half, 0.25 s fifteen frames.
using T = SchedulerTest;
// At 0.025 s, frame 2 has gathered 0.0333 s and fires with 0.0083 s left over, which frame 3
// brings to 0.025 s and fires again. At 0.007 s the first frame's 0.0167 s holds two firings, and
// the remainders add up to a third in frame 3. In the case with a delay, the first firing comes as
// the 0.5 s delay ends, at frame 30, and the other two fifteen frames apart.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, SchedulerRule,
    ::testing::ValuesIn(std::vector<Case>{
        {"an interval carries its remainder into the next one",
         [](T& s, Layer* l) { l->schedule(s.note("a"), 0.025f, "a"); },
         9,
         {"a@2", "a@3", "a@5", "a@6", "a@8", "a@9"}},
        {"a tenth of a second fires on every sixth frame though six frames add up to a hair less",
         [](T& s, Layer* l) { l->schedule(s.note("a"), 0.1f, "a"); },
         18,
         {"a@6", "a@12", "a@18"}},
        {"an interval shorter than a frame fires as often as its time comes round",
         [](T& s, Layer* l) { l->schedule(s.note("a"), 0.007f, "a"); },
         3,
         {"a@1", "a@1", "a@2", "a@2", "a@3", "a@3", "a@3"}},
        {"every frame, once a frame",
         [](T& s, Layer* l) { l->schedule(s.note("a"), 0, "a"); },
         3,
         {"a@1", "a@2", "a@3"}},
        {"once after its delay", [](T& s, Layer* l) { l->scheduleOnce(s.note("a"), 0.25f, "a"); }, 40, {"a@15"}},
        {"once with no delay, in the next frame",
         [](T& s, Layer* l) { l->scheduleOnce(s.note("a"), 0, "a"); },
         5,
         {"a@1"}},
        {"a delay first, then the interval, as many times as asked",
         [](T& s, Layer* l) { scheduler().schedule(l, "a", 0.25f, 3, 0.5f, s.note("a"), false); },
         120,
         {"a@30", "a@45", "a@60"}},
        {"the same key replaces the schedule",
         [](T& s, Layer* l) {
           l->schedule(s.note("first"), 0.1f, "a");
           // Had the first schedule stayed, it would have fired at frames 6, 12 and 18.
           l->schedule(s.note("second"), 0.25f, "a");
         },
         20,
         {"second@15"}},
        {"the same name on another node is another schedule",
         [](T& s, Layer* l) {
           Node* other = Node::create();
           l->addChild(other);
           l->schedule(s.note("layer"), 0.25f, "a");
           other->schedule(s.note("other"), 0.25f, "a");
         },
         15,
         {"layer@15", "other@15"}},
        {"a call-back that unschedules itself fires no more, even with time left for more",
         [](T& s, Layer* l) { l->schedule(s.noteThen("a", [l] { l->unschedule("a"); }), 0.005f, "a"); },
         5,
         {"a@1"}},
        {"a call-back that unschedules a later one stops it in this very frame",
         [](T& s, Layer* l) {
           l->schedule(s.noteThen("a",
                                  [l, &s] {
                                    // b comes after a in the frame, so when a stops it in frame 2
                                    // it has not yet had its turn, and b@2 is missing from the
                                    // log.
                                    if (T::frameNumber() == 2) {
                                      l->unschedule("b");
                                    }
                                  }),
                       0, "a");
           l->schedule(s.note("b"), 0, "b");
         },
         3,
         {"a@1", "b@1", "a@2", "a@3"}},
        {"a call-back that schedules waits for the next frame to see it fire",
         [](T& s, Layer* l) {
           // b is added while frame 1 is being run, so it must not be reached in that same pass.
           l->scheduleOnce(s.noteThen("a", [l, &s] { l->schedule(s.note("b"), 0, "b"); }), 0, "a");
         },
         3,
         {"a@1", "b@2", "b@3"}},
        {"a call-back that schedules its own key again starts it afresh",
         [](T& s, Layer* l) {
           // 0.05 s is three frames. The new schedule counts from frame 3, where it was made, and
           // so fires at 6, 9 and 12.
           l->schedule(s.noteThen("a", [l, &s] { l->schedule(s.note("again"), 0.05f, "a"); }), 0.05f, "a");
         },
         12,
         {"a@3", "again@6", "again@9", "again@12"}},
        {"a node removed with its clean-up fires no more",
         [](T& s, Layer* l) {
           Node* child = Node::create();
           l->addChild(child);
           child->schedule(s.note("child"), 0, "a");
           // Runs after frame 2, so child@2 is the last entry.
           s.at(2, [child] { child->removeFromParent(); });
         },
         4,
         {"child@1", "child@2"}},
        {"a scene pushed over this one stops its time, and a pop lets it run on from where it was",
         [](T& s, Layer* l) {
           l->schedule(s.note("a"), 0.25f, "a");
           // Ten frames of the fifteen have passed when the scene is covered. The thirty frames
           // under the other scene do not count, so the missing five after the pop bring the first
           // firing to frame 45.
           s.at(10, [] { director().pushScene(Scene::create()); });
           s.at(40, [] { director().popScene(); });
         },
         60,
         {"a@45", "a@60"}},
        {"unscheduling everything of a node",
         [](T& s, Layer* l) {
           l->schedule(s.note("a"), 0, "a");
           l->schedule(s.note("b"), 0, "b");
           // Both keys go at once after frame 1, so neither is seen in frames 2 and 3.
           s.at(1, [l] { l->unscheduleAllCallbacks(); });
         },
         3,
         {"a@1", "b@1"}},
    }));

TEST_F(SchedulerTest, AnIntervalCallBackIsGivenItsIntervalAndAnEveryFrameOneTheFrame) {
  std::vector<float> interval;
  std::vector<float> frame;
  layer->schedule([&](float dt) { interval.push_back(dt); }, 0.25f, "interval");
  layer->schedule([&](float dt) { frame.push_back(dt); }, 0, "frame");
  play(30);
  // An interval call-back gets 0.25, not the time gathered since it last fired nor the length of
  // the frame, and in thirty frames it fires twice.
  EXPECT_EQ(interval, (std::vector<float>{0.25f, 0.25f}));
  EXPECT_EQ(frame, std::vector<float>(30, 1.0f / 60.0f));
}

TEST_F(SchedulerTest, UpdatesRunBeforeIntervalSchedulesInEveryFrame) {
  auto* updating = new UpdatingLayer(note("update"));
  updating->autorelease();
  layer->addChild(updating);
  // The interval schedule is made before scheduleUpdate, so the order in the log cannot come from
  // the order of registration.
  updating->schedule(note("every"), 0, "every");
  updating->scheduleUpdate();
  play(2);
  EXPECT_EQ(log, (std::vector<std::string>{"update@1", "every@1", "update@2", "every@2"}));
}

TEST_F(SchedulerTest, IntervalSchedulesCarryTheRemainderOver) {
  int tenths = 0;
  int seconds = 0;
  int once = 0;
  layer->schedule([&](float) { ++tenths; }, 0.1f, "tenths");
  layer->schedule([&](float) { ++seconds; }, 1.0f, "seconds");
  layer->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
  // 120 frames are 2 s: twenty tenths, two seconds, and the single firing at 0.5 s that is not
  // repeated.
  frames(120);
  EXPECT_EQ(tenths, 20);
  EXPECT_EQ(seconds, 2);
  EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, UnschedulingInsideTheCallBackIsSafe) {
  int calls = 0;
  layer->schedule(
      [&](float) {
        ++calls;
        // The call-back is still running once its own schedule is gone, and it reads its captures
        // again on the next line. The scheduler therefore has to keep the function alive until it
        // returns.
        layer->unschedule("self");
        layer->schedule([&](float) { ++calls; }, 0, "next");
      },
      0, "self");
  frames(3);
  // Frame 1 counts one, and "next", made during that frame, adds one in frame 2 and one in frame
  // 3.
  EXPECT_EQ(calls, 3) << "self once, then 'next' in each later frame";
}

TEST_F(SchedulerTest, WhatIsScheduledIsKnownUntilItIsDone) {
  layer->scheduleOnce([](float) {}, 0.05f, "once");
  layer->schedule([](float) {}, 0.05f, "forever");
  EXPECT_TRUE(layer->isScheduled("once"));
  EXPECT_FALSE(layer->isScheduled("never"));
  // Three frames are 0.05 s, so both schedules fire here. Only the repeating one is still known
  // afterwards.
  play(3);
  EXPECT_FALSE(layer->isScheduled("once")) << "fired its one time";
  EXPECT_TRUE(layer->isScheduled("forever"));
  layer->unschedule("forever");
  EXPECT_FALSE(layer->isScheduled("forever"));
  // Finished and unscheduled entries are really gone from the scheduler, not merely hidden from
  // isScheduled.
  EXPECT_EQ(scheduler().size(), 0U);
}
