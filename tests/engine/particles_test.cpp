// Particle emitters: how many particles live after a time, when emission stops, and when an emitter
// that has finished takes itself away. Variances are 0, so every particle lives exactly its life.
#include <functional>
#include <ostream>
#include <vector>

#include "support/engine_test.h"

using namespace engine;

namespace {

struct Setting {
  int total;
  float rate;     // particles a second
  float life;     // seconds
  float duration; // seconds of emission, or kDurationInfinite
  bool autoRemove;
};

// What must hold after `frame` frames in all, counted from the start of the case. The moments of a
// case must stand in rising order, because the test steps the difference from one to the next.
struct Moment {
  int frame;
  int particles;
  bool active;
  bool onScreen; // still a child of its layer
};

struct Case {
  const char* what;
  Setting setting;
  std::vector<Moment> moments;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

// EngineTest is already a test fixture, so the parameter comes in through the interface alone.
class Emitters : public EngineTest, public ::testing::WithParamInterface<Case> {};

ParticleEmitter* emitter(const Setting& s) {
  ParticleEmitter* e = ParticleEmitter::create(s.total);
  e->setTexture("gfx/b.png");
  e->setLife(s.life);
  e->setLifeVar(0);
  e->setEmissionRate(s.rate);
  e->setDuration(s.duration);
  e->setAutoRemoveOnFinish(s.autoRemove);
  return e;
}

constexpr float kForever = ParticleEmitter::kDurationInfinite;

} // namespace

TEST_P(Emitters, LiveAndGoInTheirTime) {
  Layer* layer = Layer::create();
  showScene(layer);
  // Held in a Ptr because an emitter that removes itself leaves its layer, and the checks below
  // still ask it for its count and its parent.
  const Ptr<ParticleEmitter> e = emitter(GetParam().setting);
  layer->addChild(e.get());
  int frame = 0;
  for (const Moment& m : GetParam().moments) {
    frames(m.frame - frame);
    frame = m.frame;
    SCOPED_TRACE("frame " + std::to_string(frame));
    // A life of 0.5 s is 30 frames, the frame of birth included: a particle born in frame 16 still
    // lives after frame 44 and is gone after frame 45. At one birth a frame, 29 are therefore
    // alive at a time.
    EXPECT_EQ(e->particleCount(), m.particles);
    EXPECT_EQ(e->isActive(), m.active);
    EXPECT_EQ(e->parent() == layer, m.onScreen);
  }
}

// Frames are 1/60 s.
INSTANTIATE_TEST_SUITE_P(
    ParticleEmitter, Emitters,
    ::testing::ValuesIn(std::vector<Case>{
        {"one a frame at 60 a second, each living its half second (the frame it is born in counts)",
         {100, 60, 0.5f, kForever, false},
         {{1, 1, true, true}, {10, 10, true, true}, {60, 29, true, true}, {600, 29, true, true}}},
        {"never more than the total at once, however fast they come",
         {10, 6000, 1, kForever, false},
         {{1, 10, true, true}, {59, 10, true, true}}},
        {"emission stops after the duration and the last particles live out their life",
         {100, 60, 0.5f, 0.25f, false},
         {{15, 15, true, true}, {16, 16, false, true}, {46, 0, false, true}, {120, 0, false, true}}},
        {"a finished emitter that removes itself goes when its last particle dies",
         {100, 60, 0.5f, 0.25f, true},
         {{16, 16, false, true}, {44, 1, false, true}, {45, 0, false, false}}},
        {"an emitter that emits for ever never removes itself", {5, 60, 0.05f, kForever, true}, {{120, 2, true, true}}},
    }));

TEST_F(EngineTest, AStoppedEmitterKeepsItsParticlesUntilTheyDieAndAResetStartsAfresh) {
  Layer* layer = Layer::create();
  showScene(layer);
  ParticleEmitter* e = emitter({100, 60, 0.5f, kForever, false});
  layer->addChild(e);
  frames(10);
  e->stopSystem();
  // The oldest particle is now 20 frames into its 30, so all 10 still live. The 30 frames stepped
  // next outlast the youngest as well.
  frames(10);
  EXPECT_FALSE(e->isActive());
  EXPECT_EQ(e->particleCount(), 10) << "no new ones, and the old live on";
  frames(30);
  EXPECT_EQ(e->particleCount(), 0);
  // Emission starts again with no particles left over, so 5 frames give 5.
  e->resetSystem();
  frames(5);
  EXPECT_TRUE(e->isActive());
  EXPECT_EQ(e->particleCount(), 5);
}

TEST_F(EngineTest, EachLiveParticleIsOneQuadOfTheEmittersPicture) {
  Layer* layer = Layer::create();
  showScene(layer);
  ParticleEmitter* e = emitter({100, 60, 0.5f, kForever, false});
  layer->addChild(e);
  frames(12);
  DrawList list;
  director().buildDrawList(list);
  // 12 frames give 12 particles, none of them near the end of its 30 frames, and nothing else on
  // the layer draws a quad.
  EXPECT_EQ(list.quadCount(), 12U);
}
