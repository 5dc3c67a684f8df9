// kit::Drag on a small scene of its own: two bags on a floor and a tray, a bag dropped on the tray
// staying there and any other drop flying home. One row a way of the fingers: which piece goes
// where, what sounds, and that a piece belongs to the finger that picked it up.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneRegistry.h"
#include "scenes/kit/Drag.h"
#include "support/game_test.h"

namespace {

using engine::Vec2;

class SceneDragProbe : public SceneOf<SceneDragProbe> {
public:
  static constexpr const char* kClassName = "SceneDragProbe";
  static constexpr Vec2 kHomes[2] = {{200, 300}, {400, 300}};
  static constexpr engine::Rect kTray{700, 200, 200, 200};
  static constexpr float kFloorY = 150;
  static constexpr int kZWhileDragged = 7;
  static constexpr float kScaleWhileDragged = 1.2f;

  bool init() override {
    pieces[0] = addSprite("gfx/Tas1.png", kHomes[0]);
    pieces[1] = addSprite("gfx/Tas2.png", kHomes[1]);
    return true;
  }
  void playOpening() override {}

  // A scene whose handlers are all frozen out hears nothing of a finger that lifts meanwhile.
  void touchesBegan(const engine::TouchSet& touches) override {
    if (!freeze) {
      drag.pickUpFirst(pieces, touches);
    }
  }
  void touchesMoved(const engine::TouchSet& touches) override {
    const engine::Touch* finger = kit::dragTouch(*this, touches);
    if (!freeze && finger != nullptr) {
      drag.follow(finger->location);
    }
  }
  void touchesEnded(const engine::TouchSet& touches) override {
    if (freeze || kit::dragTouch(*this, touches) == nullptr || !drag.isDragging()) {
      return;
    }
    if (drag.isOver(kTray)) {
      drag.release();
    } else {
      drag.flyBack();
    }
  }

  engine::Sprite* pieces[2] = {};
  int homes = 0;
  kit::Drag drag{*this,
                 {.floorY = kFloorY, .zWhileDragged = kZWhileDragged, .scaleWhileDragged = kScaleWhileDragged},
                 [this] { ++homes; }};
};
REGISTER_SCENE(SceneDragProbe);

constexpr Vec2 kOnA = SceneDragProbe::kHomes[0];
constexpr Vec2 kOnB = SceneDragProbe::kHomes[1];
constexpr Vec2 kOnTray{800, 300};
constexpr Vec2 kOnTheFloor{900, 700};

// What a finger does, or the scene: frozen (hearing no touch) and thawed again.
enum class Do { Touch, Move, Release, PalmDown, PalmMove, PalmUp, Freeze, Thaw, Wait };

struct Act {
  Do what;
  int finger = 0;
  Vec2 at = {};
  // A palm's other finger (1) and where it is.
  Vec2 other = {};
};

struct Expected {
  Vec2 a;
  Vec2 b;
  int pickUps;
  int flyBacks;
  int homes;
  bool carrying;
  std::size_t stranded;
};

struct DragCase {
  const char* name;
  std::vector<Act> acts;
  Expected expected;
};

void PrintTo(const DragCase& c, std::ostream* out) {
  *out << c.name;
}

class DragTest : public GameTest, public ::testing::WithParamInterface<DragCase> {
protected:
  void SetUp() override { start("SceneDragProbe"); }
  SceneDragProbe* probe() const { return dynamic_cast<SceneDragProbe*>(sim.layer()); }

  void play(const Act& act) {
    switch (act.what) {
    case Do::Touch:
      sim.touch(act.at, act.finger);
      break;
    case Do::Move:
      sim.move(act.at, act.finger);
      break;
    case Do::Release:
      sim.release(act.at, act.finger);
      break;
    case Do::PalmDown:
      sim.palm(engine::TouchPhase::Began, {{0, act.at}, {1, act.other}});
      break;
    case Do::PalmMove:
      sim.palm(engine::TouchPhase::Moved, {{0, act.at}, {1, act.other}});
      break;
    case Do::PalmUp:
      sim.palm(engine::TouchPhase::Ended, {{0, act.at}, {1, act.other}});
      break;
    case Do::Freeze:
      probe()->freezeScene();
      break;
    case Do::Thaw:
      probe()->unfreeze();
      break;
    case Do::Wait:
      sim.wait(0.6);
      break;
    }
  }
};

TEST_P(DragTest, ThePiecesEndWhereTheFingersLeaveThem) {
  for (const Act& act : GetParam().acts) {
    play(act);
  }
  const Expected& e = GetParam().expected;
  SceneDragProbe* p = probe();
  EXPECT_EQ(p->pieces[0]->position(), e.a) << "bag A";
  EXPECT_EQ(p->pieces[1]->position(), e.b) << "bag B";
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), e.pickUps) << "pick-up sounds";
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), e.flyBacks) << "fly-back sounds";
  EXPECT_EQ(p->homes, e.homes) << "home call-backs";
  EXPECT_EQ(p->drag.isDragging(), e.carrying);
  EXPECT_EQ(kit::Drag::strandedIn(*p).size(), e.stranded);
}

