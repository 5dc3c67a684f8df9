// The parental gate: three picture questions and five lettered answers. A grown-up taps one letter
// per question, in order; Open becomes active only while all three are right. Reached from the main
// menu (Open leads to the parents' settings) or pushed over the more-apps list (Open asks the
// platform to open the chosen app and the gate pops back to the list).
#pragma once

#include "core/GateGuard.h"
#include "core/SceneBase.h"

class ScenePersetujuan : public SceneOf<ScenePersetujuan> {
public:
  static constexpr const char* kClassName = "ScenePersetujuan";

  static constexpr int kToClose = 0;
  static constexpr int kToSettings = 1;
  static constexpr int kQuestions = GateGuard::kQuestions;
  static constexpr int kLetters = 5;

  bool init() override;
  void playOpening() override;
  void afterClosing() override;
  void keyBackClicked() override;

  virtual void ButtonCloseCallback(engine::Node* sender);
  virtual void ButtonUndoCallback(engine::Node* sender);
  virtual void ButtonOpenCallback(engine::Node* sender);
  virtual void ButtonChooseACallback(engine::Node* sender);
  virtual void ButtonChooseBCallback(engine::Node* sender);
  virtual void ButtonChooseCCallback(engine::Node* sender);
  virtual void ButtonChooseDCallback(engine::Node* sender);
  virtual void ButtonChooseECallback(engine::Node* sender);

  // Shows Undo and enables the letters by the number of answers; enables Open exactly while the
  // three answers are right.
  void cek();

  // Question i (0 to 2) as its picture number, 1 to 5.
  [[nodiscard]] int questionNumber(int i) const { return i >= 0 && i < kQuestions ? questions[i] : 0; }
  // The letter (A = 1 ... E = 5) entered for question i, -1 while empty.
  [[nodiscard]] int enteredAnswer(int i) const { return i >= 0 && i < kQuestions ? answers[i] : -1; }
  [[nodiscard]] int answerCount() const { return count; }
  [[nodiscard]] bool answersRight() const;

  // Close: the menu (when there is no scene below to go back to); Open: the parents' settings.
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

private:
  void chooseLetter(int letter);
  // Whether Close can leave: back to the scene below, or to the menu.
  [[nodiscard]] bool returnsBelow() const;
  [[nodiscard]] bool canClose() const;

  int questions[kQuestions] = {};
  int answers[kQuestions] = {-1, -1, -1};
  int count = 0;
  int lastLetter = -1;

  engine::Sprite* panel = nullptr;
  engine::Sprite* consentText = nullptr;
  engine::Sprite* questionPanels[kQuestions] = {};
  engine::Sprite* answerPictures[kQuestions] = {};
  engine::Sprite* questionPictures[kQuestions] = {};
  engine::ImageButton* buttonClose = nullptr;
  engine::ImageButton* buttonUndo = nullptr;
  engine::ImageButton* buttonOpen = nullptr;
  engine::ImageButton* buttonLetters[kLetters] = {};
};
