// The parental gate as a grown-up reads it off the screen: the three question pictures and the
// answer pictures entered under them, paired by where they stand. Read from what is drawn and from
// the pairing table the pictures are drawn from, never from the gate's own members, so that it can
// judge the gate.
#pragma once

#include <vector>

namespace engine {
class Node;
}

namespace soak {

struct GateScreen {
  // Question picture numbers (1 to 5), left to right.
  std::vector<int> questions;
  // Letters (1 = A ... 5 = E) whose answer pictures show, left to right.
  std::vector<int> letters;

  // Three questions and three answers, each the one its question asks for.
  [[nodiscard]] bool answeredRight() const;
  // The answers entered so far are each the right one for their question.
  [[nodiscard]] bool rightSoFar() const;
};

// What the gate under `root` shows; no questions when it shows none (another scene).
[[nodiscard]] GateScreen readGate(engine::Node* root);

} // namespace soak
