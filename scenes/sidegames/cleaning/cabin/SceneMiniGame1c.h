// The cabin cleaning game, third of the three cleaning games: the passenger cabin of a plane with
// two pairs of seats and two overhead lockers. The bin and the basket slide in and the child sorts
// ten things (five pieces of trash, drawn from seven, into the bin; five lost items into the
// basket); then buckles the four seat belts, vacuums fourteen stains off the seats, raises the four
// seat backs, lowers the eight armrests and closes the two lockers. Then the result panel; Continue
// leads on to lost and found.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "scenes/sidegames/cleaning/CleaningScene.h"

class SceneMiniGame1c : public SceneOf<SceneMiniGame1c, cleaning::CleaningScene> {
public:
  static constexpr const char* kClassName = "SceneMiniGame1c";

  enum Step { kCreated = -1, kSorting = 1, kBelts = 2, kVacuuming = 3, kSeatBacks = 4, kArmrests = 5, kLockers = 6 };

  static constexpr int kItemCount = 10;
  static constexpr int kTrashCount = 5;
  // The trash pictures are drawn from this many.
  static constexpr int kTrashPictures = 7;
  static constexpr int kStainCount = 14;

  static constexpr engine::Vec2 kVacuumPosition{394, 244};
  static constexpr engine::Vec2 kHintStart{590, 161};
  // The vacuum's pulse while it is held runs under this action tag.
  static constexpr int kPulseTag = 7;

  SceneMiniGame1c();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // STATE1 to STATE6 begin the steps, one each:
  // 1: sorting the trash and the lost items.
  void STATE1();
  // 2: closing the seat belts.
  void STATE2();
  // 3: vacuuming the floor.
  void STATE3();
  // 4: the seat backs.
  void STATE4();
  // 5: the armrests.
  void STATE5();
  // 6: the lockers.
  void STATE6();
  // The hint hand shows the step's gesture.
  void petunjuk();
  // Five different trash pictures out of seven.
  void randomGambar();
  void CekTag() override;
  // One rub on the stain of the selected index.
  void ProsesHilang();
  // "sfx/star" and a sparkle burst over every stain.
  void panggilPartikel();

  [[nodiscard]] int step() const { return currentStep; }

protected:
  void stopSceneSounds() override;

private:
  // The tapping steps, in order: belts, seat backs, armrests, lockers.
  [[nodiscard]] cleaning::TapStep* tapStepNow();

  engine::Sprite* background = nullptr;
  engine::Sprite* rightLocker = nullptr;
  engine::Sprite* leftLocker = nullptr;
  std::vector<engine::Sprite*> armrests;
  std::vector<engine::Sprite*> seatBacks;
  std::vector<engine::Sprite*> cushions;
  std::vector<engine::Sprite*> stains;
  std::vector<engine::Sprite*> belts;

  cleaning::Tool vacuum{"sfx/vacum", cleaning::WorkingArea::WholeBox, std::nullopt};
  cleaning::TapStep beltStep;
  cleaning::TapStep seatBackStep;
  cleaning::TapStep armrestStep;
  cleaning::TapStep lockerStep;

  int currentStep = kCreated;
};
