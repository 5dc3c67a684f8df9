// The flight game flown as a child flies it: tilts steer the plane, the sky and what comes down it
// scroll, stars are collected, an obstacle ends the flight and the panel judges it; checked by what
// the child sees and hears.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "hosts/common/script.h"
#include "scenes/kit/ResultPanel.h"
#include "scenes/sidegames/flight_game/SceneMiniGame4.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "support/trace.h"
#include "testkit/sidegames/flight_game/play.h"

namespace {

using engine::Vec2;

class FlightGameTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneMiniGame4");
    t0 = sim.time() - sim::Simulator::kFrame;
  }
  // Until `seconds` after the scene came.
  void at(double seconds) {
    while (sim.time() - t0 < seconds - 1e-9) {
      sim.frames(1);
    }
  }

  SceneMiniGame4* scene() const { return dynamic_cast<SceneMiniGame4*>(sim.layer()); }
  engine::Node* plane() const { return flight_game::plane(sim); }
  float planeX() const { return plane()->positionX(); }
  // The text a label shows, found by where it stands.
  std::string labelAt(Vec2 at) const {
    std::string text;
    for (engine::Node* n : sim.scene()->getChildByTag(1)->children()) {
      if (n->kind() == engine::NodeKind::Label && n->position() == at) {
        text = *n->text();
      }
    }
    return text;
  }
  std::string starsLabel() const { return labelAt({330, 43}); }
  std::string meterLabel() const { return labelAt({733, 43}); }
  // Flies (with the test pilot) for `seconds` and reads the pace off the screen: how far the sky
  // moved down in the first second, and the mean time between spawns.
  struct Seen {
    float skyMoved = 0;
    double betweenSpawns = 0;
  };
  Seen watchThePace(double seconds) {
    const auto skies = sim.nodesShowing("gfx/BGMiniGame4.png");
    std::vector<float> from;
    from.reserve(skies.size());
    for (const engine::Node* sky : skies) {
      from.push_back(sky->positionY());
    }
    std::vector<double> spawns;
    const engine::Sprite* newest = scene()->flyerList().empty() ? nullptr : scene()->flyerList().back();
    Seen seen;
    const double oneSecond = sim.time() + 1;
    const double until = sim.time() + seconds;
    while (sim.time() < until - 1e-9 && !flight_game::crashed(sim)) {
      flight_game::pilotFrame(sim);
      if (std::fabs(sim.time() - oneSecond) < 1e-6) {
        for (std::size_t k = 0; k < skies.size(); ++k) {
          // A tile that wrapped round to the top of the column jumped up; the others show the way
          // down.
          seen.skyMoved = std::max(seen.skyMoved, from[k] - skies[k]->positionY());
        }
      }
      const auto& flyers = scene()->flyerList();
      if (!flyers.empty() && flyers.back() != newest) {
        newest = flyers.back();
        spawns.push_back(sim.time());
      }
    }
    if (spawns.size() >= 2) {
      seen.betweenSpawns = (spawns.back() - spawns.front()) / static_cast<double>(spawns.size() - 1);
    }
    return seen;
  }
  void toTheFlight() { at(flight_game::kOpeningSeconds + 0.05); }
  // The test pilot flies until a star not yet collected comes down high on the screen, at most until
  // `until` seconds after the scene came; nullptr when none came.
  engine::Node* starComing(double until) {
    engine::Node* star = nullptr;
    while (star == nullptr && sim.time() - t0 < until) {
      flight_game::pilotFrame(sim);
      for (engine::Node* s : flight_game::stars(sim)) {
        if (s->worldBoundingBox().minY() > 500 && s->scale() == SceneMiniGame4::kStarScale) {
          star = s;
        }
      }
    }
    return star;
  }
  // Steers under the star until the plane has collected it (at most until `until`).
  void flyThrough(const engine::Node* star, double until) {
    while (star->scale() == SceneMiniGame4::kStarScale && sim.time() - t0 < until) {
      flight_game::pilotFrame(sim, flight_game::underneath(sim, star));
    }
  }
  double t0 = 0;
};

// --- the opening --------------------------------------------------------------------------------

struct Placed {
  const char* picture = nullptr;
  Vec2 at;
  int z = 0;
};

