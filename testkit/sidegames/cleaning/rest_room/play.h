// The rest-room cleaning game played as a child plays it, through touches and time only, finding
// what to touch from what the room shows. The scene's tests use the pieces (a job at a time, in any
// order); playSceneMiniGame1b returns once the result panel's Continue button is up.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"
#include "testkit/sidegames/cleaning/play.h"

namespace rest_room {

using cleaning_play::dropOn;
using cleaning_play::kBin;
using cleaning_play::kHand;
using cleaning_play::overBin;
using cleaning_play::rubClean;
using cleaning_play::toolButtonUp;
using cleaning_play::trash;

inline constexpr const char* kEmptyRoll = "gfx/TissueKosong.png";
inline constexpr const char* kNewRoll = "gfx/Tissue.png";
inline constexpr const char* kBottle = "gfx/Wipol.png";
inline constexpr const char* kBrush = "gfx/Sikat.png";
inline constexpr const char* kMop = "gfx/Pel.png";
inline constexpr const char* kCloth = "gfx/Lap.png";
inline constexpr const char* kBlob = "gfx/CairanPembersih.png";
inline constexpr const char* kStain = "gfx/Noda1Sandaran.png";
inline constexpr const char* kFlush = "gfx/ButtonFlush.png";
inline constexpr const char* kToolPanel = "gfx/PanelButton.png";

enum class Job { Liquid, Brush, Mop, Cloth, Tissue };

inline const char* buttonOf(Job job) {
  switch (job) {
  case Job::Liquid:
    return "gfx/ButtonWipol1.png";
  case Job::Brush:
    return "gfx/ButtonSikat1.png";
  case Job::Mop:
    return "gfx/ButtonPel1.png";
  case Job::Cloth:
    return "gfx/ButtonLap1.png";
  case Job::Tissue:
    return "gfx/ButtonTissue1.png";
  }
  return "";
}

inline const char* nameOf(Job job) {
  switch (job) {
  case Job::Liquid:
    return "Liquid";
  case Job::Brush:
    return "Brush";
  case Job::Mop:
    return "Mop";
  case Job::Cloth:
    return "Cloth";
  case Job::Tissue:
    return "Tissue";
  }
  return "";
}

inline constexpr std::array<Job, 5> kAllJobs{Job::Liquid, Job::Brush, Job::Mop, Job::Cloth, Job::Tissue};

// Where each tool's working part covers a spot: the brush's lower half a little above the blob's
// hanging point, the mop's bottom edge on the patch, the cloth on the stain.
inline constexpr engine::Vec2 kBrushReach{0, 40};
inline constexpr engine::Vec2 kMopReach{0, 105};
inline constexpr engine::Vec2 kClothReach{0, 0};
// With the finger here the bottle (held by its left edge) covers the crust.
inline constexpr engine::Vec2 kBottleReach{-35, 0};

// The crusts 1-6, the blobs of liquid 1-6, the wet patches 1-4 and the wall stains 1-5, in order.
inline std::vector<engine::Node*> crusts(const sim::Simulator& sim) {
  return play::showingAny(sim, "gfx/KerakToilet%d.png", 1, 6);
}
inline std::vector<engine::Node*> blobs(const sim::Simulator& sim) {
  return sim.nodesShowing(kBlob);
}
inline std::vector<engine::Node*> wetPatches(const sim::Simulator& sim) {
  return play::showingAny(sim, "gfx/Basah%d.png", 1, 4);
}
inline std::vector<engine::Node*> stains(const sim::Simulator& sim) {
  return sim.nodesShowing(kStain);
}

// Every button of the tool panel has popped and stands still.
inline bool toolPanelUp(const sim::Simulator& sim) {
  for (Job job : kAllJobs) {
    if (toolButtonUp(sim, buttonOf(job)) == nullptr) {
      return false;
    }
  }
  return true;
}

inline ::testing::AssertionResult waitForToolPanel(sim::Simulator& sim, double seconds) {
  if (play::waitUntil(
          sim, [&] { return toolPanelUp(sim); }, seconds)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the tool panel did not come up within " << seconds << " s";
}

// The three pieces of trash, then the empty roll, into the bin; returns with the tool panel up.
inline ::testing::AssertionResult throwAwayEverything(sim::Simulator& sim) {
  for (int k = 1; k <= 3; ++k) {
    const engine::Node* t = trash(sim, k);
    if (t == nullptr) {
      return ::testing::AssertionFailure() << "trash " << k << " is not in the room";
    }
    dropOn(sim, t, overBin(sim));
  }
  const engine::Node* roll = sim.findPicture(kEmptyRoll);
  if (roll == nullptr) {
    return ::testing::AssertionFailure() << "no empty roll on its holder";
  }
  dropOn(sim, roll, overBin(sim));
  return waitForToolPanel(sim, 3);
}

// The bottle dragged onto the crust until it pours by itself; returns once it is back home.
inline ::testing::AssertionResult pourOn(sim::Simulator& sim, const engine::Node* crust) {
  const engine::Node* bottle = sim.findPicture(kBottle);
  if (bottle == nullptr) {
    return ::testing::AssertionFailure() << "no bottle";
  }
  sim.touch(play::centre(bottle));
  sim.move(crust->position() + kBottleReach);
  sim.release(crust->position() + kBottleReach);
  if (!play::waitUntil(
          sim, [&] { return bottle->numberOfRunningActions() == 0; }, 4)) {
    return ::testing::AssertionFailure() << "the bottle did not come back";
  }
  return ::testing::AssertionSuccess();
}

// One job from the tool panel (which must be up): its button, then the work.
inline ::testing::AssertionResult doJob(sim::Simulator& sim, Job job) {
  const engine::Node* button = toolButtonUp(sim, buttonOf(job));
  if (button == nullptr) {
    return ::testing::AssertionFailure() << "the " << nameOf(job) << " button is not up";
  }
  sim.tap(play::centre(button));
  sim.wait(1.1);
  auto cleanAll = [&](const char* tool, const std::vector<engine::Node*>& spots, engine::Vec2 reach) {
    for (const engine::Node* spot : spots) {
      if (auto r = rubClean(sim, tool, spot, reach); !r) {
        return r;
      }
    }
    return ::testing::AssertionSuccess();
  };
  switch (job) {
  case Job::Liquid:
    for (const engine::Node* crust : crusts(sim)) {
      if (auto r = pourOn(sim, crust); !r) {
        return r;
      }
    }
    return ::testing::AssertionSuccess();
  case Job::Brush:
    return cleanAll(kBrush, blobs(sim), kBrushReach);
  case Job::Mop:
    return cleanAll(kMop, wetPatches(sim), kMopReach);
  case Job::Cloth:
    return cleanAll(kCloth, stains(sim), kClothReach);
  case Job::Tissue:
    sim.wait(0.2);
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no such job";
}

// The jobs in the order given (the brush after the liquid), each once the panel is back; returns
// with the Continue button up.
inline ::testing::AssertionResult doJobs(sim::Simulator& sim, const std::vector<Job>& order) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0) {
      if (auto r = waitForToolPanel(sim, 6); !r) {
        return r << " after the " << nameOf(order[i - 1]) << " job";
      }
    }
    if (auto r = doJob(sim, order[i]); !r) {
      return r;
    }
  }
  if (!play::waitUntil(
          sim, [&] { return play::continueButton(sim) != nullptr; }, 6)) {
    return ::testing::AssertionFailure() << "no Continue button after the last job";
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playSceneMiniGame1b(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneMiniGame1b") {
    return ::testing::AssertionFailure() << "the rest room is not on screen but " << sim.sceneName();
  }
  sim.wait(0.1);
  if (auto r = throwAwayEverything(sim); !r) {
    return r;
  }
  return doJobs(sim, {kAllJobs.begin(), kAllJobs.end()});
}

} // namespace rest_room
