// A child's whole game of the gate shuttle, played only through touches and time, finding what to
// touch from what the scene shows: the passengers' balloons name their gates; for each passenger in
// the order of their gates the car is driven until that gate's doorway is on screen, and the
// passenger is dragged into it. playSceneBermain5 returns once the result panel's Continue button
// is up. The scene's tests use the pieces; the chain tests (tests/chain) the whole game.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace gate_shuttle {

constexpr int kGates = 9;

// The gate number 1-9 a node shows (0: none).
inline int numberShown(const engine::Node* n) {
  for (int g = 1; g <= kGates; ++g) {
    if (n->pictureName() == play::numbered("gfx/Angka%d.png", g)) {
      return g;
    }
  }
  return 0;
}

inline const engine::Node* childShowing(const engine::Node* parent, const std::string& picture) {
  for (const engine::Node* c : parent->children()) {
    if (c->pictureName() == picture) {
      return c;
    }
  }
  return nullptr;
}

// The running scene's layer, holding everything the scene shows.
inline engine::Node* layerOf(const sim::Simulator& sim) {
  return sim.scene() != nullptr ? sim.scene()->getChildByTag(1) : nullptr;
}

// A passenger still in the car (or beside it) and the gate its balloon asks for.
struct Rider {
  engine::Node* passenger = nullptr;
  int gate = 0;
};

// The passengers on screen whose balloon shows a gate number, in drawing order.
inline std::vector<Rider> riders(const sim::Simulator& sim) {
  std::vector<Rider> out;
  const engine::Node* layer = layerOf(sim);
  if (layer == nullptr) {
    return out;
  }
  for (engine::Node* n : layer->childrenInDrawingOrder()) {
    const engine::Node* balloon = childShowing(n, "gfx/BalonKata.png");
    if (!n->isVisible() || balloon == nullptr || balloon->scale() <= 0) {
      continue;
    }
    for (const engine::Node* c : n->children()) {
      if (numberShown(c) > 0 && c->scale() > 0) {
        out.push_back({n, numberShown(c)});
      }
    }
  }
  return out;
}

// The terminal front of gate g (its number sign and doors are its children).
inline const engine::Node* gateFront(const sim::Simulator& sim, int g) {
  for (const engine::Node* front : sim.nodesShowing("gfx/BG2Bermain5.png")) {
    for (const engine::Node* c : front->children()) {
      if (numberShown(c) == g) {
        return front;
      }
    }
  }
  return nullptr;
}

// Between gate g's two doors, in design space.
inline engine::Vec2 doorway(const sim::Simulator& sim, int g) {
  const engine::Node* front = gateFront(sim, g);
  if (front == nullptr) {
    return {-10000, -10000};
  }
  const engine::Node* left = childShowing(front, "gfx/PintuKiri.png");
  const engine::Node* right = childShowing(front, "gfx/PintuKanan.png");
  if (left == nullptr || right == nullptr) {
    return {-10000, -10000};
  }
  return (play::centre(left) + play::centre(right)) * 0.5f;
}

inline bool doorwayInReach(const sim::Simulator& sim, int g) {
  const float x = doorway(sim, g).x;
  return x >= 200 && x <= 800;
}

inline engine::Rect carBody(const sim::Simulator& sim) {
  const engine::Node* body = sim.findPicture("gfx/MobilBodi.png");
  return body != nullptr ? body->worldBoundingBox() : engine::Rect{};
}

// The finger on the car body (by its left end to go right, by its right end to go left) moves
// `finger` points to the right (negative: to the left) at once; returns where it stays.
inline engine::Vec2 startDrive(sim::Simulator& sim, float finger) {
  const engine::Rect body = carBody(sim);
  const engine::Vec2 from{finger > 0 ? body.minX() + 20 : body.maxX() - 20, body.minY() + 30};
  sim.touch(from);
  sim.move(from + engine::Vec2{finger, 0});
  return from + engine::Vec2{finger, 0};
}

// One drive: the finger stays `seconds` after its move, then lifts.
inline void drive(sim::Simulator& sim, float finger, double seconds) {
  const engine::Vec2 at = startDrive(sim, finger);
  sim.wait(seconds);
  sim.release(at);
}