TEST_F(FlightGameTest, TheScreenIsLaidOutAsTheFlightBegins) {
  const Placed table[] = {{"gfx/BGMiniGame4.png", {512, 384}, 0},   {"gfx/PanelnyaPanel.png", {512, 67}, 5},
                          {"gfx/PanelBintang.png", {307, 43}, 5},   {"gfx/PanelMeter.png", {716, 43}, 5},
                          {"gfx/Pesawat.png", {512, 215}, 0},       {"gfx/TutorialDevice.png", {512, 500}, 4},
                          {"gfx/Glow1.png", {512, 384}, 15},        {"gfx/Glow2.png", {512, 384}, 15},
                          {"gfx/PanelResult.png", {512, 1084}, 15}, {"gfx/Chara1B.png", {375, 970}, 15},
                          {"gfx/ButtonBackMap1.png", {75, 705}, 15}};
  for (const Placed& p : table) {
    const engine::Node* n = sim.findPicture(p.picture);
    ASSERT_NE(n, nullptr) << p.picture;
    EXPECT_EQ(n->position(), p.at) << p.picture;
    const engine::Node* onLayer = n->parent()->kind() == engine::NodeKind::Menu ? n->parent() : n;
    EXPECT_EQ(onLayer->zOrder(), p.z) << p.picture;
  }
  const auto skies = sim.nodesShowing("gfx/BGMiniGame4.png");
  ASSERT_EQ(skies.size(), 3U);
  EXPECT_EQ(skies[1]->position(), Vec2(512, 1152));
  EXPECT_EQ(skies[2]->position(), Vec2(512, -384));
  EXPECT_LT(skies[2]->arrival(), plane()->arrival()) << "the plane is added after the skies";
  // The hit marker: a hidden copy of the plane inside it.
  const engine::Node* marker = plane()->getChildByTag(1);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->position(), Vec2(36, 76));
  EXPECT_EQ(marker->opacity(), 0);
  EXPECT_EQ(starsLabel(), "0000");
  EXPECT_EQ(meterLabel(), "0000");
  EXPECT_EQ(sim.findPicture("gfx/ButtonContinue.png"), nullptr) << "Continue waits for the panel";
  EXPECT_EQ(sim.findPicture("gfx/ButtonBackMap1.png")->scale(), 0);
  EXPECT_TRUE(scene()->isAccelerometerEnabled());
}

TEST_F(FlightGameTest, TheOpeningTiltsTheDeviceWhileTheSkyAlreadyScrolls) {
  ASSERT_FALSE(sim.events("bridge", "method", "logEvent").empty());
  EXPECT_EQ(sim.events("bridge", "method", "logEvent").back().text("arg"), "SceneMiniGame4");
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  const int came = play::indexOf(sim, "bridge", "arg", "SceneMiniGame4");
  EXPECT_EQ(play::effectsSince(sim, came),
            (std::vector<std::string>{"sfx/title_bermain4.ogg", flight_game::kEngineSound}));
  ASSERT_EQ(sim.sound().loopingEffects().size(), 1U);
  EXPECT_EQ(sim.sound().loopingEffects().begin()->second, flight_game::kEngineSound);

  const engine::Node* device = sim.findPicture("gfx/TutorialDevice.png");
  const engine::Node* sky = sim.nodesShowing("gfx/BGMiniGame4.png").front();
  // The device tips one way, the other way and back, 0.5 s each after a quarter of a second; twice,
  // so that a child has the time to see it (once, the flight began after 1.75 s).
  const struct {
    double at;
    float rotation;
  } tipping[] = {{0.25, 0},  {0.5, 345},  {0.75, 330}, {1.25, 30}, {1.5, 15}, {1.75, 0},
                 {2.0, 345}, {2.25, 330}, {2.75, 30},  {3.0, 15},  {3.25, 0}};
  for (const auto& t : tipping) {
    at(t.at);
    EXPECT_NEAR(std::fmod(device->rotation() + 360, 360), t.rotation, 1e-3) << "at " << t.at << " s";
    if (t.at == 1.5) {
      at(1.7);
      EXPECT_TRUE(device->isVisible());
      EXPECT_NEAR(sim.findPicture("gfx/ButtonBackMap1.png")->scale(), 1, 1e-4) << "Back-to-map has popped in";
      EXPECT_NEAR(sky->positionY(), 384 - 2 * 15 * 16, 1e-3) << "the sky scrolls 30 points every 0.1 s from the start";
    }
  }
  at(SceneMiniGame4::kOpeningSeconds - 0.05);
  EXPECT_TRUE(device->isVisible());
  EXPECT_TRUE(flight_game::stars(sim).empty()) << "nothing comes down during the opening";
  at(SceneMiniGame4::kOpeningSeconds);
  EXPECT_EQ(device->rotation(), 0);
  EXPECT_FALSE(device->isVisible()) << "the device goes once the flight begins";
  at(SceneMiniGame4::kOpeningSeconds + 0.61);
  EXPECT_EQ(scene()->flyerList().size(), 2U) << "the first spawn, 0.6 s into the flight";
}

// --- steering --------------------------------------------------------------------------------------

struct Sample {
  const char* name;
  double a;
  float x; // where one sample takes the plane from the middle of the screen
};

void PrintTo(const Sample& s, std::ostream* out) {
  *out << s.name;
}

class SteeringTest : public FlightGameTest, public ::testing::WithParamInterface<Sample> {};

// One step per sample: a tenth of the room towards the tilted side for each g, so that 10 g reach
// the soft margin (30 points plus half the plane) and a harder knock or a huge sample stops there
// too rather than throwing the plane off the screen.
TEST_P(SteeringTest, OneSampleMovesThePlaneATenthOfItsRoomPerGAndNeverPastTheMargins) {
  toTheFlight();
  ASSERT_EQ(planeX(), 512);
  sim.tilt(GetParam().a);
  EXPECT_NEAR(planeX(), GetParam().x, 1e-3);
  EXPECT_EQ(plane()->positionY(), 215) << "only x changes";
  const engine::Rect box = plane()->worldBoundingBox();
  EXPECT_GE(box.minX(), 30);
  EXPECT_LE(box.maxX(), 1024 - 30);
  // Ten more of the same keep it where the margins allow.
  for (int i = 0; i < 10; ++i) {
    sim.tilt(GetParam().a);
  }
  EXPECT_TRUE(std::isfinite(planeX()));
  EXPECT_GE(planeX(), 105);
  EXPECT_LE(planeX(), 919);
}

