// The lock of the parental gate: which answer picture each question picture asks for.
// The gate scene checks answers against this table and the asset generator writes on each
// question picture the name of the answer picture it asks for, so the two can never disagree.
// A question shows a written word and nothing of its answer's shape or colour: only someone
// who reads can tell which picture it means.
#pragma once

namespace gate {

inline constexpr int kLetterCount = 5;
inline constexpr int kQuestionCount = 5;

// Answer picture of each letter, A first.
inline constexpr const char* kAnswerPicture[kLetterCount] = {
    "gfx/ItemHat.png",      // A
    "gfx/Pesawat1.png",     // B
    "gfx/Area2Benda11.png", // C
    "gfx/Area1Benda9.png",  // D
    "gfx/ItemWatch.png",    // E
};

// What each letter's answer picture shows, written as the question writes it.
inline constexpr const char* kAnswerName[kLetterCount] = {
    "HAT",         // A
    "PLANE",       // B
    "TEDDY BEAR",  // C
    "UMBRELLA",    // D
    "WRIST WATCH", // E
};

// Expected letter (A = 1 ... E = 5) of question number 1 ... 5 ("gfx/Quest%d.png").
inline constexpr int kExpectedLetter[kQuestionCount] = {3, 5, 1, 4, 2};

// Each letter is asked for by exactly one question, so every answer picture has its question.
constexpr bool everyLetterAskedOnce() {
  for (int letter = 1; letter <= kLetterCount; ++letter) {
    int askedBy = 0;
    for (int expected : kExpectedLetter) {
      askedBy += expected == letter ? 1 : 0;
    }
    if (askedBy != 1) {
      return false;
    }
  }
  return true;
}
static_assert(everyLetterAskedOnce());

constexpr int expectedLetter(int questionNumber) {
  return questionNumber >= 1 && questionNumber <= kQuestionCount ? kExpectedLetter[questionNumber - 1] : 0;
}

constexpr const char* answerPictureOfQuestion(int questionNumber) {
  const int letter = expectedLetter(questionNumber);
  return letter == 0 ? nullptr : kAnswerPicture[letter - 1];
}

constexpr const char* answerNameOfQuestion(int questionNumber) {
  const int letter = expectedLetter(questionNumber);
  return letter == 0 ? nullptr : kAnswerName[letter - 1];
}

} // namespace gate
