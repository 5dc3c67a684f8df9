/*
 * Asks drawn picture questions and lets the player through only when each is answered with the
 * right letter. init() draws the questions and lays out the scene, and playOpening() animates it
 * in. Letter buttons and Undo fill and empty the answer slots like a stack, with `count` as its
 * height, and cek() then brings the buttons in line. Open and Close store the exit in `selector`
 * before playClosing(), and afterClosing() reads it to pop or change the scene.
 */
#include "scenes/parents/ScenePersetujuan.h"

#include <string>

#include "core/CustomVar.h"
#include "core/GateQuestions.h"
#include "core/MoreAppsVar.h"
#include "scenes/kit/Animations.h"

REGISTER_SCENE(ScenePersetujuan);

namespace {
using engine::EaseBackOut;
using engine::MoveBy;
using engine::Vec2;

// chooseLetter() checks a letter against kLetters and then indexes the gate's picture table with
// it, so the two counts must agree.
static_assert(ScenePersetujuan::kLetters == gate::kLetterCount);

constexpr float kDropHeight = 500;
constexpr Vec2 kQuestionPanelAt[3] = {{285, 402}, {512, 402}, {740, 402}};
constexpr Vec2 kAnswerPictureAt[3] = {{285, 397}, {512, 397}, {744, 397}};
constexpr Vec2 kQuestionPictureAt[3] = {{285, 547}, {512, 547}, {742, 547}};
constexpr float kLetterX[5] = {231, 369, 512, 654, 795};
constexpr float kLetterY = 245;

std::string questionPicture(int number) {
  return "gfx/Quest" + std::to_string(number) + ".png";
}

} // namespace

bool ScenePersetujuan::init() {
  count = 0;
  lastLetter = -1;
  // -1 marks an empty slot; chosen letters are stored as 1 to 5.
  for (int& a : answers) {
    a = -1;
  }
  // Drawn before the layout, because the question pictures below are named after these numbers.
  GateGuard::drawQuestions(questions);

  addSprite("gfx/BG.png", {512, 384}, 0);
  panel = addSprite("gfx/PanelForParents.png", {512, 384}, 0);
  consentText = addSprite("gfx/TeksPersetujuan.png", {510, 646}, 0);
  for (int i = 0; i < kQuestions; ++i) {
    questionPanels[i] = addSprite("gfx/PanelSoal.png", kQuestionPanelAt[i], 0);
  }
  // Empty sprites until chooseLetter() gives them a picture. They share z 0 with the question
  // panels, so they must be added after them to be drawn on top.
  for (int i = 0; i < kQuestions; ++i) {
    answerPictures[i] = engine::Sprite::create();
    answerPictures[i]->setPosition(kAnswerPictureAt[i]);
    addChild(answerPictures[i], 0);
  }
  for (int i = 0; i < kQuestions; ++i) {
    questionPictures[i] = addSprite(questionPicture(questions[i]), kQuestionPictureAt[i], 0);
    questionPictures[i]->setScale(0);
  }

  buttonClose =
      makeButton("gfx/ButtonClose1.png", "gfx/ButtonClose2.png", {872, 670}, &ScenePersetujuan::ButtonCloseCallback);
  buttonUndo =
      makeButton("gfx/ButtonUndo1.png", "gfx/ButtonUndo2.png", {872, 403}, &ScenePersetujuan::ButtonUndoCallback);
  buttonUndo->setVisible(false);
  buttonOpen = makeButton("gfx/ButtonOpen2.png", "gfx/ButtonOpen3.png", {510, 137},
                          &ScenePersetujuan::ButtonOpenCallback, "gfx/ButtonOpen1.png");
  buttonOpen->setEnabled(false);
  // Entry i must be the callback that chooses letter i + 1, since the loop below pairs it with the
  // picture of 'A' + i: entry 2 goes with "gfx/ButtonChooseC1.png" and chooses 3.
  void (ScenePersetujuan::*const letterCallbacks[kLetters])(engine::Node*) = {
      &ScenePersetujuan::ButtonChooseACallback, &ScenePersetujuan::ButtonChooseBCallback,
      &ScenePersetujuan::ButtonChooseCCallback, &ScenePersetujuan::ButtonChooseDCallback,
      &ScenePersetujuan::ButtonChooseECallback};
  std::vector<engine::MenuItem*> items{buttonClose, buttonUndo, buttonOpen};
  for (int i = 0; i < kLetters; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    buttonLetters[i] = makeButton("gfx/ButtonChoose" + letter + "1.png", "gfx/ButtonChoose" + letter + "2.png",
                                  {kLetterX[i], kLetterY}, letterCallbacks[i]);
    items.push_back(buttonLetters[i]);
  }
  addMenu(items, 1);
  return true;
}