INSTANTIATE_TEST_SUITE_P(FlightGame, SteeringTest,
                         ::testing::Values(Sample{"Level", 0, 512}, Sample{"HalfAGRight", 0.5, 532.35f},
                                           Sample{"HalfAGLeft", -0.5, 491.65f}, Sample{"TenGRight", 10, 919},
                                           Sample{"TenGLeft", -10, 105}, Sample{"AKnockOfFifteenG", 15, 919},
                                           Sample{"AKnockOfFifteenGLeft", -15, 105}, Sample{"AHugeSample", 1e300, 919},
                                           Sample{"AHugeSampleLeft", -1e300, 105},
                                           Sample{"TheLargestDouble", std::numeric_limits<double>::max(), 919},
                                           Sample{"NoNumberIsDropped", std::numeric_limits<double>::quiet_NaN(), 512}),
                         [](const ::testing::TestParamInfo<Sample>& param) { return std::string(param.param.name); });

TEST_F(FlightGameTest, UpToTenGThePlaneEasesTowardsTheMarginsAndNeverReachesBeyond) {
  toTheFlight();
  float before = planeX();
  for (int i = 0; i < 20; ++i) {
    sim.tilt(3);
    EXPECT_GT(planeX(), before);
    EXPECT_LE(planeX(), 919);
    before = planeX();
  }
  EXPECT_GT(planeX(), 910) << "it slows down near the margin";
  for (int i = 0; i < 5; ++i) {
    sim.tilt(-10);
    EXPECT_EQ(planeX(), 105);
  }
}

// A script's tilt line takes any finite number; no number is refused before it reaches the game.
TEST_F(FlightGameTest, TheRunnerRefusesATiltThatIsNoNumber) {
  for (const char* line : {"tilt nan", "tilt inf", "tilt -inf", "tilt 1e999"}) {
    EXPECT_TRUE(hosts::script::parseLine(line).error.has_value()) << line;
  }
  const auto huge = hosts::script::parseLine("tilt 1e300");
  ASSERT_TRUE(huge.command.has_value());
  EXPECT_EQ(huge.command->tilt, 1e300);
}

TEST_F(FlightGameTest, NothingSteersDuringTheOpeningOrInTheBackground) {
  sim.wait(0.5);
  sim.tilt(10);
  EXPECT_EQ(planeX(), 512) << "frozen while the device shows how to tilt";
  toTheFlight();
  sim.background();
  for (int i = 0; i < 3; ++i) {
    sim.tilt(10);
  }
  sim.foreground();
  EXPECT_EQ(planeX(), 512) << "samples in the background are ignored";
  sim.tilt(10);
  EXPECT_EQ(planeX(), 919);
}

// --- the pace ------------------------------------------------------------------------------------

struct Pace {
  int seconds;
  float scrollStep;
  float spawnInterval;
  int distance;
};

// Flown by the test pilot for four and a half minutes: every 30 s the pace changes and the meter
// goes up, three times faster, then (after the step left out at 120 s) three times slower, and so
// on. The scroll step shows in the sky: twice the step every 0.1 s.
TEST_F(FlightGameTest, ThePaceChangesEveryThirtySecondsAndTurnsEveryTwoMinutes) {
  const Pace table[] = {{1, 15, 0.6f, 0},    {31, 22, 0.53f, 1},  {61, 29, 0.46f, 2},  {91, 36, 0.39f, 3},
                        {121, 36, 0.39f, 3}, {151, 29, 0.46f, 4}, {181, 22, 0.53f, 5}, {211, 15, 0.6f, 6},
                        {241, 15, 0.6f, 6},  {271, 22, 0.53f, 7}};
  toTheFlight();
  const double start = sim.time();
  for (const Pace& p : table) {
    SCOPED_TRACE(p.seconds);
    flight_game::flyFor(sim, start + p.seconds - sim.time());
    ASSERT_FALSE(flight_game::crashed(sim)) << "the pilot met an obstacle at " << sim.time() - start << " s";
    EXPECT_EQ(scene()->distance(), p.distance);
    EXPECT_EQ(meterLabel(), std::string(4 - std::to_string(p.distance).size(), '0') + std::to_string(p.distance));
    EXPECT_FLOAT_EQ(scene()->scrollStep(), p.scrollStep);
    EXPECT_NEAR(scene()->spawnInterval(), p.spawnInterval, 1e-5);
    // What the child sees of it: the sky moves twice the step every 0.1 s, and the spawns come
    // at the interval.
    const Seen seen = watchThePace(3);
    EXPECT_NEAR(seen.skyMoved, 10 * 2 * p.scrollStep, 0.5);
    EXPECT_NEAR(seen.betweenSpawns, p.spawnInterval, 0.02);
  }
}

