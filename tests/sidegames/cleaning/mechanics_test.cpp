// The cleaning mechanics as the later rooms set them up: trash that goes into the bin without
// freezing the room and is hidden once it has shrunk away, wrong drops flying back faster, and a
// brush that wipes with the lower half of its picture and is drawn high while it is dragged. A small
// room built from the shared pieces alone is played through touches and time.
#include <string>
#include <vector>

#include "scenes/kit/PanelStyle.h"
#include "scenes/sidegames/cleaning/CleaningScene.h"
#include "sidegames/cleaning/play.h"
#include "support/game_test.h"

namespace {

using engine::Vec2;

class CleaningTestRoom : public SceneOf<CleaningTestRoom, cleaning::CleaningScene> {
public:
  static constexpr const char* kClassName = "CleaningTestRoom";
  static constexpr Vec2 kBrushAt{600, 500};
  static constexpr Vec2 kStainAt{300, 400};

  CleaningTestRoom() : SceneOf(kit::PanelStyle{}) {}

  bool init() override {
    addSprite("gfx/BGMiniGame1b.png", {512, 384});
    stain = addSprite("gfx/Noda1Sandaran.png", kStainAt);
    stain->setOpacity(cleaning::kDirtyOpacity);
    stain->setTag(cleaning::kTagTrash);
    std::vector<engine::Sprite*> trash;
    for (int k = 1; k <= 2; ++k) {
      engine::Sprite* t = addSprite(play::numbered("gfx/Sampah%d.png", k), {200.0f * static_cast<float>(k), 60});
      t->setTag(cleaning::kTagTrash);
      trash.push_back(t);
    }
    setSortingItems(trash);
    brush.sprite = addSprite("gfx/Sikat.png", kBrushAt);
    trashBin = engine::Sprite::create(cleaning::kBinPicture, cleaning::kBinLidClosed);
    trashBin->setPosition({930, 133});
    addChild(trashBin, 1);
    freezeOnDrop = false;
    hideDropped = true;
    itemDrag.style.flyBackSeconds = 0.3f;
    addButtonMenu();
    return true;
  }
  void playOpening() override {
    freeze = true;
    afterOpening();
  }

  void touchesBegan(const engine::TouchSet& touches) override {
    if (freeze) {
      return;
    }
    const Vec2 at = touchLocation(touches);
    holdsBrush = !grabItem(at) && grabTool(brush, at);
  }
  void touchesMoved(const engine::TouchSet& touches) override {
    if (!isDragging()) {
      return;
    }
    if (holdsBrush) {
      const int hit = moveTool(brush, touchLocation(touches), {stain});
      rubSpot({stain}, hit, 15);
    } else {
      moveItem(touchLocation(touches));
    }
  }
  void touchesEnded(const engine::TouchSet&) override {
    if (holdsBrush) {
      releaseTool(brush);
    } else {
      dropItem();
    }
  }

  engine::Sprite* stain = nullptr;
  cleaning::Tool brush{"sfx/gosokSpon", cleaning::WorkingArea::LowerHalf, 5};
  bool holdsBrush = false;
};

REGISTER_SCENE(CleaningTestRoom);

class CleaningMechanicsTest : public GameTest {
protected:
  void SetUp() override {
    start(CleaningTestRoom::kClassName);
    sim.wait(0.1);
  }
  CleaningTestRoom* room() const { return dynamic_cast<CleaningTestRoom*>(sim.layer()); }
};

TEST_F(CleaningMechanicsTest, TrashGoesIntoTheBinWithoutFreezingAndIsHiddenOnceItHasShrunk) {
  engine::Node* first = cleaning_play::trash(sim, 1);
  engine::Node* second = cleaning_play::trash(sim, 2);
  sim.drag(play::centre(first), cleaning_play::overBin(sim), 0.2);
  EXPECT_FALSE(room()->isFrozen());
  EXPECT_TRUE(first->isVisible()) << "still shrinking into the bin";
  // The next piece can be taken while the first is still on its way down.
  sim.drag(play::centre(second), cleaning_play::overBin(sim), 0.1);
  EXPECT_EQ(room()->progressCounter(), 2);
  sim.wait(0.5);
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 2);
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
}

TEST_F(CleaningMechanicsTest, AWrongDropFliesBackInTheRoomsTime) {
  engine::Node* t = cleaning_play::trash(sim, 1);
  const Vec2 home = t->position();
  sim.trace().clear();
  sim.drag(play::centre(t), {500, 600}, 0.2);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/bendabalik.ogg"});
  EXPECT_TRUE(room()->isFrozen());
  sim.wait(0.2);
  EXPECT_NE(t->position(), home);
  sim.wait(0.15);
  EXPECT_EQ(t->position(), home);
  EXPECT_FALSE(room()->isFrozen());
  EXPECT_TRUE(t->isVisible());
}

struct BrushPlace {
  const char* name;
  float above; // the brush's centre this far above the stain's centre (below when negative)
  bool rubs;
};

class BrushTest : public CleaningMechanicsTest, public ::testing::WithParamInterface<BrushPlace> {};

// The brush is 150 points high and the stain 60: the stain meets the lower half while the brush's
// centre is between 30 points below the stain's centre and 105 above it; below that only the
// handle lies over it.
TEST_P(BrushTest, OnlyTheLowerHalfOfTheBrushScrubs) {
  const BrushPlace& p = GetParam();
  const engine::Node* brush = sim.findPicture("gfx/Sikat.png");
  ASSERT_NE(brush, nullptr);
  ASSERT_EQ(brush->contentSize().height, 150);
  const engine::Node* stain = room()->stain;
  sim.touch(CleaningTestRoom::kBrushAt);
  sim.move(CleaningTestRoom::kStainAt + Vec2(0, p.above));
  EXPECT_EQ(brush->zOrder(), 5) << "drawn high while dragged";
  EXPECT_EQ(stain->opacity(), p.rubs ? 210 : 225);
  sim.release(CleaningTestRoom::kStainAt + Vec2(0, p.above));
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
}

INSTANTIATE_TEST_SUITE_P(Places, BrushTest,
                         ::testing::Values(BrushPlace{"BristlesOnTheStain", 40, true},
                                           BrushPlace{"BristlesJustReachingDown", 100, true},
                                           BrushPlace{"BristlesJustReachingUp", -20, true},
                                           BrushPlace{"OnlyTheHandleOnTheStain", -40, false},
                                           BrushPlace{"WellClear", 120, false}),
                         [](const ::testing::TestParamInfo<BrushPlace>& p) { return std::string(p.param.name); });

} // namespace
