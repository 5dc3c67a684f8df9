// Every label of every scene, measured with the font the game ships: each text a label shows
// takes one line inside its box, so no word wraps under a flag or runs across a barcode.
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "scenes/activities/ticket_counter/SceneBermain1.h"
#include "scenes/kit/Passengers.h"
#include "support/game_test.h"

namespace {

std::vector<engine::Label*> labelsOf(engine::Node* node) {
  std::vector<engine::Label*> out;
  std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
    if (n->kind() == engine::NodeKind::Label) {
      out.push_back(static_cast<engine::Label*>(n));
    }
    for (engine::Node* child : n->children()) {
      walk(child);
    }
  };
  walk(node);
  return out;
}

std::vector<std::string> passengerNames() {
  std::vector<std::string> names;
  names.reserve(kit::kCharacterCount);
  for (int i = 0; i < kit::kCharacterCount; ++i) {
    names.emplace_back(kit::displayName(i));
  }
  return names;
}

// The flight game's stars and distance, four digits and more.
std::vector<std::string> counterTexts() {
  return {"0001", "0042", "0512", "1111", "4444", "8888", "9999", "10000", "88888"};
}

// The texts a label may come to show, beyond the one it shows now: the labels that the scenes
// fill in as they go, by scene and place in their parent.
struct Family {
  const char* scene;
  engine::Vec2 at;
  std::vector<std::string> texts;
};

std::vector<Family> families() {
  const std::vector<std::string> countries(std::begin(SceneBermain1::kCountryNames),
                                           std::end(SceneBermain1::kCountryNames));
  return {
      {"SceneBermain1", {777, -309}, passengerNames()}, {"SceneBermain1", {955, -415}, countries},
      {"SceneBermain2", {190, 86}, passengerNames()},   {"SceneMiniGame4", {330, 43}, counterTexts()},
      {"SceneMiniGame4", {733, 43}, counterTexts()},
  };
}

class LabelFit : public GameTest {
protected:
  // Fails unless the text takes one line of the label's font inside the label's box.
  static void expectFits(const engine::Label& label, const std::string& text, const std::string& where) {
    engine::TextStyle oneLine = label.style();
    const engine::Size box = oneLine.box;
    oneLine.box = {};
    const auto size = engine::fonts().measure(text, oneLine);
    ASSERT_TRUE(size.has_value()) << where << ": the font " << oneLine.fontFile << " cannot be read";
    if (box.width > 0) {
      EXPECT_LE(size->width, box.width) << where << ": \"" << text << "\" is wider than its box";
    }
    // The line may be a point taller than the box: its ink is well inside it.
    if (box.height > 0) {
      EXPECT_LE(size->height, box.height + 1) << where << ": \"" << text << "\" is taller than its box";
    }
    expectInsideItsPicture(label, size->width, text, where);
  }

  // A label on a picture (a panel, a passport) keeps its text clear of the picture's rim.
  static void expectInsideItsPicture(const engine::Label& label, float width, const std::string& text,
                                     const std::string& where) {
    const engine::Node* parent = label.parent();
    if (parent == nullptr || parent->kind() != engine::NodeKind::Sprite || parent->contentSize().width <= 0) {
      return;
    }
    // The rim and a little air beside it.
    constexpr float kRim = 16;
    const float boxWidth = label.style().box.width > 0 ? label.style().box.width : width;
    const float boxLeft = label.position().x - label.anchorPoint().x * boxWidth;
    float left = boxLeft;
    if (label.style().hAlign == engine::HAlign::Center) {
      left = boxLeft + (boxWidth - width) / 2;
    } else if (label.style().hAlign == engine::HAlign::Right) {
      left = boxLeft + boxWidth - width;
    }
    EXPECT_GE(left, kRim) << where << ": \"" << text << "\" runs onto the left rim of its picture";
    EXPECT_LE(left + width, parent->contentSize().width - kRim)
        << where << ": \"" << text << "\" runs onto the right rim of its picture";
  }
};

} // namespace

TEST_F(LabelFit, EveryTextOfEveryLabelTakesOneLineInsideItsBox) {
  sim.launch();
  const std::vector<Family> all = families();
  std::set<std::string> scenesWithLabels;
  std::size_t familiesFound = 0;
  for (const std::string& scene : SceneRegistry::names()) {
    SCOPED_TRACE(scene);
    start(scene);
    sim.wait(3);
    for (const engine::Label* label : labelsOf(sim.scene())) {
      scenesWithLabels.insert(scene);
      const engine::Vec2 at = label->position();
      const std::string where =
          scene + " label at (" + std::to_string(std::lround(at.x)) + ", " + std::to_string(std::lround(at.y)) + ")";
      expectFits(*label, label->string(), where);
      for (const Family& f : all) {
        if (scene == f.scene && std::abs(at.x - f.at.x) < 1 && std::abs(at.y - f.at.y) < 1) {
          ++familiesFound;
          for (const std::string& text : f.texts) {
            expectFits(*label, text, where);
          }
        }
      }
    }
  }
  EXPECT_EQ(familiesFound, all.size()) << "a label that shows names or countries has moved";
  EXPECT_TRUE(scenesWithLabels.count("SceneMore")) << "the more-apps titles are labels";
}
