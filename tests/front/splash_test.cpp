#include <cmath>

#include "front_test.h"

using engine::Vec2;
using front::runUntil;

namespace {
constexpr const char* kCentreCircle = "gfx/SceneSplash/BunderanRilo.png";
} // namespace

TEST_F(GameTest, TheSplashIgnoresTouchesAndTheBackKeyAndLeadsToTheMenuAfterItsAnimation) {
  sim.launch();
  ASSERT_EQ(sim.sceneName(), "SceneSplash");
  const Vec2 spots[] = {{512, 384}, {10, 10}, {1010, 750}, {377, 567}, {92, 704}};
  while (sim.time() < 5.0) {
    for (const Vec2 p : spots) {
      sim.tap(p);
    }
    sim.drag({100, 100}, {900, 600}, 0.1);
    sim.back();
  }
  EXPECT_TRUE(scenesRequested().empty()) << "nothing skips the splash";
  EXPECT_EQ(sim.sceneName(), "SceneSplash");

  runUntil(sim, 5.3);
  const auto changes = sim.events("scene");
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0].text("action"), "replace");
  EXPECT_EQ(changes[0].text("to"), "SceneMenu");
  EXPECT_NEAR(changes[0].number("fade"), 1.0, 1e-6);
  EXPECT_NEAR(changes[0].t, 5.1, 2 * front::kFrame);

  // The fade lasts a second; the menu takes touches only after it.
  runUntil(sim, changes[0].t + 0.5);
  sim.back();
  EXPECT_EQ(sim.events("scene").size(), 1U) << "no input during the fade";
  runUntil(sim, changes[0].t + 1.05);
  EXPECT_EQ(sim.sceneName(), "SceneMenu");
}

TEST_F(GameTest, TheSplashIsSilentButForItsJingleWhichStopsWhenItLeaves) {
  sim.launch();
  runUntil(sim, 5.3);
  const int replace = front::indexOf(sim, "scene", "to", "SceneMenu");
  ASSERT_GE(replace, 0);
  ASSERT_FALSE(effectsPlayed().empty());
  EXPECT_EQ(effectsPlayed().front(), "sfx/splashtovirilo.ogg");
  EXPECT_EQ(front::indexOf(sim, "music", "action", "play"), -1) << "no music during the splash";
  const int stopAll = front::indexOf(sim, "effect", "action", "stop-all");
  ASSERT_GE(stopAll, 0) << "leaving stops the jingle";
  EXPECT_LT(stopAll, replace);
  const auto before = sim.events("effect", "action", "play");
  for (const auto& e : before) {
    if (e.t < 5.0) {
      EXPECT_EQ(e.text("name"), "sfx/splashtovirilo.ogg") << "at " << e.t;
    }
  }
}

// What the logo shows at moments of its animation (seconds since launch).
TEST_F(GameTest, TheSplashLogoAssemblesItself) {
  sim.launch();
  sim.frames(1);
  // Everything but the background starts hidden: circles at scale 0, the first word and its contour
  // transparent, the second word squeezed flat.
  for (const char* p : {"gfx/SceneSplash/BunderanBesar.png", "gfx/SceneSplash/BunderanKecil.png", kCentreCircle}) {
    for (engine::Node* n : sim.nodesShowing(p)) {
      if (n->kind() == engine::NodeKind::Sprite) {
        EXPECT_EQ(n->scale(), 0.0f) << p;
      }
    }
  }
  EXPECT_EQ(sim.findPicture("gfx/SceneSplash/CounturHurufTovi.png")->opacity(), 0);
  EXPECT_EQ(sim.findPicture("gfx/SceneSplash/HurufToviT.png")->opacity(), 0);
  EXPECT_EQ(sim.findPicture("gfx/SceneSplash/HurufRiloR.png")->scaleX(), 0.0f);

  // Four sparkle bursts at the centre, a quarter turn apart, gone once they have burnt out.
  std::vector<engine::Node*> bursts;
  for (engine::Node* n : sim.layer()->children()) {
    if (n->kind() == engine::NodeKind::Particles) {
      bursts.push_back(n);
    }
  }
  ASSERT_EQ(bursts.size(), 4U);
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    EXPECT_EQ(bursts[i]->rotation(), 90.0f * static_cast<float>(i));
    EXPECT_EQ(bursts[i]->position(), Vec2(512, 384));
    EXPECT_TRUE(std::lround(bursts[i]->scaleX() * 5) >= 4 && std::lround(bursts[i]->scaleX() * 5) <= 6);
    EXPECT_TRUE(std::lround(bursts[i]->scaleY() * 5) >= 5 && std::lround(bursts[i]->scaleY() * 5) <= 6);
  }

  runUntil(sim, 1.15);
  engine::Node* centre = sim.findPicture(kCentreCircle);
  EXPECT_NEAR(centre->scale(), 1.0f, 1e-4) << "grown in 0.6 s from 0.5 s";
  EXPECT_NEAR(std::fmod(centre->rotation(), 360.0f), 0.0f, 1e-3);

  struct Letter {
    const char* picture;
    Vec2 landed; // 150 below its place in the layout
  };
  const Letter firstWord[] = {{"gfx/SceneSplash/HurufToviT.png", {377, 417}},
                              {"gfx/SceneSplash/HurufToviO.png", {468, 405}},
                              {"gfx/SceneSplash/HurufToviVKecil.png", {561, 420}},
                              {"gfx/SceneSplash/HurufToviI.png", {638, 390}}};
  runUntil(sim, 3.45);
  for (const Letter& l : firstWord) {
    engine::Node* n = sim.findPicture(l.picture);
    EXPECT_NEAR(n->positionX(), l.landed.x, 1e-3) << l.picture;
    EXPECT_NEAR(n->positionY(), l.landed.y, 1e-3) << l.picture;
    EXPECT_EQ(n->opacity(), 255) << l.picture;
  }
  EXPECT_EQ(sim.findPicture("gfx/SceneSplash/CounturHurufTovi.png")->opacity(), 255);

  // The second word's last letter ends its three flips at 4.0 s, facing the right way.
  runUntil(sim, 4.02);
  for (const char* p : {"gfx/SceneSplash/HurufRiloR.png", "gfx/SceneSplash/HurufRiloI.png",
                        "gfx/SceneSplash/HurufRiloL.png", "gfx/SceneSplash/HurufRiloO.png"}) {
    EXPECT_NEAR(sim.findPicture(p)->scaleX(), 1.0f, 1e-4) << p;
  }

  // The whole logo hops 40 points high, three times, from 3.9 s.
  runUntil(sim, 4.1);
  EXPECT_NEAR(sim.findPicture(kCentreCircle)->worldBoundingBox().center().y, 384 + 40, 0.5);
  runUntil(sim, 4.3);
  EXPECT_NEAR(sim.findPicture(kCentreCircle)->worldBoundingBox().center().y, 384, 0.5);
  for (engine::Node* n : sim.layer()->children()) {
    EXPECT_NE(n->kind(), engine::NodeKind::Particles) << "bursts remove themselves";
  }
  // The splash lives on under the fade; hold its logo to look at it once the menu runs.
  const engine::Ptr<engine::Node> logo(sim.findPicture(kCentreCircle)->parent());
  runUntil(sim, 5.1 + front::kFrame);
  ASSERT_EQ(sim.sceneName(), "SceneMenu");
  EXPECT_NEAR(logo->scaleX(), 1.0f, 1e-4) << "the last hop settles";
  EXPECT_NEAR(logo->scaleY(), 1.0f, 1e-4);
  EXPECT_NEAR(logo->positionY(), 0.0f, 1e-3);
}
