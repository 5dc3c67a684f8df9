// The kit's small animations (Animations.h) run on a node of a running scene, frame by frame: one
// row an animation, its node looked at along the way. The ease-back-out ones overshoot before they
// settle: at 60 % of the way they stand 9.9 % past their end.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "engine/engine.h"
#include "scenes/kit/Animations.h"
#include "support/game_test.h"

namespace {

using engine::Vec2;

// What of the node is looked at.
enum class Look { Scale, X, Y };

struct Sample {
  double at; // seconds since the animation started
  float value;
};

struct AnimationCase {
  const char* name;
  std::function<engine::FiniteTimeAction*()> make;
  Look look;
  // Where the node starts: its scale and position.
  float scale;
  Vec2 position;
  std::vector<Sample> samples;
};

void PrintTo(const AnimationCase& c, std::ostream* out) {
  *out << c.name;
}

// 60 % of the way with ease-back-out: (t - 1)² ((s + 1)(t - 1) + s) + 1 at t = 0.6.
constexpr float kOvershootAt60 = 1.0993528f;

class AnimationsTest : public GameTest, public ::testing::WithParamInterface<AnimationCase> {
protected:
  void SetUp() override { start("SceneDragProbe"); }
};

TEST_P(AnimationsTest, TheNodeIsWhereTheAnimationSaysAlongTheWay) {
  const AnimationCase& c = GetParam();
  engine::Sprite* node = engine::Sprite::create("gfx/Tas1.png");
  node->setScale(c.scale);
  node->setPosition(c.position);
  sim.layer()->addChild(node, 3);
  node->runAction(c.make());
  int frame = 0;
  for (const Sample& s : c.samples) {
    const int until = static_cast<int>(s.at * 60 + 0.5);
    sim.frames(until - frame);
    frame = until;
    const float value = c.look == Look::Scale ? node->scale()
                        : c.look == Look::X   ? node->positionX()
                                              : node->positionY();
    EXPECT_NEAR(value, s.value, 1e-3 * std::max(1.0f, std::abs(s.value))) << "at " << s.at << " s";
  }
}

const AnimationCase kAnimationCases[] = {
    {"PopInWaitsThenGrowsPastItsScaleAndSettles",
     [] { return kit::popIn(0.5f, 0.5f, 1); },
     Look::Scale,
     0,
     {512, 384},
     {{0.5, 0}, {0.8, kOvershootAt60}, {1.0, 1}, {1.5, 1}}},
    {"PopInWithoutDelayToItsOwnScale",
     [] { return kit::popIn(0, 0.2f, 0.8f); },
     Look::Scale,
     0,
     {512, 384},
     {{0.2, 0.8f}, {0.5, 0.8f}}},
    {"SlideInWaitsThenMovesPastItsPlaceAndSettles",
     [] {
       return kit::slideIn(0.2f, 0.5f, {600, 400});
     },
     Look::X,
     1,
     {100, 100},
     {{0.2, 100}, {0.5, 100 + 500 * kOvershootAt60}, {0.7, 600}, {1.0, 600}}},
    {"SlideInMovesUpAsWell",
     [] {
       return kit::slideIn(0, 0.5f, {600, 400});
     },
     Look::Y,
     1,
     {100, 100},
     {{0.5, 400}}},
    {"SquashGoesToRestThenLowThenRestAgain",
     [] { return kit::squash(1, 0.8f); },
     Look::Scale,
     0.5f,
     {512, 384},
     {{0.15, 1}, {0.25, 0.8f}, {0.4, 1}}},
    {"WobbleScalesFiveTimesAboutFullSize",
     [] { return kit::wobble(); },
     Look::Scale,
     1,
     {512, 384},
     {{0.1, 0.8f}, {0.2, 1.2f}, {0.3, 0.9f}, {0.4, 1.1f}, {0.5, 1}}},
    {"RiseAndSinkGoesUpWaitsASecondAndComesDown",
     [] { return kit::riseAndSink(100); },
     Look::Y,
     1,
     {512, 300},
     {{0.25, 350}, {0.5, 400}, {1.0, 400}, {1.5, 400}, {2.0, 300}}},
};

INSTANTIATE_TEST_SUITE_P(Kit, AnimationsTest, ::testing::ValuesIn(kAnimationCases),
                         [](const ::testing::TestParamInfo<AnimationCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(AnimationsTest, TheStarBurstIsFiftyStarsEmittedInAFifthOfASecondAndGoesByItself) {
  engine::ParticleEmitter* stars = kit::starBurst({300, 200});
  EXPECT_EQ(stars->totalParticles(), 50);
  EXPECT_FLOAT_EQ(stars->duration(), 0.2f);
  EXPECT_EQ(stars->position(), Vec2(300, 200));
  ASSERT_NE(stars->texture(), nullptr);
  EXPECT_EQ(stars->texture()->name(), "gfx/Bintang.png");
  EXPECT_EQ(stars->parent(), nullptr) << "not added yet";
  const engine::Ptr<engine::ParticleEmitter> kept(stars);
  sim.layer()->addChild(stars, 5);
  sim.frames(1);
  EXPECT_TRUE(stars->isActive());
  // Its stars live up to two seconds (the emitter's life varies by two).
  sim.wait(3);
  EXPECT_EQ(stars->parent(), nullptr) << "removed itself once over";
}

} // namespace
