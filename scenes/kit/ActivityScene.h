// The base of every activity and side game that shows passengers or ends in the result panel. It
// gives a scene the operations those share, under the names scenes use, so that a scene file holds
// only its own game:
//
//   class SceneBermainX : public SceneOf<SceneBermainX, kit::ActivityScene> {
//   public:
//     static constexpr const char* kClassName = "SceneBermainX";
//     SceneBermainX();             // in the .cpp: SceneOf(kPassengers, kPanel), the scene's rows
//     bool init() override;        // layout: ... addResultPictures(); ... addResultOverlay();
//                                  //         addButtonMenu();
//     void playOpening() override; // ... popBackMapButton(); ...
//     void animIdle() override;    // which passenger is "current" is the scene's rule
//   protected:
//     void haltForResult() override; // what result() stops first, beyond the effects
//   };
//
// The scene's rows, a kit::PassengerVariant (Passengers.h) and a kit::PanelStyle (PanelStyle.h),
// are constants in the scene's own .cpp file.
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
//   ButtonContinuCallback      selector 1: the station's way on along the trip (core/Trip.h); a
//                              scene that is no station of it, the style's continueScene
//   keyBackClicked()           Back-to-map, or Continue once the panel shows (per style)
//   routes()                   0 and 1 as above; a scene with more extends this one's table
//   haltForResult(), resultPraise(), playResultSounds()  the hooks result() calls
//   resultPanel()              the kit::ResultPanel: its nodes for tests and for scenes that move
//                              more onto the panel
//
// Leaving buttons ignore presses once the scene is closing (SceneBase::leaveWith), so a second tap
// of Continue or Back-to-map during the fade does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "engine/engine.h"
#include "scenes/kit/Passengers.h"

namespace kit {

class ResultPanel;
struct PanelStyle;

class ActivityScene : public SceneBase {
public:
  ~ActivityScene() override;

  // --- passengers ----------------------------------------------------------------------------
  engine::SpriteFrame* getSpriteFrameChara(int index) { return chara.spriteFrame(index); }
  engine::Animate* getAnimasiCharaIdle(int index) { return chara.idle(index); }
  engine::Animate* getAnimasiCharaSenang(int index) { return chara.happy(index); }
  engine::Animate* getAnimasiCharaMarah(int index) { return chara.angry(index); }

  virtual void generateChara();
  virtual void animIdle() {}

  // --- result panel --------------------------------------------------------------------------
  virtual void result();

  virtual void ButtonBackMapCallback(engine::Node* sender);
  virtual void ButtonContinuCallback(engine::Node* sender);

  void keyBackClicked() override;

  // 0: the map with the main theme; 1: the way on along the trip (for a scene off the trip, the
  // panel style's continue scene and music).
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

  [[nodiscard]] const ResultPanel& resultPanel() const { return *panel_; }

protected:
  ActivityScene(const char* className, PassengerVariant variant, const PanelStyle& style);

  void dealCharacters(int count);

  void addResultPictures();
  void addResultOverlay();
  engine::Menu* addButtonMenu(const std::vector<engine::MenuItem*>& before = {},
                              const std::vector<engine::MenuItem*>& after = {});
  void popBackMapButton();

  // What result() stops of the game before the panel drops in (after the effects when the style
  // says so).
  virtual void haltForResult() {}
  virtual std::string resultPraise();
  virtual void playResultSounds();

  [[nodiscard]] ResultPanel& panel() { return *panel_; }

  Passengers chara;
  engine::Sprite* passengers[kCharacterCount]{};
  int charaArray[kCharacterCount]{};

private:
  std::unique_ptr<ResultPanel> panel_;
};

} // namespace kit
