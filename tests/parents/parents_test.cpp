/*
 * Puts the gate on screen for the tests and reads it back, turning the pictures shown into
 * question, letter and answer numbers. Questions and answers are taken from where the pictures
 * stand and not from the gate's own fields, so a misplaced picture shows up as a wrong value. The
 * guard and the log sink are shared by the whole process, so the fixture sets them up before each
 * test and puts them back afterwards.
 */
#include "parents_test.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "support/trace.h"

namespace parents {

namespace {
// The sink is a plain function with no test object at hand, so the lines are kept in a static
// list, which the constructor empties for each test.
void captureLine(const std::string& line) {
  ParentsTest::logLines().push_back(line);
}

engine::MenuItem* buttonShowing(const sim::Simulator& s, const std::string& picture) {
  // Null means either that the picture is not shown or that the node showing it is no button.
  return dynamic_cast<engine::MenuItem*>(s.findPicture(picture));
}
} // namespace

std::vector<std::string>& ParentsTest::logLines() {
  static std::vector<std::string> lines;
  return lines;
}

ParentsTest::ParentsTest() {
  // The guard is process-wide; every test begins locked, as a fresh process does.
  GateGuard::close();
  logLines().clear();
  engine::log::setSink(&captureLine);
}

ParentsTest::~ParentsTest() {
  engine::log::setSink(nullptr);
  GateGuard::close();
}

void ParentsTest::startGate(bool fromMenu, int selectedApp) {
  // Launching resets the shared values, so they are set after it, as an entry would leave them.
  if (sim.scene() == nullptr) {
    sim.launch();
  }
  CustomVar::fromMenu = fromMenu;
  CustomVar::selectedApp = selectedApp;
  start(ScenePersetujuan::kClassName);
  // Taps are meant for a gate at rest, so callers get it back only after its opening.
  sim.wait(kGateOpening);
}

void ParentsTest::pushGateOver(int selectedApp) {
  CustomVar::fromMenu = false;
  CustomVar::selectedApp = selectedApp;
  engine::director().pushScene(ScenePersetujuan::scene());
  sim.frames(1);
  sim.wait(kGateOpening);
}

ScenePersetujuan* ParentsTest::gate() const {
  // Null whenever the layer on screen belongs to another scene.
  return dynamic_cast<ScenePersetujuan*>(sim.layer());
}

std::vector<int> ParentsTest::shownQuestions() const {
  std::vector<std::pair<float, int>> byX;
  for (int n = 1; n <= gate::kQuestionCount; ++n) {
    for (engine::Node* node : sim.nodesShowing("gfx/Quest" + std::to_string(n) + ".png")) {
      byX.emplace_back(node->worldBoundingBox().center().x, n);
    }
  }
  // The search goes by picture number, so sorting by x restores the order on screen. Pictures 4,
  // 2, 4 from left to right are found as 2, 4, 4 and come out as 4, 2, 4.
  std::sort(byX.begin(), byX.end());
  std::vector<int> numbers;
  for (const auto& [x, n] : byX) {
    numbers.push_back(n);
  }
  return numbers;
}

std::vector<int> ParentsTest::rightLetters() const {
  std::vector<int> letters;
  for (int q : shownQuestions()) {
    letters.push_back(gate::expectedLetter(q));
  }
  return letters;
}

std::vector<int> ParentsTest::shownAnswers() const {
  std::vector<int> slots(3, 0);
  for (int letter = 1; letter <= gate::kLetterCount; ++letter) {
    for (engine::Node* node : sim.nodesShowing(gate::kAnswerPicture[letter - 1])) {
      const engine::Vec2 at = node->worldBoundingBox().center();
      for (int i = 0; i < 3; ++i) {
        // A picture counts only within one unit of a slot's place; anything elsewhere is ignored
        // and the slot stays 0.
        if (std::abs(at.x - kAnswerX[i]) < 1 && std::abs(at.y - 397) < 1) {
          slots[static_cast<std::size_t>(i)] = letter;
        }
      }
    }
  }
  return slots;
}

void ParentsTest::tapLetter(int letter) {
  sim.tap(centreOf(letterPicture(letter)));
}

void ParentsTest::answer(const std::vector<int>& letters) {
  for (int letter : letters) {
    tapLetter(letter);
  }
}

void ParentsTest::tapUndo() {
  sim.tap(centreOf(kUndo));
}

void ParentsTest::tapOpen() {
  const engine::Node* open = sim.findPicture(kOpenEnabled);
  if (open == nullptr) {
    open = sim.findPicture(kOpenDisabled);
  }
  // A failed ASSERT leaves this helper only; the calling test carries on.
  ASSERT_NE(open, nullptr) << "no Open button on screen";
  sim.tap(open->worldBoundingBox().center());
}

bool ParentsTest::openEnabled() const {
  const bool enabled = sim.findPicture(kOpenEnabled) != nullptr;
  const bool disabled = sim.findPicture(kOpenDisabled) != nullptr;
  EXPECT_NE(enabled, disabled) << "Open shows exactly one of its pictures";
  return enabled;
}

bool ParentsTest::letterEnabled(int letter) const {
  const engine::MenuItem* b = buttonShowing(sim, letterPicture(letter));
  EXPECT_NE(b, nullptr) << "letter " << letter << " is not on screen";
  // EXPECT does not stop the function, so the null check is still needed here.
  return b != nullptr && b->isEnabled();
}

void ParentsTest::enterSettings() {
  startGate(true, -1);
  answer(rightLetters());
  ASSERT_TRUE(openEnabled());
  tapOpen();
  sim.wait(kFade);
  ASSERT_EQ(sim.sceneName(), SceneSetting::kClassName);
  sim.wait(kSettingsOpening);
}

std::vector<std::string> ParentsTest::outsideCallsSince(std::size_t from) {
  std::vector<std::string> calls;
  const auto& all = sim.trace().events();
  for (std::size_t i = from; i < all.size(); ++i) {
    const auto& e = all[i];
    // Screen reports also cross the bridge but lead nowhere outside, so they are left out. A call
    // with an argument becomes one string, such as "showUrl" and its address with a space between.
    if (e.kind != "bridge" || e.text("method") == "logEvent") {
      continue;
    }
    calls.push_back(e.has("arg") ? e.text("method") + " " + e.text("arg") : e.text("method"));
  }
  return calls;
}

std::vector<engine::Trace::Event> ParentsTest::eventsSince(std::size_t from, const std::string& kind) {
  return play::eventsSince(sim, static_cast<int>(from), kind);
}

} // namespace parents