// Drives until gate g's doorway is in the middle part of the screen, above the car.
inline ::testing::AssertionResult driveTo(sim::Simulator& sim, int g) {
  if (gateFront(sim, g) == nullptr) {
    return ::testing::AssertionFailure() << "no gate " << g;
  }
  if (doorwayInReach(sim, g)) {
    return ::testing::AssertionSuccess();
  }
  const float x = doorway(sim, g).x;
  // The street moves by the finger's way every 0.5 s: about 4 s for any distance.
  const float way = std::clamp(std::abs(x - 500) / 8, 30.0f, 300.0f);
  const engine::Vec2 at = startDrive(sim, x > 500 ? way : -way);
  const bool there = play::waitUntil(
      sim, [&] { return doorwayInReach(sim, g); }, 20);
  sim.release(at);
  if (!there) {
    return ::testing::AssertionFailure() << "gate " << g << " never came into reach";
  }
  return ::testing::AssertionSuccess();
}

inline bool drawnAbove(const engine::Node* a, const engine::Node* b) {
  return a->zOrder() != b->zOrder() ? a->zOrder() > b->zOrder() : a->arrival() > b->arrival();
}

// Where a finger takes the passenger: on it, above the car body (a touch there drives), clear of
// the driver's head and of every passenger drawn in front of it, body or balloon (a finger takes
// the one on top).
inline std::optional<engine::Vec2> grip(const sim::Simulator& sim, const engine::Node* passenger) {
  const engine::Rect box = passenger->worldBoundingBox();
  const engine::Rect body = carBody(sim);
  const engine::Node* head = sim.findPicture("gfx/OmTigoKepala.png");
  std::vector<engine::Rect> covers;
  for (const engine::Node* n : passenger->parent()->children()) {
    if (n != passenger && n->isVisible() && n->kind() == engine::NodeKind::Sprite &&
        childShowing(n, "gfx/BalonKata.png") != nullptr && drawnAbove(n, passenger)) {
      covers.push_back(n->worldBoundingBox());
      covers.push_back(childShowing(n, "gfx/BalonKata.png")->worldBoundingBox());
    }
  }
  for (float y = box.maxY() - 4; y > std::max(box.minY(), body.maxY()) + 2; y -= 4) {
    for (float dx = 0; dx < box.size.width / 2; dx += 4) {
      for (const float x : {box.center().x - dx, box.center().x + dx}) {
        const engine::Vec2 at{x, y};
        const bool covered =
            std::any_of(covers.begin(), covers.end(), [&](const engine::Rect& r) { return r.containsPoint(at); });
        if (!covered && (head == nullptr || !head->worldBoundingBox().containsPoint(at))) {
          return at;
        }
      }
    }
  }
  return std::nullopt;
}

// Drags the passenger out of the car into gate g's doorway.
inline ::testing::AssertionResult dragInto(sim::Simulator& sim, const engine::Node* passenger, int g) {
  const auto from = grip(sim, passenger);
  if (!from) {
    return ::testing::AssertionFailure() << "no place to take the passenger for gate " << g << " by";
  }
  sim.drag(*from, doorway(sim, g), 0.3);
  return ::testing::AssertionSuccess();
}

// Takes the four passengers to their gates; returns once the panel's Continue is up.
inline ::testing::AssertionResult playSceneBermain5(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneBermain5") {
    return ::testing::AssertionFailure() << "the gate shuttle is not on screen but " << sim.sceneName();
  }
  // Past the fade; the balloons pop up with the gates.
  sim.wait(0.3);
  for (int delivered = 0; delivered < 4; ++delivered) {
    std::vector<Rider> left = riders(sim);
    if (left.empty()) {
      return ::testing::AssertionFailure() << "nobody left in the car after " << delivered;
    }
    const Rider next =
        *std::min_element(left.begin(), left.end(), [](const Rider& a, const Rider& b) { return a.gate < b.gate; });
    if (auto r = driveTo(sim, next.gate); !r) {
      return r;
    }
    if (auto r = dragInto(sim, next.passenger, next.gate); !r) {
      return r;
    }
    if (next.passenger->isVisible()) {
      return ::testing::AssertionFailure() << "the passenger for gate " << next.gate << " did not walk in";
    }
  }
  // The panel 5.5 s after the last passenger walked in, Continue 1.5 s after it.
  return play::waitForPanel(sim, 8);
}

} // namespace gate_shuttle