void ScenePersetujuan::playOpening() {
  GlobalVar::playMainTheme();
  freeze = true;

  buttonClose->setScale(0);
  buttonClose->runAction(kit::popIn(0.2f));

  std::vector<engine::Node*> dropping{panel, consentText};
  for (engine::Sprite* p : questionPanels) {
    dropping.push_back(p);
  }
  // init() placed these nodes where they come to rest, so each is lifted by kDropHeight and moved
  // down by the same amount: the panel goes from y 384 to 884 and back.
  for (engine::Node* n : dropping) {
    n->setPositionY(n->positionY() + kDropHeight);
    n->runAction(EaseBackOut::create(MoveBy::create(0.5f, {0, -kDropHeight})));
  }

  for (int i = 0; i < kLetters; ++i) {
    buttonLetters[i]->setScale(0);
    // popIn gets 0.5 for A, rising by 0.1 to 0.9 for E.
    buttonLetters[i]->runAction(kit::popIn(0.5f + 0.1f * static_cast<float>(i)));
  }
  for (int i = 0; i < kQuestions; ++i) {
    // Already at scale 0 since init(), unlike the buttons, which are shrunk here.
    questionPictures[i]->runAction(kit::popIn(1.2f + 0.2f * static_cast<float>(i)));
  }
  buttonOpen->setScale(0);
  buttonOpen->runAction(kit::popIn(1.6f));

  afterOpening();
}

// Compares slot by slot, so the right letters in another order fail. Both sides count letters from
// 1.
bool ScenePersetujuan::answersRight() const {
  if (count != kQuestions) {
    return false;
  }
  for (int i = 0; i < kQuestions; ++i) {
    if (answers[i] != gate::expectedLetter(questions[i])) {
      return false;
    }
  }
  return true;
}

void ScenePersetujuan::cek() {
  buttonUndo->setVisible(count > 0);
  // Skipping count 0 leaves no letter disabled: answers are undone one at a time, and the step
  // down from a full row already enabled them again.
  if (count > 0) {
    const bool roomLeft = count < kQuestions;
    for (engine::ImageButton* b : buttonLetters) {
      b->setEnabled(roomLeft);
    }
  }
  buttonOpen->setEnabled(answersRight());
}

void ScenePersetujuan::chooseLetter(int letter) {
  // At three answers the letters are disabled; a fourth answer would have no slot to go to.
  if (count >= kQuestions || letter < 1 || letter > kLetters) {
    return;
  }
  GlobalVar::playEffect("sfx/touch");
  // With one answer given, letter 3 goes into slot 1, `count` becomes 2 and the picture is entry 2
  // of the table.
  const int slot = count;
  count += 1;
  lastLetter = letter - 1;
  answers[slot] = letter;
  // Undo hides the slot's sprite, so it has to be shown again when the slot is refilled.
  answerPictures[slot]->setVisible(true);
  answerPictures[slot]->initWithFile(gate::kAnswerPicture[lastLetter]);
  cek();
}