// --- what comes down the sky ---------------------------------------------------------------------

bool isObstacle(const engine::Node* n) {
  const std::string picture = n->pictureName();
  return std::any_of(std::begin(SceneMiniGame4::kObstaclePictures), std::end(SceneMiniGame4::kObstaclePictures),
                     [&](const char* p) { return picture == p; });
}

// Every spawn brings two flyers at two different spawn points above the screen, the second always a
// star, the first an obstacle one time in eight; the flyers go away oldest first once they are far
// below the screen, so their number stays small however long the flight.
TEST_F(FlightGameTest, EachSpawnBringsTwoFlyersAtTwoPointsTheSecondAlwaysAStar) {
  toTheFlight();
  std::vector<engine::Sprite*> known;
  int spawns = 0;
  int obstacleSpawns = 0;
  std::set<std::string> obstaclePictures;
  std::size_t most = 0;
  const double until = sim.time() + 200;
  while (sim.time() < until) {
    flight_game::pilotFrame(sim);
    ASSERT_FALSE(flight_game::crashed(sim));
    const std::vector<engine::Sprite*>& now = scene()->flyerList();
    most = std::max(most, now.size());
    // Clean-up takes from the front, spawns add at the back.
    std::size_t fresh = now.size();
    if (!known.empty()) {
      const auto last = std::find(now.begin(), now.end(), known.back());
      fresh = last == now.end() ? now.size() : static_cast<std::size_t>(now.end() - last - 1);
    }
    ASSERT_EQ(fresh % 2, 0U);
    for (std::size_t i = now.size() - fresh; i < now.size(); i += 2) {
      const engine::Sprite* first = now[i];
      const engine::Sprite* second = now[i + 1];
      ++spawns;
      EXPECT_EQ(second->pictureName(), flight_game::kStar);
      EXPECT_EQ(second->scale(), SceneMiniGame4::kStarScale);
      EXPECT_NE(first->position().x, second->position().x) << "two spawn points";
      for (const engine::Sprite* f : {first, second}) {
        EXPECT_EQ(f->zOrder(), 2);
        EXPECT_TRUE(std::any_of(std::begin(SceneMiniGame4::kSpawnPoints), std::end(SceneMiniGame4::kSpawnPoints),
                                [&](Vec2 p) { return p == f->position(); }))
            << "at a spawn point: " << f->position().x << ", " << f->position().y;
      }
      if (isObstacle(first)) {
        ++obstacleSpawns;
        obstaclePictures.insert(first->pictureName());
        EXPECT_EQ(first->scale(), SceneMiniGame4::kObstacleScale);
      } else {
        EXPECT_EQ(first->scale(), SceneMiniGame4::kStarScale);
      }
    }
    known = now;
  }
  ASSERT_GT(spawns, 300);
  EXPECT_NEAR(static_cast<double>(obstacleSpawns) / spawns, 1.0 / 8, 0.04) << obstacleSpawns << " of " << spawns;
  EXPECT_EQ(obstaclePictures.size(), 3U) << "clouds, lightning and other planes";
  EXPECT_LE(most, 40U) << "the flyers that left the screen are released";
}

// A star the plane flies through is collected: its sound, a flight to the stars panel, one more on
// the four-digit counter.
TEST_F(FlightGameTest, AStarFlownThroughFliesToTheStarsPanelAndCounts) {
  toTheFlight();
  engine::Node* star = starComing(10);
  ASSERT_NE(star, nullptr);
  const engine::Ptr<engine::Node> keep(star);
  const int before = play::traceSize(sim);
  flyThrough(star, 20);
  ASSERT_EQ(star->scale(), SceneMiniGame4::kCollectedScale);
  EXPECT_TRUE(star->worldBoundingBox().intersectsRect(plane()->worldBoundingBox()));
  const std::vector<std::string> sounds = play::effectsSince(sim, before);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx/star.ogg"), 1);
  EXPECT_EQ(star->zOrder(), 15);
  EXPECT_EQ(star->tag(), SceneMiniGame4::kTagCollected);
  const int count = scene()->starCount();
  const std::string shown = starsLabel();
  sim.wait(0.25);
  EXPECT_TRUE(star->isVisible());
  EXPECT_EQ(starsLabel(), shown) << "counted when it arrives";
  sim.wait(0.1);
  EXPECT_FALSE(star->isVisible());
  EXPECT_NEAR(star->position().x, 307 - 120, 0.01) << "it flew to the stars panel";
  EXPECT_EQ(scene()->starCount(), count + 1);
  EXPECT_EQ(starsLabel(), std::string(4 - std::to_string(count + 1).size(), '0') + std::to_string(count + 1));
}

