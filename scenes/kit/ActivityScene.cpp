/*
 * Deals shuffled characters to the passenger sprites and runs the end of a game. result() halts
 * the game, starts the main theme and the result sounds, and drops the panel; the buttons and the
 * back key leave by selector 0 or 1, which index the table from routes(). A scene adjusts this
 * through the hooks that result() calls and through its panel style, which decides on freezing, on
 * stopping effects and on what the back key does.
 */
#include "scenes/kit/ActivityScene.h"

#include "core/GlobalVar.h"
#include "core/Trip.h"
#include "scenes/kit/PanelStyle.h"
#include "scenes/kit/ResultPanel.h"

namespace kit {

ActivityScene::ActivityScene(const char* className, PassengerVariant variant, const PanelStyle& style)
    : SceneBase(className), chara(variant), panel_(std::make_unique<ResultPanel>(style)) {
  // -1 means no character dealt yet, since 0 is a real one.
  for (int& c : charaArray) {
    c = -1;
  }
}

// Defined here, where ResultPanel is a complete type, because the unique_ptr needs that to delete
// it.
ActivityScene::~ActivityScene() = default;

void ActivityScene::generateChara() {
  dealCharacters(4);
}

void ActivityScene::dealCharacters(int count) {
  for (int i = 0; i < kCharacterCount; ++i) {
    charaArray[i] = i;
  }
  // The whole set is shuffled even for a smaller count, so no two passengers get the same
  // character.
  shuffle(charaArray, kCharacterCount);
  for (int k = 0; k < count && k < kCharacterCount; ++k) {
    chara.putIntoIdle(passengers[k], charaArray[k]);
  }
}

void ActivityScene::result() {
  const PanelStyle& style = panel_->style();
  if (style.freezes) {
    freeze = true;
  }
  resultShown = true;
  // Effects are stopped before playResultSounds() runs, or the applause would be cut off with
  // them.
  if (style.haltStopsEffects) {
    engine::audio().stopAllEffects();
  }
  haltForResult();
  engine::audio().stopBackgroundMusic();
  GlobalVar::playMainTheme();
  playResultSounds();
  panel_->setPraise(resultPraise());
  panel_->drop();
  if (style.freezes) {
    runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), callback(&SceneBase::unfreeze)}));
  }
}

void ActivityScene::ButtonBackMapCallback(engine::Node* /*sender*/) {
  leaveWith(0);
}

void ActivityScene::ButtonContinuCallback(engine::Node* /*sender*/) {
  leaveWith(1);
}

void ActivityScene::keyBackClicked() {
  if (resultShown && panel_->style().backKeyContinues) {
    ButtonContinuCallback(panel_->continueButton());
  } else {
    ButtonBackMapCallback(panel_->backMapButton());
  }
}

std::vector<SceneRoute> ActivityScene::routes() const {
  const SceneRoute onward = trip::station(className()) != nullptr
                                ? trip::wayOn(className())
                                : SceneRoute{panel_->style().continueScene, panel_->style().continueMusic};
  return {{"SceneMap", MusicOnLeave::StopThenMain}, onward};
}

void ActivityScene::addResultPictures() {
  panel_->addPictures(this);
}

void ActivityScene::addResultOverlay() {
  panel_->addOverlay(this);
}

engine::Menu* ActivityScene::addButtonMenu(const std::vector<engine::MenuItem*>& before,
                                           const std::vector<engine::MenuItem*>& after) {
  return panel_->addMenu(
      this, [this](engine::Node* sender) { ButtonBackMapCallback(sender); },
      [this](engine::Node* sender) { ButtonContinuCallback(sender); }, before, after);
}

void ActivityScene::popBackMapButton() {
  panel_->popBackMapButton();
}

std::string ActivityScene::resultPraise() {
  return ResultPanel::randomPraise();
}

void ActivityScene::playResultSounds() {
  GlobalVar::playEffect("sfx/cringresult");
  GlobalVar::playEffect("sfx/applause");
}

} // namespace kit