void ScenePersetujuan::ButtonChooseACallback(engine::Node*) {
  chooseLetter(1);
}
void ScenePersetujuan::ButtonChooseBCallback(engine::Node*) {
  chooseLetter(2);
}
void ScenePersetujuan::ButtonChooseCCallback(engine::Node*) {
  chooseLetter(3);
}
void ScenePersetujuan::ButtonChooseDCallback(engine::Node*) {
  chooseLetter(4);
}
void ScenePersetujuan::ButtonChooseECallback(engine::Node*) {
  chooseLetter(5);
}

void ScenePersetujuan::ButtonUndoCallback(engine::Node*) {
  if (freeze || count <= 0) {
    return;
  }
  GlobalVar::playEffect("sfx/touch");
  // Lowered first, so that `count` is the index of the last filled slot: from 3 it becomes 2 and
  // slot 2 is emptied.
  count -= 1;
  answerPictures[count]->setVisible(false);
  answers[count] = -1;
  if (count == 0) {
    buttonUndo->setVisible(false);
  }
  cek();
}

void ScenePersetujuan::ButtonOpenCallback(engine::Node*) {
  // Open is enabled only while the answers are right; this is where the way out opens, so the
  // answers are checked again rather than trusting the button's state.
  if (closing || !answersRight()) {
    return;
  }
  // -1 means the gate stands before the settings; other values are looked up as an index into the
  // apps table.
  const int app = CustomVar::selectedApp;
  if (app != -1) {
    if (app >= 0 && app < MoreAppsVar::totalMoreApps) {
      if (GateGuard::open(GateGuard::Pass::OtherApp, questions, answers)) {
        GlobalVar::jniOpenOtherApps(MoreAppsVar::androidPackage[app]);
      }
    } else {
      engine::log::error("parental gate: there is no app " + std::to_string(app) + " to open");
    }
    // Set whether or not an app was opened, so this branch always closes the gate. With fromMenu
    // cleared, returnsBelow() depends on the stack depth alone.
    selector = kToClose;
    CustomVar::fromMenu = false;
  } else {
    // Asked before GateGuard::open(), so no settings pass is requested when that exit cannot be
    // taken; the press then only clicks and the gate stays.
    if (!canLeaveWith(kToSettings)) {
      GlobalVar::playEffect("sfx/touch");
      return;
    }
    GateGuard::open(GateGuard::Pass::Settings, questions, answers);
    selector = kToSettings;
  }
  playClosing();
  GlobalVar::playEffect("sfx/touch");
}

// A pop needs both: the gate was not entered from the menu, and another scene lies under it on the
// stack.
bool ScenePersetujuan::returnsBelow() const {
  return !CustomVar::fromMenu && engine::director().stackDepth() > 1;
}

bool ScenePersetujuan::canClose() const {
  return returnsBelow() || canLeaveWith(kToClose);
}

void ScenePersetujuan::ButtonCloseCallback(engine::Node*) {
  if (closing) {
    return;
  }
  if (!canClose()) {
    GlobalVar::playEffect("sfx/touch");
    return;
  }
  selector = kToClose;
  playClosing();
  GlobalVar::playEffect("sfx/touch");
}

void ScenePersetujuan::keyBackClicked() {
  // Shares the button's path, so the back key obeys the same `closing` and canClose() checks.
  ButtonCloseCallback(buttonClose);
}

void ScenePersetujuan::afterClosing() {
  stopScene();
  // Pushed over the more-apps list: back to it at once. Entered any other way there is nothing
  // below to pop to, so the gate goes to the menu instead of leaving a frozen screen.
  if (selector == kToClose && returnsBelow()) {
    engine::director().popScene();
    return;
  }
  goTo(route(selector));
}

std::vector<SceneRoute> ScenePersetujuan::routes() const {
  // Indexed by the exit constants, so kToSettings must stay the largest of them. The kToClose
  // entry serves only when afterClosing() does not pop.
  std::vector<SceneRoute> all(kToSettings + 1);
  all[kToClose] = {"SceneMenu"};
  all[kToSettings] = {"SceneSetting"};
  return all;
}
