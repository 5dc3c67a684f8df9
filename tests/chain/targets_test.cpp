// Every scene the game leads to is built, or still to come: the names come from the scenes' own
// route tables (the map's station table, the menu, the result panels' Continue, the cleaning
// chooser, every other way out) and from the application's first scene, so a scene left out of the
// build, or a new way out whose scene nobody registered, fails here instead of leaving a button
// that only clicks.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/SceneBase.h"
#include "core/SceneRegistry.h"
#include "hosts/sim/simulator.h"
#include "support/game_test.h"
#include "support/not_built.h"

namespace {

class TargetsTest : public GameTest {
protected:
  // Every scene named as a target, with the scenes (or the application) that name it.
  std::map<std::string, std::vector<std::string>> targets() {
    std::map<std::string, std::vector<std::string>> named;
    named[AppDelegate::kFirstScene].emplace_back("the application, as its first scene");
    for (const std::string& name : SceneRegistry::names()) {
      EXPECT_TRUE(sim.startScene(name)) << name;
      const SceneBase* layer = sim.layer();
      if (layer == nullptr) {
        ADD_FAILURE() << name << " is not a game scene";
        continue;
      }
      for (const SceneRoute& way : layer->routes()) {
        if (way.scene != nullptr) {
          named[way.scene].push_back(name);
        }
      }
    }
    return named;
  }
};

std::string list(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& n : names) {
    all += (all.empty() ? "" : ", ") + n;
  }
  return all;
}

TEST_F(TargetsTest, EveryTargetIsBuiltOrListedAsStillToCome) {
  const auto named = targets();
  for (const auto& [target, by] : named) {
    if (play::notBuiltYet(target)) {
      EXPECT_FALSE(SceneRegistry::has(target))
          << target << " is built now: take it off the list of scenes still to come (tests/support/not_built.h)";
    } else {
      EXPECT_TRUE(SceneRegistry::has(target)) << target << " is not built, yet " << list(by) << " lead(s) to it";
    }
  }
  for (const char* toCome : play::kNotBuiltYet) {
    EXPECT_EQ(named.count(toCome), 1U) << toCome << " is listed as still to come, but no scene leads to it";
  }
}

// The tables are really read: the ways that exist today are all found.
TEST_F(TargetsTest, TheTablesNameTheWaysOfTheGame) {
  const auto named = targets();
  const std::map<std::string, std::string> expected{
      {"SceneMenu", "SceneSplash"},
      {"SceneMap", "SceneMenu"},
      {"SceneBermain1", "SceneMap"},
      {"SceneBermain2", "SceneBermain1"},
      {"SceneBermain3a", "SceneBermain2"},
      {"SceneBermain3b", "SceneBermain3a"},
      {"SceneBermain4", "SceneBermain3b"},
      {"SceneDialogCleaning", "SceneMap"},
      {"SceneMiniGame1a", "SceneDialogCleaning"},
      {"SceneMiniGame1b", "SceneMiniGame1a"},
      {"ScenePersetujuan", "SceneMore"},
      {"SceneSetting", "ScenePersetujuan"},
      {"SceneExit", "SceneMenu"},
      {"SceneMiniGame4", "SceneMap"},
  };
  for (const auto& [target, from] : expected) {
    const auto it = named.find(target);
    ASSERT_NE(it, named.end()) << "nothing leads to " << target;
    EXPECT_NE(std::find(it->second.begin(), it->second.end(), from), it->second.end())
        << from << " leads to " << target << "; found only " << list(it->second);
  }
}

} // namespace
