// The waiting-room cleaning game, first of the three cleaning games. Ten things lie about the room:
// five pieces of trash go into the trash bin, five lost items into the lost-and-found basket; a
// wrong drop flies back. Then the mop cleans four wet patches off the floor (only its bottom edge
// wipes) and the sponge scrubs fifteen stains off the seats. Each clean group sparkles; at the end
// the result panel. Continue leads on to the rest room.
#pragma once

#include <vector>

#include "scenes/sidegames/cleaning/CleaningScene.h"

class SceneMiniGame1a : public SceneOf<SceneMiniGame1a, cleaning::CleaningScene> {
public:
  static constexpr const char* kClassName = "SceneMiniGame1a";

  enum Phase { kCreated = -1, kSorting = 1, kMopping = 2, kScrubbing = 3 };
  enum SparkleGroup { kNoSparkles = -1, kWetPatchSparkles = 1, kStainSparkles = 2 };

  static constexpr int kItemCount = 10;
  static constexpr int kTrashCount = 5;
  static constexpr int kWetPatchCount = 4;
  static constexpr int kStainCount = 15;

  static constexpr engine::Vec2 kBinPosition{930, 133};
  static constexpr engine::Vec2 kBasketPosition{168, 62};
  static constexpr engine::Vec2 kBasketFrontPosition{173, 54};
  static constexpr engine::Vec2 kMopPosition{780, 233};
  static constexpr engine::Vec2 kSpongePosition{177, 239};
  static constexpr engine::Vec2 kMopPanelIn{956, 505};
  static constexpr engine::Vec2 kMopPanelOut{1156, 505};
  static constexpr engine::Vec2 kSpongePanelIn{69, 505};
  static constexpr engine::Vec2 kSpongePanelOut{-131, 505};
  static constexpr engine::Vec2 kMopButtonPosition{952, 514};
  static constexpr engine::Vec2 kSpongeButtonPosition{73, 506};
  static constexpr engine::Vec2 kHintStart{558, 47};

  SceneMiniGame1a();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  virtual void ButtonSpongeCallback(engine::Node* sender);
  virtual void ButtonPelCallback(engine::Node* sender);

  // The phases: sorting, mopping, scrubbing.
  void STATE1();
  void STATE2();
  void STATE3();
  // The pressed tool's button shrinks away and its panel slides out.
  void AnimSudahPencetButton();
  // The hint hand shows how to use the tool of the phase.
  void petunjuk();
  void CekTag() override;
  // One rub on the spot of the selected index.
  void ProsesHilang();
  // "sfx/star" and a sparkle burst over every spot of the sparkle group.
  void panggilPartikel();

  [[nodiscard]] int phase() const { return fase; }
  [[nodiscard]] int sparkleGroupNow() const { return sparkleGroup; }
  [[nodiscard]] const cleaning::Tool& mopTool() const { return mop; }
  [[nodiscard]] const cleaning::Tool& spongeTool() const { return sponge; }

protected:
  void haltForResult() override;
  void stopSceneSounds() override;

private:
  [[nodiscard]] cleaning::Tool* phaseTool();
  [[nodiscard]] const std::vector<engine::Sprite*>& phaseSpots() const;
  void enterToolPhase(int which);
  void toolButtonPressed(int which);

  engine::Sprite* background = nullptr;
  std::vector<engine::Sprite*> wetPatches;
  engine::Sprite* seats = nullptr;
  std::vector<engine::Sprite*> stains;

  cleaning::Tool mop{"sfx/gosokPel", cleaning::WorkingArea::MopEdge};
  cleaning::Tool sponge{"sfx/gosokSpon"};

  int fase = kCreated;
  int sparkleGroup = kNoSparkles;
};
