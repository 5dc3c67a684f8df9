/*
 * Turns a drawn scene into two lists of numbers and judges one against the other. readGate picks
 * the visible question and answer pictures by name and notes the middle of each one's box;
 * leftToRight then keeps the order and drops the positions. The lists are sorted apart, so an
 * answer belongs to the question of the same rank, not to the nearest one. rightSoFar compares the
 * pairs, and answeredRight also wants three of each.
 */
#include "tools/soak/gate_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GateQuestions.h"
#include "engine/node.h"
#include "hosts/common/scene_walk.h"

namespace soak {

namespace {

// "gfx/Quest3.png" -> 3; 0 for any other picture.
int questionNumber(const std::string& picture) {
  for (int q = 1; q <= gate::kQuestionCount; ++q) {
    if (picture == "gfx/Quest" + std::to_string(q) + ".png") {
      return q;
    }
  }
  return 0;
}

int letterShown(const std::string& picture) {
  for (int letter = 1; letter <= gate::kLetterCount; ++letter) {
    if (picture == gate::kAnswerPicture[letter - 1]) {
      return letter;
    }
  }
  return 0;
}

std::vector<int> leftToRight(std::vector<std::pair<float, int>> placed) {
  // Pictures at the same x keep their drawing order.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> values;
  values.reserve(placed.size());
  for (const auto& p : placed) {
    values.push_back(p.second);
  }
  return values;
}

} // namespace

// More letters than questions is wrong at once, which also keeps questions[i] in range below. With
// no letters yet the result is true.
bool GateScreen::rightSoFar() const {
  if (letters.size() > questions.size()) {
    return false;
  }
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (letters[i] != gate::expectedLetter(questions[i])) {
      return false;
    }
  }
  return true;
}

bool GateScreen::answeredRight() const {
  return questions.size() == 3 && letters.size() == 3 && rightSoFar();
}

GateScreen readGate(engine::Node* root) {
  std::vector<std::pair<float, int>> questions;
  std::vector<std::pair<float, int>> letters;
  for (engine::Node* n : hosts::nodesInDrawingOrder(root)) {
    if (!n->isVisibleOnScreen()) {
      continue;
    }
    const std::string picture = n->pictureName();
    const float x = n->worldBoundingBox().midX();
    if (const int q = questionNumber(picture); q != 0) {
      questions.emplace_back(x, q);
    } else if (const int letter = letterShown(picture); letter != 0) {
      letters.emplace_back(x, letter);
    }
  }
  return {leftToRight(std::move(questions)), leftToRight(std::move(letters))};
}

} // namespace soak
