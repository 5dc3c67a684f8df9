// The base of every activity and side game that shows passengers or ends in the result panel. It
// gives a scene the operations those share, under the names scenes use, so that a scene file holds
// only its own game:
//
//   class SceneBermainX : public kit::ActivityScene<SceneBermainX> {
//   public:
//     static constexpr const char* kClassName = "SceneBermainX";
//     SceneBermainX() : ActivityScene(kit::variants::kSceneBermainX, kit::panels::kSceneBermainX) {}
//     bool init() override;        // layout: ... addResultPictures(); ... addResultOverlay();
//                                  //         addButtonMenu(); enableInput(); playOpening();
//     void playOpening() override; // ... popBackMapButton(); ...
//     void animIdle() override;    // which passenger is "current" is the scene's rule
//   protected:
//     void haltForResult() override; // what result() stops first, beyond the effects
//   };
//
// Passengers (Passengers.h):
//   getSpriteFrameChara(i)     sheet frame 1 of character i's idle sheet
//   getAnimasiCharaIdle(i)     one pass of the scene's idle strip (wrap it in RepeatForever)
//   getAnimasiCharaSenang(i)   one pass of the happy strip
//   getAnimasiCharaMarah(i)    one pass of the scene's angry strip
//   generateChara()            charaArray := 0-5 shuffled; passengers[k] (k = 0-3) into idle as
//                              charaArray[k]. Virtual: a scene that does more calls this first.
//   dealCharacters(n)          the same for the first n passenger sprites (the luggage scanner: 6)
//   animIdle()                 the scene's current passenger back into idle (scene's rule)
//   chara                      the kit::Passengers of the scene's variant: putIntoIdle, cheer,
//                              sulk, sulkThenIdle
//   passengers[6], charaArray[6]  the scene's passenger sprites (it fills them during layout) and
//                              the character each shows
//
// Result panel (ResultPanel.h):
//   addResultPictures(), addResultOverlay(), addButtonMenu(before, after)  layout steps, each where
//                              the scene's order of addition puts it; the menu holds the scene's
//                              extra buttons `before`, Back-to-map, Continue, then `after`
//   popBackMapButton()         the Back-to-map button's pop in playOpening
//   result()                   freeze (activities), result-shown flag, halt, main theme,
//                              "sfx/cringresult" + "sfx/applause", a random praise, the drop; the
//                              scene thaws 1 s later (activities)
//   ButtonBackMapCallback      selector 0: "SceneMap" with the main theme
//   ButtonContinuCallback      selector 1: the style's continueScene
//   keyBackClicked()           Back-to-map, or Continue once the panel shows (per style)
//   route(selector)            0 and 1 as above; override to add more (call this one for 0 and 1)
//   haltForResult(), resultPraise(), playResultSounds()  the hooks result() calls
//   panel                      the kit::ResultPanel: its nodes for tests and for scenes that move
//                              more onto the panel
//
// Leaving buttons ignore presses once the scene is closing (SceneBase::leaveWith), so a second tap
// of Continue or Back-to-map during the fade does nothing.
#pragma once

#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "core/SceneBase.h"
#include "engine/engine.h"
#include "scenes/kit/Passengers.h"
#include "scenes/kit/ResultPanel.h"

namespace kit {

template <class T> class ActivityScene : public SceneOf<T> {
public:
  // --- passengers ----------------------------------------------------------------------------
  engine::SpriteFrame* getSpriteFrameChara(int index) { return chara.spriteFrame(index); }
  engine::Animate* getAnimasiCharaIdle(int index) { return chara.idle(index); }
  engine::Animate* getAnimasiCharaSenang(int index) { return chara.happy(index); }
  engine::Animate* getAnimasiCharaMarah(int index) { return chara.angry(index); }

  virtual void generateChara() { dealCharacters(4); }
  virtual void animIdle() {}

  // --- result panel --------------------------------------------------------------------------
  virtual void result() {
    const PanelStyle& style = panel.style();
    if (style.freezes) {
      this->freeze = true;
    }
    this->resultShown = true;
    if (style.haltStopsEffects) {
      engine::audio().stopAllEffects();
    }
    haltForResult();
    engine::audio().stopBackgroundMusic();
    GlobalVar::playMainTheme();
    playResultSounds();
    panel.setPraise(resultPraise());
    panel.drop();
    if (style.freezes) {
      this->runAction(
          engine::Sequence::create({engine::DelayTime::create(1.0f), this->callback(&SceneBase::unfreeze)}));
    }
  }

  virtual void ButtonBackMapCallback(engine::Node* sender) { this->leaveWith(0); }
  virtual void ButtonContinuCallback(engine::Node* sender) { this->leaveWith(1); }

  void keyBackClicked() override {
    if (this->resultShown && panel.style().backKeyContinues) {
      ButtonContinuCallback(panel.continueButton());
    } else {
      ButtonBackMapCallback(panel.backMapButton());
    }
  }

protected:
  ActivityScene(PassengerVariant variant, const PanelStyle& style) : chara(variant), panel(style) {
    for (int& c : charaArray) {
      c = -1;
    }
  }

  void dealCharacters(int count) {
    for (int i = 0; i < kCharacterCount; ++i) {
      charaArray[i] = i;
    }
    this->shuffle(charaArray, kCharacterCount);
    for (int k = 0; k < count && k < kCharacterCount; ++k) {
      chara.putIntoIdle(passengers[k], charaArray[k]);
    }
  }

  void addResultPictures() { panel.addPictures(this); }
  void addResultOverlay() { panel.addOverlay(this); }
  engine::Menu* addButtonMenu(const std::vector<engine::MenuItem*>& before = {},
                              const std::vector<engine::MenuItem*>& after = {}) {
    return panel.addMenu(
        this, [this](engine::Node* sender) { ButtonBackMapCallback(sender); },
        [this](engine::Node* sender) { ButtonContinuCallback(sender); }, before, after);
  }
  void popBackMapButton() { panel.popBackMapButton(); }

  // What result() stops of the game before the panel drops in (after the effects when the style
  // says so).
  virtual void haltForResult() {}
  virtual std::string resultPraise() { return ResultPanel::randomPraise(); }
  virtual void playResultSounds() {
    GlobalVar::playEffect("sfx/cringresult");
    GlobalVar::playEffect("sfx/applause");
  }

  [[nodiscard]] SceneRoute route(int selectorValue) const override {
    switch (selectorValue) {
    case 0:
      return {"SceneMap", MusicOnLeave::StopThenMain};
    case 1:
      return {panel.style().continueScene, panel.style().continueMusic};
    default:
      return {};
    }
  }

  Passengers chara;
  ResultPanel panel;
  engine::Sprite* passengers[kCharacterCount]{};
  int charaArray[kCharacterCount];
};

} // namespace kit
