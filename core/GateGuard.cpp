/*
 * Holds one process-wide pass that decides whether a call out of the game may go ahead.
 * drawQuestions() picks a visit's questions, open() checks the answers to those same questions and
 * sets the pass, and allow() consults it. A settings pass lasts until close() or another open();
 * an other-app pass is spent by the first openOtherApps call.
 */
#include "core/GateGuard.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/GateQuestions.h"
#include "engine/log.h"
#include "engine/random.h"

namespace {
GateGuard::Pass current = GateGuard::Pass::None;
engine::Rand48 questionRandom{0};
static_assert(GateGuard::kQuestions <= gate::kQuestionCount, "three different questions need three to ask");

// Compared slot by slot: questions 1, 2, 3 need letters 3, 5, 1 in that order, and one mismatch
// fails the set.
bool answersRight(const int (&questions)[GateGuard::kQuestions], const int (&answers)[GateGuard::kQuestions]) {
  for (int i = 0; i < GateGuard::kQuestions; ++i) {
    const int expected = gate::expectedLetter(questions[i]);
    // An unknown question expects no letter at all, so it can never be answered right.
    if (expected == 0 || answers[i] != expected) {
      return false;
    }
  }
  return true;
}

void refuse(const char* method, const char* why) {
  // A null name is replaced because appending a null pointer to a std::string is undefined.
  engine::log::error(std::string("outside call ") + (method != nullptr ? method : "(unnamed)") + " refused: " + why);
}
} // namespace

void GateGuard::seedQuestions(std::uint32_t seed) {
  questionRandom.setSeed(seed);
}

void GateGuard::drawQuestions(int (&questions)[kQuestions]) {
  // The first three of the question numbers shuffled (a partial Fisher-Yates shuffle).
  int numbers[gate::kQuestionCount] = {};
  for (int i = 0; i < gate::kQuestionCount; ++i) {
    numbers[i] = i + 1;
  }
  for (int i = 0; i < kQuestions; ++i) {
    // Picks from slot i onwards, so numbers already drawn cannot return: at i = 1 the remainder is
    // 0 to 3 and pick is 1 to 4.
    const int pick = i + questionRandom.next() % (gate::kQuestionCount - i);
    std::swap(numbers[i], numbers[pick]);
    questions[i] = numbers[i];
  }
}

bool GateGuard::open(Pass pass, const int (&questions)[kQuestions], const int (&answers)[kQuestions]) {
  // A wrong answer also drops a pass held from before.
  current = pass != Pass::None && answersRight(questions, answers) ? pass : Pass::None;
  return current != Pass::None;
}

void GateGuard::close() {
  current = Pass::None;
}

GateGuard::Pass GateGuard::pass() {
  return current;
}

bool GateGuard::allow(const char* method) {
  const bool otherApp = method != nullptr && std::strcmp(method, "openOtherApps") == 0;
  if (current == Pass::None) {
    refuse(method, "the parental gate was not answered");
    return false;
  }
  if (otherApp) {
    if (current != Pass::OtherApp) {
      refuse(method, "the parental gate was opened for the parents' settings");
      return false;
    }
    // One app per right answer: the list comes back locked.
    current = Pass::None;
    return true;
  }
  if (current != Pass::Settings) {
    refuse(method, "the parental gate was opened for another app");
    return false;
  }
  return true;
}
