// The whole trip as a child makes it, from launch back to the map (testkit/trip.h): the splash, the
// menu's Play, every station along the chain of Continue, the cleaning chooser's first room and
// the rooms after it, lost and found, the flight game and the telephone, going on from each result
// panel by its Continue button or by the back key. Only touches, tilt and time drive it, every
// target found from what the screen shows. It looks at the order of the scenes and the screen each
// reports, the music at every step (and, with the music switched off, that none ever plays while
// every effect still does), and that no looping sound outlives its scene; it prints the trip's game
// time, and each scene's.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "chain/chain_fixture.h"
#include "support/trace.h"
#include "testkit/trip.h"
#include "tests/support/temp_folder.h"

namespace {

using chain::Moment;
using chain::Onward;
using chain::Step;

// What a game without a mistake makes heard at a station whose own game has a count.
struct Heard {
  const char* scene;
  const char* effect;
  int times;
};
constexpr Heard kHeard[] = {
    {"SceneBermain2", "sfx/cap.ogg", 6},     // six passports stamped
    {"SceneBermain3a", "sfx/sirine.ogg", 1}, // the sixth passenger's alarm
    {"SceneBermain4", "sfx/masuk.ogg", 21},  // every bag straight into its basket
    {"SceneBermain5", "sfx/gerbang.ogg", 8}, // a gate opened for each passenger but the last
    {"SceneBermain7", "sfx/makan.ogg", 10},  // ten foods served
    {"SceneMiniGame4", "sfx/nubruk.ogg", 1}, // the flight ends at one obstacle
};

// Sounds of a mistake: an angry passenger, a thing sent back, a wrong gate or basket.
bool isMistake(const std::string& effect) {
  return effect.rfind("sfx/marah", 0) == 0 || effect == "sfx/bendabalik.ogg" || effect == "sfx/tetet.ogg";
}

// Every scene of the trip in order, then the map it ends on.
std::vector<std::string> tripScenes() {
  std::vector<std::string> names;
  for (const Step& step : chain::tripSteps()) {
    names.emplace_back(step.scene);
  }
  names.emplace_back(chain::tripSteps().back().next);
  return names;
}

std::vector<std::string> screensReported(const sim::Simulator& sim) {
  std::vector<std::string> names;
  for (const auto& e : sim.events("bridge", "method", "logEvent")) {
    names.push_back(e.text("arg"));
  }
  return names;
}

// The trip played on one simulator, every step looked at as it goes.
class WatchedTrip {
public:
  WatchedTrip(sim::Simulator& sim, bool byBackKey, bool musicOn) : sim_(sim) {
    const auto watch = [&](const Step& step, Moment moment) {
      switch (moment) {
      case Moment::Entered: {
        scenes_.push_back({step.scene, play::traceSize(sim_), 0, sim_.time(), 0});
        const auto screens = screensReported(sim_);
        EXPECT_TRUE(!screens.empty() && screens.back() == step.scene) << step.scene << " reported its screen";
        expectMusic(musicOn ? step.music : chain::kSilence, step.scene, "once it takes touches");
        if (musicOn && std::string(step.music) == chain::kGameplay) {
          expectGameplayRestarted(step);
        }
        break;
      }
      case Moment::Played:
        expectMusic(musicOn ? step.musicAfter : chain::kSilence, step.scene, "once its game is played");
        break;
      case Moment::Left:
        scenes_.back().to = play::traceSize(sim_);
        scenes_.back().left = sim_.time();
        expectNoLoopFromBefore(step);
        break;
      }
    };
    played_ = chain::playTrip(sim_, {byBackKey, "", watch});
  }

  [[nodiscard]] const ::testing::AssertionResult& played() const { return played_; }

  // How often the effect played while the scene ran (from its making to the next one's).
  [[nodiscard]] int timesIn(const std::string& scene, const std::string& effect) const {
    const auto at = std::find_if(scenes_.begin(), scenes_.end(), [&](const Scene& s) { return s.name == scene; });
    if (at == scenes_.end()) {
      ADD_FAILURE() << scene << " is not on the trip";
      return -1;
    }
    const auto& all = sim_.trace().events();
    return static_cast<int>(std::count_if(all.begin() + at->from, all.begin() + at->to, [&](const auto& e) {
      return e.kind == "effect" && e.text("action") == "play" && e.text("name") == effect;
    }));
  }

  void report(const std::string& what) const {
    std::printf("The whole trip (%s): %.1f s of game time\n", what.c_str(), sim_.time());
    for (const Scene& s : scenes_) {
      std::printf("  %-20s %6.1f s\n", s.name.c_str(), s.left - s.entered);
    }
  }

private:
  // Where a scene's events stand in the trace, and the game time it ran.
  struct Scene {
    std::string name;
    int from = 0;
    int to = 0;
    double entered = 0;
    double left = 0;
  };

  void expectMusic(const char* music, const char* scene, const char* when) {
    EXPECT_EQ(sim_.sound().music(), music) << "the music in " << scene << " " << when;
    EXPECT_EQ(sim_.sound().isMusicPlaying(), *music != '\0') << scene << " " << when;
  }