// A collected star leaves the scene at the next clean-up tick once it has reached the stars panel,
// though flyers spawned before it are still on their way down: the clean-up takes every finished
// flyer, not only the oldest.
TEST_F(FlightGameTest, ACollectedStarLeavesTheSceneBeforeTheFlyersSpawnedEarlier) {
  toTheFlight();
  engine::Node* star = starComing(20);
  ASSERT_NE(star, nullptr);
  const engine::Ptr<engine::Node> keep(star);
  flyThrough(star, 30);
  ASSERT_EQ(star->scale(), SceneMiniGame4::kCollectedScale);
  // The flyers ahead of it in the list, spawned before it, still on screen.
  std::vector<engine::Ptr<engine::Node>> older;
  for (engine::Sprite* f : scene()->flyerList()) {
    if (f == star) {
      break;
    }
    if (f->isVisible() && f->positionY() > 0) {
      older.emplace_back(f);
    }
  }
  ASSERT_FALSE(older.empty()) << "a flyer spawned before the star is still coming down";
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return !star->isVisible(); }, 0.5));
  sim.wait(0.15);
  const auto& flyers = scene()->flyerList();
  EXPECT_EQ(std::find(flyers.begin(), flyers.end(), star), flyers.end());
  EXPECT_EQ(star->parent(), nullptr) << "it left the scene";
  EXPECT_NE(std::find(flyers.begin(), flyers.end(), older.front().get()), flyers.end())
      << "the older flyer still coming down stays";
}

// --- the crash -----------------------------------------------------------------------------------

// Left level, the plane meets the first obstacle that comes down its lane: the crash sound, a jump,
// nothing scrolls, spawns or counts any more, and 1.5 s later the panel.
TEST_F(FlightGameTest, TheFirstObstacleInThePlanesLaneEndsTheFlight) {
  toTheFlight();
  const engine::Rect zone = flight_game::dangerZone(plane());
  const auto meets = [&](const engine::Node* o) { return o->worldBoundingBox().intersectsRect(zone); };
  const engine::Node* inLane = nullptr;
  double met = -1;
  while (!flight_game::crashed(sim) && sim.time() - t0 < 120) {
    sim.tilt(0);
    for (const engine::Node* o : flight_game::obstacles(sim)) {
      const engine::Rect box = o->worldBoundingBox();
      if (inLane == nullptr && box.maxX() >= zone.minX() && box.minX() <= zone.maxX()) {
        inLane = o;
      }
      if (met < 0 && meets(o)) {
        met = sim.time();
      }
    }
  }
  ASSERT_TRUE(flight_game::crashed(sim));
  const double crashedAt = sim.events("effect", "name", flight_game::kCrashSound).front().t;
  ASSERT_NE(inLane, nullptr);
  EXPECT_TRUE(meets(inLane)) << "the obstacle that ends the flight is the first one in the lane";
  ASSERT_GE(met, 0) << "no crash before an obstacle meets the hit rectangle";
  EXPECT_GE(crashedAt, met - 1e-9);
  EXPECT_LE(crashedAt - met, 0.2) << "it ends the flight as soon as it meets the plane";
  EXPECT_EQ(plane()->positionX(), 512);
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "the engine is silent";

  // The plane jumps once, 50 points high, in 0.6 s.
  float highest = plane()->positionY();
  const double jumpFrom = sim.time();
  std::vector<Vec2> where;
  for (const engine::Node* n : scene()->children()) {
    where.push_back(n->position());
  }
  const std::size_t flyers = scene()->flyerList().size();
  while (sim.time() - jumpFrom < 0.6) {
    sim.tilt(10);
    highest = std::max(highest, plane()->positionY());
  }
  EXPECT_NEAR(highest, 215 + 50, 1);
  EXPECT_NEAR(plane()->positionY(), 215, 0.5);
  EXPECT_EQ(plane()->positionX(), 512) << "no more steering";
  sim.wait(0.8);
  EXPECT_EQ(play::effectsSince(sim, play::indexOf(sim, "effect", "name", flight_game::kCrashSound)),
            std::vector<std::string>{flight_game::kCrashSound})
      << "nothing more until the panel";
  sim.wait(crashedAt + 1.5 - sim.time() - 0.05);
  EXPECT_EQ(scene()->flyerList().size(), flyers) << "nothing spawns or goes";
  std::size_t i = 0;
  for (const engine::Node* n : scene()->children()) {
    // Stars already collected finish their flight to the panel.
    if (n != plane() && n->tag() != SceneMiniGame4::kTagCollected && i < where.size()) {
      EXPECT_EQ(n->position(), where[i]) << n->pictureName() << " stands still";
    }
    ++i;
  }
  EXPECT_EQ(meterLabel(), "0000");
  EXPECT_EQ(sim.events("effect", "name", "sfx/cringresult.ogg").size(), 0U);
  sim.wait(0.1);
  ASSERT_EQ(sim.events("effect", "name", "sfx/cringresult.ogg").size(), 1U);
  EXPECT_NEAR(sim.events("effect", "name", "sfx/cringresult.ogg").front().t - crashedAt, 1.5, 0.02);
  EXPECT_FALSE(scene()->isAccelerometerEnabled());
}

