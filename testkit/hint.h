// The hint hand (kit::IdleHint) as a child sees it: there or not, and where its fingertip points.
#pragma once

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "scenes/kit/IdleHint.h"

namespace play {

// The hint hand while it shows, nullptr while it is hidden.
inline engine::Node* hintHand(const sim::Simulator& sim) {
  return sim.findPicture(kit::IdleHint::kPicture);
}

// Where the hand's fingertip is.
inline engine::Vec2 fingertip(const engine::Node* hand) {
  return hand->position() - kit::IdleHint::kFingertip;
}

} // namespace play