  // Each game starts the gameplay music from its beginning, even when it played already.
  void expectGameplayRestarted(const Step& step) {
    const auto& all = sim_.trace().events();
    const auto made = std::find_if(all.rbegin(), all.rend(), [&](const auto& e) {
      return e.kind == "bridge" && e.text("method") == "logEvent" && e.text("arg") == step.scene;
    });
    EXPECT_TRUE(std::any_of(all.rbegin(), made,
                            [](const auto& e) {
                              return e.kind == "music" && e.text("action") == "play" &&
                                     e.text("name") == chain::kGameplay;
                            }))
        << step.scene << " did not start the gameplay music";
  }

  // Every looping effect still alive was started by the scene that runs now, none by one before.
  void expectNoLoopFromBefore(const Step& step) {
    const int made = play::indexOf(sim_, "bridge", "arg", step.next, scenes_.back().from);
    ASSERT_GE(made, 0) << step.next << " reported no screen";
    const auto& all = sim_.trace().events();
    for (const auto& [id, name] : sim_.sound().loopingEffects()) {
      const auto started = std::find_if(all.begin(), all.end(), [id = id](const auto& e) {
        return e.kind == "effect" && e.text("action") == "play" && e.integer("id") == static_cast<std::int64_t>(id);
      });
      EXPECT_GE(started - all.begin(), made) << name << " still loops after " << step.scene << " was left";
    }
  }

  sim::Simulator& sim_;
  std::vector<Scene> scenes_;
  ::testing::AssertionResult played_ = ::testing::AssertionSuccess();
};

const auto kOnwards = ::testing::Values(Onward{"ByContinue", false}, Onward{"ByBackKey", true});
std::string onwardName(const ::testing::TestParamInfo<Onward>& param) {
  return param.param.name;
}

class TripTest : public chain::ChainFixture {};

TEST_P(TripTest, FromLaunchAlongEveryContinueBackToTheMap) {
  const WatchedTrip trip(sim, GetParam().byBackKey, true);
  ASSERT_TRUE(trip.played());
  const std::vector<std::string> screens = tripScenes();
  EXPECT_EQ(screensReported(), screens);
  EXPECT_EQ(scenesRequested(), std::vector<std::string>(screens.begin() + 1, screens.end()));
  EXPECT_EQ(music(), chain::kTheme) << "back on the map with the theme";
  EXPECT_TRUE(sim.sound().loopingEffects().empty());

  const auto panels = std::count_if(chain::tripSteps().begin(), chain::tripSteps().end(),
                                    [](const Step& s) { return s.leave == chain::Leave::Continue; });
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), panels) << "every result panel applauds once";
  for (const std::string& effect : effectsPlayed()) {
    EXPECT_FALSE(isMistake(effect)) << effect << ": the trip is played without a mistake";
  }
  for (const Heard& h : kHeard) {
    EXPECT_EQ(trip.timesIn(h.scene, h.effect), h.times) << h.effect << " in " << h.scene;
  }
  trip.report(std::string(GetParam().name) + ", music on");
}

// The child switched the music off on the menu in an earlier visit; the whole trip once more, the
// setting kept from then: no music plays anywhere, and every effect of the trip with music plays
// just the same, at the same moments.
// Its simulators run one after another: one game runs at a time.
class TripWithoutMusicTest : public ::testing::TestWithParam<Onward> {};

TEST_P(TripWithoutMusicTest, NoMusicPlaysAnywhereAndEveryEffectStillDoes) {
  std::string pattern = test_support::tempPattern("airport-trip-music");
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  const std::string settings = dir + "/settings";
  std::vector<std::string> withoutMusic;
  std::vector<std::string> withMusic;
  {
    sim::Simulator earlier({AIRPORT_DEFAULT_ASSET_DIR, settings});
    ASSERT_TRUE(play::launchToMenu(earlier));
    ASSERT_TRUE(earlier.tapPicture("gfx/ButtonAudioOn.png"));
    ASSERT_EQ(earlier.events("setting", "key", "MUSIC").size(), 1U);
  }
  {
    sim::Simulator quiet({AIRPORT_DEFAULT_ASSET_DIR, settings});
    const WatchedTrip trip(quiet, GetParam().byBackKey, false);
    ASSERT_TRUE(trip.played());
    EXPECT_TRUE(quiet.events("music", "action", "play").empty());
    EXPECT_EQ(screensReported(quiet), tripScenes());
    for (const auto& e : quiet.events("effect")) {
      withoutMusic.push_back(e.json());
    }
    trip.report(std::string(GetParam().name) + ", music off");
  }
  std::filesystem::remove_all(dir);
  {
    sim::Simulator loud;
    ASSERT_TRUE(chain::playTrip(loud, {GetParam().byBackKey, "", {}}));
    for (const auto& e : loud.events("effect")) {
      withMusic.push_back(e.json());
    }
  }
  EXPECT_FALSE(withoutMusic.empty());
  EXPECT_EQ(withoutMusic, withMusic);
}

INSTANTIATE_TEST_SUITE_P(Chain, TripTest, kOnwards, onwardName);
INSTANTIATE_TEST_SUITE_P(Chain, TripWithoutMusicTest, kOnwards, onwardName);

} // namespace