// The crash showed nothing: the obstacle overlapped the plane's nose and the panel came. Now the
// plane bumps and wobbles, the screen shakes and puffs of smoke swell where they met; all of it is
// over, the screen at rest again, before the panel.
TEST_F(FlightGameTest, ACrashShowsABumpAShakeAndAPuffBeforeThePanel) {
  toTheFlight();
  ASSERT_TRUE(flight_game::crashIntoNextObstacle(sim));
  const double crashedAt = sim.events("effect", "name", flight_game::kCrashSound).front().t;
  const engine::Node* layer = sim.layer();
  const Vec2 rest{0, 0};
  const engine::Rect nose = scene()->hitRect();
  float shook = 0;
  float wobbled = 0;
  float highest = plane()->positionY();
  std::size_t puffs = 0;
  bool puffsNearTheNose = true;
  while (sim.time() - crashedAt < 0.6) {
    sim.frames(1);
    shook = std::max(shook, std::abs(layer->positionX() - rest.x));
    wobbled = std::max(wobbled, std::abs(std::fmod(plane()->rotation() + 540.0f, 360.0f) - 180.0f));
    highest = std::max(highest, plane()->positionY());
    const auto shown = sim.nodesShowing(SceneMiniGame4::kPuffPicture);
    puffs = std::max(puffs, shown.size());
    for (const engine::Node* p : shown) {
      puffsNearTheNose = puffsNearTheNose && (p->position() - nose.center()).length() < 150;
    }
  }
  EXPECT_GE(shook, 5) << "the screen shakes";
  EXPECT_GE(wobbled, 5) << "the plane wobbles";
  EXPECT_GT(highest, SceneMiniGame4::kPlaneStart.y + 40) << "and bumps up";
  EXPECT_EQ(puffs, static_cast<std::size_t>(SceneMiniGame4::kPuffs)) << "puffs of smoke";
  EXPECT_TRUE(puffsNearTheNose) << "where the obstacle met the plane";
  sim.wait(0.5);
  EXPECT_EQ(layer->position(), rest) << "the screen at rest again";
  EXPECT_EQ(plane()->rotation(), 0);
  EXPECT_TRUE(sim.nodesShowing(SceneMiniGame4::kPuffPicture).empty()) << "the smoke has gone";
  EXPECT_TRUE(sim.events("effect", "name", "sfx/cringresult.ogg").empty()) << "all before the panel";
  ASSERT_TRUE(play::waitForPanel(sim, 3));
}

struct Pass {
  const char* name;
  // Which edge of the danger zone the obstacle passes by, and how far outside it (negative: inside).
  bool leftEdge;
  float outside;
  bool crashes;
};

void PrintTo(const Pass& p, std::ostream* out) {
  *out << p.name;
}

class NearMissTest : public FlightGameTest, public ::testing::WithParamInterface<Pass> {};

// An obstacle that touches the plane's box but misses its hit rectangle, or the hit rectangle but
// not the plane's box, passes by; a point further in and it ends the flight.
TEST_P(NearMissTest, OnlyAnObstacleMeetingBothThePlanesBoxAndItsHitRectangleEndsTheFlight) {
  const Pass& pass = GetParam();
  toTheFlight();
  const engine::Rect zone = flight_game::dangerZone(plane());
  const float left = planeX() - zone.minX();
  const float right = zone.maxX() - planeX();
  engine::Node* target = nullptr;
  float x = 0;
  while (target == nullptr && sim.time() - t0 < 60) {
    flight_game::pilotFrame(sim);
    ASSERT_FALSE(flight_game::crashed(sim));
    for (engine::Node* o : flight_game::obstacles(sim)) {
      const engine::Rect box = o->worldBoundingBox();
      x = pass.leftEdge ? box.maxX() + left + pass.outside : box.minX() - right - pass.outside;
      if (box.minY() > 600 && x >= flight_game::leftmost(plane()) && x <= flight_game::rightmost(plane())) {
        target = o;
        break;
      }
    }
  }
  ASSERT_NE(target, nullptr);
  const engine::Ptr<engine::Node> keep(target);
  sim.tilt(flight_game::tiltTo(plane(), x));
  EXPECT_NEAR(planeX(), x, 1e-3);
  bool touchedBox = false;
  bool touchedHit = false;
  while (!flight_game::crashed(sim) && target->worldBoundingBox().maxY() >= plane()->worldBoundingBox().minY()) {
    sim.tilt(0);
    touchedBox |= target->worldBoundingBox().intersectsRect(plane()->worldBoundingBox());
    touchedHit |= target->worldBoundingBox().intersectsRect(scene()->hitRect());
  }
  EXPECT_EQ(flight_game::crashed(sim), pass.crashes);
  EXPECT_TRUE(pass.leftEdge ? touchedBox : touchedHit) << "it came by the plane";
  if (pass.crashes) {
    EXPECT_TRUE(target->worldBoundingBox().intersectsRect(flight_game::dangerZone(plane())))
        << "it is the obstacle that ended the flight";
  } else {
    EXPECT_FALSE(pass.leftEdge ? touchedHit : touchedBox) << "and missed the other";
    EXPECT_TRUE(scene()->isFlying());
  }
}

INSTANTIATE_TEST_SUITE_P(FlightGame, NearMissTest,
                         ::testing::Values(Pass{"JustLeftOfTheHitRectangle", true, 1, false},
                                           Pass{"JustInsideTheHitRectangle", true, -1, true},
                                           Pass{"InTheHitRectangleJustRightOfThePlane", false, 1, false},
                                           Pass{"JustInsideThePlanesRightEdge", false, -1, true}),
                         [](const ::testing::TestParamInfo<Pass>& param) { return std::string(param.param.name); });

