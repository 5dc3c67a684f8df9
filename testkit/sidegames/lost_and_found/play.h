// The lost-and-found office played as a child plays it, through touches and time only: read the
// object in the passenger's balloon, find it among the objects lying about, and drag it onto the
// passenger or tap it. The scene's tests use the pieces; playSceneMiniGame3 returns once the result
// panel's Continue button is up.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/common/scene_walk.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace lost_and_found {

inline constexpr const char* kBalloon = "gfx/BalonKata.png";
inline constexpr int kPassengers = 5;

enum class Give { ByDrag, ByTap };

// An object lies in the room (not in the balloon) and shows one of the objects' pictures.
inline bool isObject(const engine::Node* n) {
  return n->parent() != nullptr && n->parent()->kind() == engine::NodeKind::Layer &&
         n->pictureName().rfind("gfx/Area", 0) == 0;
}

// The objects still lying about, in drawing order (the last one is drawn on top). The praise picture
// waiting above the screen shows an object's picture too, but is not one.
inline std::vector<engine::Node*> objects(const sim::Simulator& sim) {
  std::vector<engine::Node*> out;
  for (engine::Node* n : hosts::nodesInDrawingOrder(sim.scene())) {
    if (isObject(n) && n->isVisibleOnScreen() && play::onScreen(n)) {
      out.push_back(n);
    }
  }
  return out;
}

inline engine::Node* objectShowing(const sim::Simulator& sim, const std::string& picture) {
  for (engine::Node* n : objects(sim)) {
    if (n->pictureName() == picture) {
      return n;
    }
  }
  return nullptr;
}

// The picture the passenger's balloon shows, once the balloon and the picture have grown (nullptr
// while there is none to read).
inline engine::Node* askedInBalloon(const sim::Simulator& sim) {
  const engine::Node* balloon = sim.findPicture(kBalloon);
  if (balloon == nullptr || balloon->scale() < 0.599f || balloon->numberOfRunningActions() > 0) {
    return nullptr;
  }
  for (engine::Node* n : balloon->children()) {
    if (n->isVisible() && n->scale() > 0 && n->numberOfRunningActions() == 0 && !n->pictureName().empty()) {
      return n;
    }
  }
  return nullptr;
}

// The object the passenger asks for, found among those lying about.
inline engine::Node* askedObject(const sim::Simulator& sim) {
  const engine::Node* asked = askedInBalloon(sim);
  return asked != nullptr ? objectShowing(sim, asked->pictureName()) : nullptr;
}

// The passenger at the counter, whichever sheet it shows.
inline engine::Node* passenger(const sim::Simulator& sim) {
  for (const char* sheet : {"gfx/Chara%dIdle1.png", "gfx/Chara%dSenang1.png", "gfx/Chara%dMarah1.png"}) {
    if (const auto all = play::showingAny(sim, sheet, 1, 6); !all.empty()) {
      return all.front();
    }
  }
  return nullptr;
}

// Where a finger touches the object: the point of its box nearest its centre that no object drawn
// above it covers (what shows of it).
inline engine::Vec2 touchPoint(const sim::Simulator& sim, const engine::Node* object) {
  const std::vector<engine::Node*> all = objects(sim);
  std::vector<engine::Rect> above;
  bool seen = false;
  for (const engine::Node* n : all) {
    if (seen) {
      above.push_back(n->worldBoundingBox());
    }
    seen = seen || n == object;
  }
  const engine::Rect box = object->worldBoundingBox();
  engine::Vec2 best = box.center();
  float bestDistance = -1;
  constexpr int kSteps = 16;
  for (int i = 1; i < kSteps; ++i) {
    for (int j = 1; j < kSteps; ++j) {
      const engine::Vec2 p{box.minX() + box.size.width * static_cast<float>(i) / kSteps,
                           box.minY() + box.size.height * static_cast<float>(j) / kSteps};
      bool covered = false;
      for (const engine::Rect& r : above) {
        covered = covered || r.containsPoint(p);
      }
      const float d = std::hypot(p.x - box.center().x, p.y - box.center().y);
      if (!covered && (bestDistance < 0 || d < bestDistance)) {
        best = p;
        bestDistance = d;
      }
    }
  }
  return best;
}

inline ::testing::AssertionResult waitForAsk(sim::Simulator& sim, double seconds) {
  if (play::waitUntil(
          sim, [&] { return askedObject(sim) != nullptr; }, seconds)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no object asked for within " << seconds << " s";
}

// Gives `object` to the passenger: dragged onto them, or tapped where it lies.
inline void give(sim::Simulator& sim, const engine::Node* object, Give how) {
  const engine::Vec2 from = touchPoint(sim, object);
  if (how == Give::ByTap) {
    sim.tap(from);
  } else {
    sim.drag(from, play::centre(passenger(sim)), 0.3);
  }
}

// One passenger served: the asked object found and given; returns once the balloon has gone.
inline ::testing::AssertionResult serveOne(sim::Simulator& sim, Give how, std::string* asked = nullptr) {
  if (auto r = waitForAsk(sim, 4); !r) {
    return r;
  }
  const engine::Node* object = askedObject(sim);
  if (asked != nullptr) {
    *asked = object->pictureName();
  }
  give(sim, object, how);
  if (!play::waitUntil(
          sim, [&] { return askedInBalloon(sim) == nullptr; }, 2)) {
    return ::testing::AssertionFailure() << object->pictureName() << " was not taken";
  }
  return ::testing::AssertionSuccess();
}

// The whole game: five passengers served, then the panel. `asked` collects what they lost.
inline ::testing::AssertionResult playSceneMiniGame3(sim::Simulator& sim, Give how = Give::ByDrag,
                                                     std::vector<std::string>* asked = nullptr) {
  if (sim.sceneName() != "SceneMiniGame3") {
    return ::testing::AssertionFailure() << "the lost-and-found office is not on screen but " << sim.sceneName();
  }
  for (int k = 0; k < kPassengers; ++k) {
    std::string picture;
    if (auto r = serveOne(sim, how, &picture); !r) {
      return r << " (passenger " << k + 1 << ")";
    }
    if (asked != nullptr) {
      asked->push_back(picture);
    }
  }
  return play::waitForPanel(sim, 6);
}

} // namespace lost_and_found
