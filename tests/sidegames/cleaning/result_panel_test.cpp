// The result panel of each cleaning room, played to the end as a child plays it: nothing of the
// room is drawn over the panel, neither the sparkles of the last clean group, which burst just
// before it drops in, nor anything else; above the dark overlay there is the panel and its buttons.
#include <set>
#include <string>

#include "core/SceneBase.h"
#include "support/game_test.h"
#include "testkit/sidegames/cleaning/cabin/play.h"
#include "testkit/sidegames/cleaning/rest_room/play.h"
#include "testkit/sidegames/cleaning/waiting_room/play.h"

namespace {

struct Room {
  const char* scene;
  ::testing::AssertionResult (*play)(sim::Simulator&);
  bool sparklesAtTheEnd; // the last group sparkles as the panel drops in
};

class CleaningResultPanelTest : public GameTest, public ::testing::WithParamInterface<Room> {};

TEST_P(CleaningResultPanelTest, NothingOfTheRoomIsDrawnOverThePanel) {
  start(GetParam().scene);
  ASSERT_TRUE(GetParam().play(sim));
  const std::set<std::string> panel = {"gfx/Glow1.png", "gfx/Glow2.png", "gfx/PanelResult.png", "gfx/CharaKomplit.png"};
  bool overlaySeen = false;
  int sparklesUnder = 0;
  for (engine::Node* n : sim.layer()->childrenInDrawingOrder()) {
    if (n->kind() == engine::NodeKind::Colour) {
      overlaySeen = true;
      continue;
    }
    if (!overlaySeen) {
      sparklesUnder += n->kind() == engine::NodeKind::Particles ? 1 : 0;
      continue;
    }
    if (!n->isVisible() || n->kind() == engine::NodeKind::Menu) {
      continue;
    }
    ASSERT_NE(n->kind(), engine::NodeKind::Particles) << "sparkles over the panel";
    const auto* sprite = dynamic_cast<const engine::Sprite*>(n);
    ASSERT_NE(sprite, nullptr) << "a " << n->kindName() << " over the panel";
    const std::string picture = sprite->texture() != nullptr ? sprite->texture()->name() : "";
    EXPECT_TRUE(panel.count(picture) != 0 || picture.rfind("gfx/Result", 0) == 0 || sprite->opacity() == 0)
        << picture << " is drawn over the panel";
  }
  EXPECT_TRUE(overlaySeen);
  if (GetParam().sparklesAtTheEnd) {
    EXPECT_GT(sparklesUnder, 0) << "the last group's sparkles still shine, under the panel";
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, CleaningResultPanelTest,
                         ::testing::Values(Room{"SceneMiniGame1a", waiting_room::playSceneMiniGame1a, true},
                                           Room{"SceneMiniGame1b", rest_room::playSceneMiniGame1b, false},
                                           Room{"SceneMiniGame1c", cabin::playSceneMiniGame1c, true}),
                         [](const ::testing::TestParamInfo<Room>& p) { return std::string(p.param.scene); });

} // namespace