// --- the result panel ----------------------------------------------------------------------------

struct Judged {
  int distance;
  const char* praise;
  const char* sound;
  // Five gold stars and cheering children for praise; stars to be won and calm children under "try
  // again" (they stood under five gold stars and cheered).
  const char* panel = "gfx/PanelResult.png";
  const char* characters = "gfx/Chara1B.png";
};

void PrintTo(const Judged& j, std::ostream* out) {
  *out << "distance " << j.distance;
}

class PraiseTest : public FlightGameTest, public ::testing::WithParamInterface<Judged> {};

// The seconds of flight after which the meter shows `distance`: three steps every two minutes.
double secondsToDistance(int distance) {
  if (distance == 0) {
    return 0;
  }
  const int cycles = (distance - 1) / 3;
  const int step = (distance - 1) % 3 + 1;
  return cycles * SceneMiniGame4::kCycleSeconds + step * SceneMiniGame4::kStepSeconds;
}

// The test pilot flies to the distance, then into the next obstacle: the panel drops in with the
// praise the distance earns, "try again" and its sound for a short flight, and the counters on it.
TEST_P(PraiseTest, TheFlightIsJudgedByItsDistance) {
  const Judged& j = GetParam();
  toTheFlight();
  flight_game::flyFor(sim, secondsToDistance(j.distance) + 1);
  ASSERT_FALSE(flight_game::crashed(sim)) << "the pilot met an obstacle";
  ASSERT_TRUE(flight_game::crashIntoNextObstacle(sim, 25));
  ASSERT_EQ(scene()->distance(), j.distance);
  const std::string meter = meterLabel();
  const std::string stars = starsLabel();
  const int crash = play::indexOf(sim, "effect", "name", flight_game::kCrashSound);
  ASSERT_TRUE(play::waitForPanel(sim, 3));
  const std::vector<std::string> sounds = play::effectsSince(sim, crash);
  EXPECT_EQ(sounds, (std::vector<std::string>{flight_game::kCrashSound, "sfx/cringresult.ogg", j.sound}));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  const engine::Node* praise = sim.findPicture(j.praise);
  ASSERT_NE(praise, nullptr) << j.praise;
  EXPECT_EQ(praise->position(), Vec2(512, 519));
  ASSERT_NE(sim.findPicture(j.panel), nullptr) << j.panel;
  ASSERT_NE(sim.findPicture(j.characters), nullptr) << j.characters;
  EXPECT_EQ(sim.findPicture(j.panel)->position(), Vec2(512, 384));
  EXPECT_EQ(sim.findPicture(j.characters)->position(), Vec2(375, 384));
  EXPECT_EQ(sim.findPicture(j.panel == std::string(SceneMiniGame4::kTryAgainPanel) ? "gfx/PanelResult.png"
                                                                                   : SceneMiniGame4::kTryAgainPanel),
            nullptr)
      << "one panel";
  // The counters moved onto the panel and kept their values.
  EXPECT_EQ(sim.findPicture("gfx/PanelBintang.png")->position(), Vec2(602, 419));
  EXPECT_EQ(sim.findPicture("gfx/PanelMeter.png")->position(), Vec2(602, 334));
  EXPECT_EQ(labelAt({632, 419}), stars);
  EXPECT_EQ(labelAt({632, 334}), meter);
  EXPECT_EQ(sim.findPicture("gfx/PanelMeter.png")->scale(), 1);
  EXPECT_EQ(scene()->resultPanel().overlay()->opacity(), 150);
  EXPECT_EQ(scene()->resultPanel().firstGlow()->scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(FlightGame, PraiseTest,
                         ::testing::Values(Judged{0, "gfx/Result0TryAgain", "sfx/lose.ogg",
                                                  SceneMiniGame4::kTryAgainPanel, SceneMiniGame4::kTryAgainCharacters},
                                           Judged{1, "gfx/Result0TryAgain", "sfx/lose.ogg",
                                                  SceneMiniGame4::kTryAgainPanel, SceneMiniGame4::kTryAgainCharacters},
                                           Judged{2, "gfx/Result1YouDidIt.png", "sfx/applause.ogg"},
                                           Judged{5, "gfx/Result1YouDidIt.png", "sfx/applause.ogg"},
                                           Judged{6, "gfx/Result2GoodJob.png", "sfx/applause.ogg"},
                                           Judged{10, "gfx/Result2GoodJob.png", "sfx/applause.ogg"},
                                           Judged{11, "gfx/Result3NiceJob.png", "sfx/applause.ogg"},
                                           Judged{20, "gfx/Result3NiceJob.png", "sfx/applause.ogg"},
                                           Judged{21, "gfx/Result4Great.png", "sfx/applause.ogg"},
                                           Judged{30, "gfx/Result4Great.png", "sfx/applause.ogg"},
                                           Judged{31, "gfx/Result5Excellent.png", "sfx/applause.ogg"}),
                         [](const ::testing::TestParamInfo<Judged>& param) {
                           return "Distance" + std::to_string(param.param.distance);
                         });

// The panel's Continue shows at full size a second after the panel was asked for.
TEST_F(FlightGameTest, ContinueShowsASecondIntoThePanel) {
  toTheFlight();
  ASSERT_TRUE(flight_game::crashIntoNextObstacle(sim));
  const double crashedAt = sim.time();
  sim.wait(1.5 + 0.95 - (sim.time() - crashedAt));
  EXPECT_EQ(sim.findPicture("gfx/ButtonContinue.png"), nullptr);
  sim.wait(0.1);
  ASSERT_NE(play::continueButton(sim), nullptr);
}

// --- the ways out --------------------------------------------------------------------------------

enum class When { Opening, Flight, AfterTheCrash, Panel };
enum class How { BackButton, BackKey, Continue };

struct WayOut {
  const char* name;
  When when;
  How how;
};

void PrintTo(const WayOut& w, std::ostream* out) {
  *out << w.name;
}

class WayOutTest : public FlightGameTest, public ::testing::WithParamInterface<WayOut> {};

// However the child leaves, the engine sound is stopped (once, even when the crash stopped the
// flight before Back), every timer of the flight is off and so is the accelerometer. Back and the
// back key go to the map with the main theme; Continue to the telephone with the music left to it.
TEST_P(WayOutTest, EveryWayOutStopsTheSoundTheTimersAndTheAccelerometer) {
  const WayOut& w = GetParam();
  const engine::Ptr<SceneMiniGame4> flight(scene());
  const unsigned engineId = flight->planeSound().id();
  ASSERT_NE(engineId, kit::LoopSound::kSilent);
  switch (w.when) {
  case When::Opening:
    at(1.0);
    break;
  case When::Flight:
    toTheFlight();
    flight_game::flyFor(sim, 5);
    break;
  case When::AfterTheCrash:
    toTheFlight();
    ASSERT_TRUE(flight_game::crashIntoNextObstacle(sim));
    sim.wait(0.5);
    break;
  case When::Panel:
    toTheFlight();
    ASSERT_TRUE(flight_game::crashIntoNextObstacle(sim));
    ASSERT_TRUE(play::waitForPanel(sim, 3));
    break;
  }
  const int before = play::traceSize(sim);
  switch (w.how) {
  case How::BackButton:
    sim.tap(centreOf("gfx/ButtonBackMap1.png"));
    break;
  case How::BackKey:
    sim.back();
    break;
  case How::Continue:
    sim.tap(play::centre(play::continueButton(sim)));
    break;
  }
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "the engine is silent";
  int stops = 0;
  for (const auto& e : sim.events("effect", "action", "stop")) {
    stops += e.integer("id") == engineId ? 1 : 0;
  }
  EXPECT_EQ(stops, 1) << "the engine sound is stopped once";
  EXPECT_FALSE(flight->planeSound().playing());
  for (const char* tick : {"walkRoad", "generateSprite", "clearVector", "cekTimer", "update"}) {
    EXPECT_FALSE(flight->isScheduled(tick)) << tick;
  }
  EXPECT_FALSE(flight->isAccelerometerEnabled());
  // The click, after whatever the next scene's opening starts.
  const auto effects = play::effectsSince(sim, before);
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.back(), "sfx/touch.ogg");
  EXPECT_EQ(std::count(effects.begin(), effects.end(), flight_game::kEngineSound), 0);
  if (w.how != How::Continue) {
    ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
    EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  } else if (!play::notBuiltYet("SceneMiniGame2")) {
    ASSERT_TRUE(play::waitForScene(sim, "SceneMiniGame2", 1));
    // Nothing touches the music before the telephone is made.
    const int made = play::indexOf(sim, "bridge", "arg", "SceneMiniGame2", before);
    for (int i = before; i < made; ++i) {
      EXPECT_NE(sim.trace().events()[static_cast<std::size_t>(i)].kind, "music");
    }
  } else {
    // The telephone is not built yet: Continue only clicks and the panel stays.
    sim.wait(0.5);
    EXPECT_EQ(sim.sceneName(), "SceneMiniGame4");
    EXPECT_TRUE(play::eventsSince(sim, before, "scene").empty());
    EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  }
}

INSTANTIATE_TEST_SUITE_P(FlightGame, WayOutTest,
                         ::testing::Values(WayOut{"BackDuringTheOpening", When::Opening, How::BackButton},
                                           WayOut{"BackKeyDuringTheOpening", When::Opening, How::BackKey},
                                           WayOut{"BackDuringTheFlight", When::Flight, How::BackButton},
                                           WayOut{"BackKeyDuringTheFlight", When::Flight, How::BackKey},
                                           WayOut{"BackAfterTheCrash", When::AfterTheCrash, How::BackButton},
                                           WayOut{"BackKeyAfterTheCrash", When::AfterTheCrash, How::BackKey},
                                           WayOut{"BackOnThePanel", When::Panel, How::BackButton},
                                           WayOut{"BackKeyOnThePanel", When::Panel, How::BackKey},
                                           WayOut{"ContinueOnThePanel", When::Panel, How::Continue}),
                         [](const ::testing::TestParamInfo<WayOut>& param) { return std::string(param.param.name); });

} // namespace
