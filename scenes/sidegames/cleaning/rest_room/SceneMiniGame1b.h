// The rest-room cleaning game, second of the three cleaning games. Three pieces of trash and then
// the empty tissue roll go into the bin; then a panel of five tools slides in, and the child does
// the five jobs in any order: cleaning liquid poured on the six crusts in the toilet, the brush
// scrubbing each blob of liquid away with its crust (only once all six have liquid), the mop on four
// wet patches, the cloth on five wall stains, and a new tissue roll put on. The panel comes back
// after each job with the jobs done greyed out; after the fifth the result panel. The flush lever
// can be pulled at any time. Continue leads on to the cabin.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "scenes/kit/Drag.h"
#include "scenes/sidegames/cleaning/CleaningScene.h"

class SceneMiniGame1b : public SceneOf<SceneMiniGame1b, cleaning::CleaningScene> {
public:
  static constexpr const char* kClassName = "SceneMiniGame1b";

  enum Phase { kCreated = -1, kTrash = 1, kEmptyRoll = 2, kLiquid = 3, kBrushing = 4, kMopping = 5, kWiping = 6 };
  enum SparkleGroup { kNoSparkles = -1, kCrustSparkles = 1, kStainSparkles = 2, kWetPatchSparkles = 3 };

  static constexpr int kTrashCount = 3;
  static constexpr int kCrustCount = 6;
  static constexpr int kWetPatchCount = 4;
  static constexpr int kStainCount = 5;

  static constexpr engine::Vec2 kToolPanelOut{-132, 385};
  // The tool panel slides this far in and out.
  static constexpr engine::Vec2 kToolPanelSlide{200, 0};
  static constexpr engine::Vec2 kFlushPosition{613, 481};
  static constexpr engine::Vec2 kBinPosition{930, 133};
  static constexpr engine::Vec2 kHintStart{258, 6};
  static constexpr engine::Vec2 kBrushPosition{781, 274};
  static constexpr engine::Vec2 kMopPosition{389, 204};
  static constexpr engine::Vec2 kClothPosition{240, 491};
  static constexpr engine::Vec2 kBottlePosition{408, 313};
  static constexpr engine::Vec2 kEmptyRollPosition{562, 435};
  static constexpr engine::Vec2 kLiquidButtonPosition{74, 581};
  static constexpr engine::Vec2 kBrushButtonPosition{74, 483};
  static constexpr engine::Vec2 kClothButtonPosition{74, 384};
  static constexpr engine::Vec2 kTissueButtonPosition{74, 285};
  static constexpr engine::Vec2 kMopButtonPosition{74, 192};

  // The jobs still to do.
  struct Jobs {
    bool liquid = true;
    bool brush = true;
    bool cloth = true;
    bool tissue = true;
    bool mop = true;
    [[nodiscard]] bool any() const { return liquid || brush || cloth || tissue || mop; }
  };

  SceneMiniGame1b();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  virtual void ButtonLapCallback(engine::Node* sender);
  virtual void ButtonPelCallback(engine::Node* sender);
  virtual void ButtonSikatCallback(engine::Node* sender);
  virtual void ButtonTissueCallback(engine::Node* sender);
  virtual void ButtonWipolCallback(engine::Node* sender);

  // The phases: trash, empty roll, liquid, brush, mop, cloth.
  void STATE1();
  void STATE2();
  void STATE3();
  void STATE4();
  void STATE5();
  void STATE6();

  // The tool panel slides in with its buttons, or out.
  void animPilihanButtonMuncul();
  void animPilihanButtonKeluar();
  // The buttons of the jobs still to do take touches (the brush only once it is allowed), or none.
  void buttonDisetEnabledTrue();
  void buttonDisetEnabledFalse();

  void CekTag() override;
  // One rub on the blob of the selected index and its crust, on that wet patch, on that stain.
  void ProsesHilang();
  void ProsesHilangBasah();
  void ProsesHilangNoda();
  // "sfx/star" and the sparkles of the sparkle group; a second later result().
  void panggilPartikel();
  // The hint hand blinks on the liquid button: the brush needs the liquid first.
  void petunjuk();
  // The new roll goes under everything of its z.
  void gantiZOrderTissue();
  // The panel comes back while a job is left; after the last one the result panel.
  void result() override;

  [[nodiscard]] int phase() const { return fase; }
  [[nodiscard]] const Jobs& jobsLeft() const { return jobs; }
  [[nodiscard]] bool isBrushAllowed() const { return brushAllowed; }
  [[nodiscard]] int sparkleGroupNow() const { return sparkleGroup; }

protected:
  void stopSceneSounds() override;

private:
  // What a rubbing phase works with: its tool, its spots (and what goes with each, rubbed with it),
  // the opacity a rub takes, its job and its sparkles, where the hint hand rubs, and one rub.
  struct Rubbing {
    cleaning::Tool* tool = nullptr;
    const std::vector<engine::Sprite*>* spots = nullptr;
    const std::vector<engine::Sprite*>* partners = nullptr;
    int step = 0;
    bool* job = nullptr;
    int sparkles = kNoSparkles;
    engine::Vec2 hintTarget;
    void (SceneMiniGame1b::*rub)() = nullptr;
  };
  [[nodiscard]] const Rubbing* phaseRubbing() const;
  void enterRubbing(int which);
  // A job's tool was chosen: the panel goes, the tool fades in, and a second later its phase.
  void chooseTool(engine::Sprite* tool, void (SceneMiniGame1b::*state)());
  void rollThrown();
  void pour(int crust);
  // One rub on the phase's selected spot; the last clean spot ends its job.
  void rubSelected(const Rubbing& r);
  void pullFlush(engine::Vec2 at);
  [[nodiscard]] bool placeholderTapped(engine::Vec2 at) const;
  [[nodiscard]] std::vector<engine::ImageButton*> toolButtons() const;

  engine::Sprite* background = nullptr;
  engine::Sprite* toolPanel = nullptr;
  engine::Sprite* flushLever = nullptr;
  std::vector<engine::Sprite*> crusts;
  std::vector<engine::Sprite*> blobs;
  std::vector<engine::Sprite*> wetPatches;
  std::vector<engine::Sprite*> stains;
  engine::Sprite* newRoll = nullptr;
  engine::Sprite* emptyRoll = nullptr;
  engine::Sprite* bottle = nullptr;
  engine::Sprite* brushPlaceholder = nullptr;
  engine::ImageButton* tissueButton = nullptr;
  engine::ImageButton* liquidButton = nullptr;

  cleaning::Tool brush{"sfx/gosokSpon", cleaning::WorkingArea::LowerHalf, 5};
  cleaning::Tool mop{"sfx/gosokPel", cleaning::WorkingArea::MopEdge, 5};
  cleaning::Tool cloth{"sfx/gosokLap", cleaning::WorkingArea::WholeBox, 5};
  std::vector<Rubbing> rubbings;
  // The bottle pours at the first touch of a dry crust; dropped without pouring it flies back.
  kit::Drag bottleDrag{*this, {.zWhileDragged = 5, .pickUpSound = nullptr, .flyBackSeconds = 0.3f}};

  bool brushAllowed = false;
  Jobs jobs;
  bool poured = false;
  int fase = kCreated;
  int sparkleGroup = kNoSparkles;
  engine::Vec2 rollHolder;
};