const DragCase kDragCases[] = {
    {"DroppedOnTheTrayItStays",
     {{Do::Touch, 0, kOnA}, {Do::Move, 0, kOnTray}, {Do::Release, 0, kOnTray}},
     {kOnTray, kOnB, 1, 0, 0, false, 0}},
    {"DroppedElsewhereItFliesHome",
     {{Do::Touch, 0, kOnA}, {Do::Move, 0, {500, 500}}, {Do::Release, 0, {500, 500}}, {Do::Wait}},
     {kOnA, kOnB, 1, 1, 1, false, 0}},
    {"HeldBelowTheFloorItStaysOnTheFloor",
     {{Do::Touch, 0, kOnA}, {Do::Move, 0, {250, 40}}},
     {{250, SceneDragProbe::kFloorY}, kOnB, 1, 0, 0, true, 0}},
    {"ATouchOnNothingTakesNothing",
     {{Do::Touch, 0, kOnTheFloor}, {Do::Move, 0, {500, 500}}, {Do::Release, 0, {500, 500}}},
     {kOnA, kOnB, 0, 0, 0, false, 0}},
    // The piece is the first finger's: a second finger on the other piece takes nothing, its moves
    // and its lift leave the first finger's piece alone.
    {"ASecondFingerOnTheOtherPieceTakesNothing",
     {{Do::Touch, 0, kOnA},
      {Do::Touch, 1, kOnB},
      {Do::Move, 1, {600, 600}},
      {Do::Move, 0, kOnTray},
      {Do::Release, 1, {600, 600}},
      {Do::Release, 0, kOnTray}},
     {kOnTray, kOnB, 1, 0, 0, false, 0}},
    {"ASecondFingersMovesAndLiftNeitherMoveNorDropThePiece",
     {{Do::Touch, 0, kOnA},
      {Do::Move, 0, {300, 400}},
      {Do::Touch, 1, kOnTheFloor},
      {Do::Move, 1, {950, 700}},
      {Do::Release, 1, {950, 700}}},
     {{300, 400}, kOnB, 1, 0, 0, true, 0}},
    {"ThePieceOfTheSecondFingerIsItsOwn",
     {{Do::Touch, 1, kOnB},
      {Do::Touch, 0, kOnTheFloor},
      {Do::Move, 0, {950, 650}},
      {Do::Move, 1, kOnTray},
      {Do::Release, 0, {950, 650}},
      {Do::Release, 1, kOnTray}},
     {kOnA, kOnTray, 1, 0, 0, false, 0}},
    {"APalmOnBothPiecesTakesOne",
     {{Do::PalmDown, 0, kOnA, kOnB}, {Do::PalmMove, 0, kOnTray, {600, 600}}, {Do::PalmUp, 0, kOnTray, {600, 600}}},
     {kOnTray, kOnB, 1, 0, 0, false, 0}},
    // A finger whose lift the scene never heard carries nothing any more: the piece hangs, and the
    // next finger's move answers for it.
    {"AFingerLiftedUnheardLeavesThePieceToTheNextFinger",
     {{Do::Touch, 0, kOnA},
      {Do::Move, 0, {300, 400}},
      {Do::Freeze},
      {Do::Release, 0, {300, 400}},
      {Do::Thaw},
      {Do::Touch, 1, kOnTheFloor},
      {Do::Move, 1, {500, 500}}},
     {{500, 500}, kOnB, 1, 0, 0, true, 1}},
};

INSTANTIATE_TEST_SUITE_P(Kit, DragTest, ::testing::ValuesIn(kDragCases),
                         [](const ::testing::TestParamInfo<DragCase>& param) { return std::string(param.param.name); });

class DragStyleTest : public GameTest {
protected:
  void SetUp() override { start("SceneDragProbe"); }
  SceneDragProbe* probe() const { return dynamic_cast<SceneDragProbe*>(sim.layer()); }
};

TEST_F(DragStyleTest, WhileCarriedThePieceIsDrawnAboveAndLargerAndKeepsItsReturnPoint) {
  engine::Sprite* a = probe()->pieces[0];
  ASSERT_EQ(a->zOrder(), 0);
  sim.touch(kOnA);
  sim.move({500, 500});
  EXPECT_EQ(a->zOrder(), SceneDragProbe::kZWhileDragged);
  EXPECT_FLOAT_EQ(a->scale(), SceneDragProbe::kScaleWhileDragged);
  EXPECT_EQ(probe()->drag.returnPoint(), kOnA);
  EXPECT_EQ(probe()->drag.item(), a);
  EXPECT_EQ(probe()->drag.index(), 0);
}

TEST_F(DragStyleTest, AFlyBackFreezesTheSceneUntilThePieceIsHome) {
  sim.touch(kOnB);
  sim.move({500, 500});
  sim.release({500, 500});
  EXPECT_TRUE(probe()->isFrozen()) << "frozen as it flies";
  EXPECT_EQ(probe()->homes, 0);
  sim.wait(0.25);
  EXPECT_TRUE(probe()->isFrozen());
  const Vec2 halfway = probe()->pieces[1]->position();
  EXPECT_NE(halfway, kOnB);
  EXPECT_NE(halfway, Vec2(500, 500));
  sim.wait(0.35);
  EXPECT_FALSE(probe()->isFrozen()) << "thawed once home";
  EXPECT_EQ(probe()->pieces[1]->position(), kOnB);
  EXPECT_EQ(probe()->homes, 1);
  EXPECT_EQ(probe()->drag.index(), 1) << "what was picked up last stays known";
}

// A move or an end goes to the finger carrying a piece, nothing to another finger; while none
// carries, the first touch of the set.
TEST_F(DragStyleTest, DragTouchGivesTheCarryingFingerOnly) {
  SceneDragProbe* p = probe();
  engine::Touch zero;
  zero.location = kOnA;
  engine::Touch one;
  one.id = 1;
  one.location = kOnTheFloor;
  EXPECT_EQ(kit::dragTouch(*p, {&one, &zero}), &one) << "nothing carried: the first";
  sim.touch(kOnA);
  EXPECT_EQ(kit::dragTouch(*p, {&one, &zero}), &zero);
  EXPECT_EQ(kit::dragTouch(*p, {&one}), nullptr) << "another finger's move is not the piece's";
  sim.release(kOnA);
}

} // namespace
