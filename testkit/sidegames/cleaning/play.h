// What the cleaning rooms share as a child meets them, found from what the room shows: the trash,
// the bin and the basket, a drop that settles, a tool button that is up, a spot rubbed clean with a
// tool, the rubbing sounds and the sparkles. Each room's own game is in a play.h of its folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace cleaning_play {

inline constexpr const char* kBin = "gfx/TempatSampah.png";
inline constexpr const char* kBasket = "gfx/BaskomLFDalam.png";
inline constexpr const char* kHand = "gfx/TanganPointer.png";
// The five things passengers left behind, the same in every room that has them.
inline constexpr const char* kLostPictures[5] = {"gfx/Area1Benda10.png", "gfx/Area4Benda9.png", "gfx/Area4Benda8.png",
                                                 "gfx/Area1Benda11.png", "gfx/Area4Benda5.png"};

inline engine::Node* trash(const sim::Simulator& sim, int k) {
  return sim.findPicture(play::numbered("gfx/Sampah%d.png", k));
}
inline engine::Node* lost(const sim::Simulator& sim, int k) {
  return sim.findPicture(kLostPictures[k - 1]);
}
// Over the bin's opening, and into the basket.
inline engine::Vec2 overBin(const sim::Simulator& sim) {
  return play::centre(sim.findPicture(kBin)) + engine::Vec2{0, 100};
}
inline engine::Vec2 intoBasket(const sim::Simulator& sim) {
  return play::centre(sim.findPicture(kBasket));
}

// A rubbing sound (or the vacuum's) loops now.
inline bool looping(sim::Simulator& sim, const std::string& effect) {
  const auto& now = sim.sound().loopingEffects();
  return std::any_of(now.begin(), now.end(), [&](const auto& e) { return e.second == effect; });
}

// The sparkle bursts in the room now, in the order they began.
inline std::vector<engine::ParticleEmitter*> sparkles(const sim::Simulator& sim) {
  std::vector<engine::ParticleEmitter*> out;
  for (engine::Node* n : sim.scene()->getChildByTag(1)->children()) {
    if (n->kind() == engine::NodeKind::Particles) {
      out.push_back(static_cast<engine::ParticleEmitter*>(n));
    }
  }
  return out;
}

// Drags `item` to `to` and waits until the scene takes touches again (the drop has settled).
inline void dropOn(sim::Simulator& sim, const engine::Node* item, engine::Vec2 to) {
  sim.drag(play::centre(item), to, 0.2);
  sim.wait(0.6);
}

// The tool's button settled at its full size: its phase has begun and takes touches.
inline engine::Node* toolButtonUp(const sim::Simulator& sim, const char* picture) {
  engine::Node* b = sim.findPicture(picture);
  return b != nullptr && b->scale() >= 0.999f && b->numberOfRunningActions() == 0 ? b : nullptr;
}

// Rubs `spot` with the tool until it is clean: the tool is picked up where it lies, brought so that
// its working part covers the spot, and wiggled one point to and fro, one rub per move.
inline ::testing::AssertionResult rubClean(sim::Simulator& sim, const char* tool, const engine::Node* spot,
                                           engine::Vec2 reach, int maxMoves = 60) {
  const engine::Node* t = sim.findPicture(tool);
  if (t == nullptr) {
    return ::testing::AssertionFailure() << "no " << tool;
  }
  const engine::Vec2 over = spot->position() + reach;
  sim.touch(play::centre(t));
  for (int i = 0; i < maxMoves && spot->opacity() > 0; ++i) {
    sim.move(over + engine::Vec2{static_cast<float>(i % 2), 0});
  }
  sim.release(t->position());
  if (spot->opacity() != 0) {
    return ::testing::AssertionFailure() << "the spot at (" << spot->position().x << ", " << spot->position().y
                                         << ") is still at opacity " << int(spot->opacity());
  }
  return ::testing::AssertionSuccess();
}

// A tool phase played through: once the tool's button is up (within `seconds`), it is pressed, the
// tool comes, and every spot is rubbed clean with the tool's reach.
inline ::testing::AssertionResult cleanWithTool(sim::Simulator& sim, const char* button, const char* tool,
                                                const std::vector<engine::Node*>& spots, engine::Vec2 reach,
                                                double seconds) {
  if (!play::waitUntil(
          sim, [&] { return toolButtonUp(sim, button) != nullptr; }, seconds)) {
    return ::testing::AssertionFailure() << "the button " << button << " did not come up";
  }
  sim.wait(0.1);
  sim.tap(play::centre(toolButtonUp(sim, button)));
  sim.wait(1.1);
  for (const engine::Node* spot : spots) {
    if (auto r = rubClean(sim, tool, spot, reach); !r) {
      return r;
    }
  }
  return ::testing::AssertionSuccess();
}

} // namespace cleaning_play
