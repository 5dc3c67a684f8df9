// The in-flight meal, activity seven, inside the plane's cabin. Three phases: four passengers come
// in one after another, each showing in a speech balloon the number on their ticket, and the child
// drags each to the seat with that number; then the child taps the four seat belts shut; then four
// kinds of food lie on a tray, one passenger at a time shows the food they want and the child drags
// it to them, and they chew it. Every passenger wishes once in each round of four; after ten meals
// the result panel. Continue leads on to the arrival.
#pragma once

#include <vector>

#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/IdleHint.h"

class SceneBermain7 : public SceneOf<SceneBermain7, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneBermain7";

  static constexpr int kSeats = 4;
  static constexpr int kFoods = 4;
  static constexpr int kSeatNumbers = 9;
  static constexpr int kMeals = 10;
  static constexpr engine::Vec2 kWaitingSpot{50, 285};
  static constexpr engine::Vec2 kEntryPoint{376, 357};
  static constexpr engine::Vec2 kAislePoint{517, 285};
  // Where a seated passenger is placed (before its character's seat offset).
  static constexpr engine::Vec2 kSeatPoints[kSeats] = {{136, 297}, {321, 297}, {694, 297}, {894, 297}};
  static constexpr engine::Vec2 kSeatSpots[kSeats] = {{135, 248}, {324, 248}, {701, 248}, {889, 249}};
  static constexpr engine::Vec2 kBeltSpots[kSeats] = {{138, 212}, {324, 212}, {703, 213}, {890, 216}};
  static constexpr engine::Vec2 kFoodHomes[kFoods] = {{606, 82}, {797, 60}, {222, 80}, {421, 72}};
  // Foods wait this far below their place on the tray until the meal begins.
  static constexpr engine::Vec2 kBelowTray{0, -300};
  static constexpr engine::Vec2 kPointerSpot{384, 152};
  static constexpr const char* kFoodPictures[kFoods] = {"gfx/Cupcake.png", "gfx/Doughnut.png", "gfx/EsKrim.png",
                                                        "gfx/Permen.png"};
  static constexpr engine::Rect kOpenBelt{0, 0, 148, 31};
  static constexpr engine::Rect kClosedBelt{0, 31, 148, 31};
  // A passenger's tag once it has eaten in this round: it takes nothing more.
  static constexpr int kFed = 1;
  // Wished-for foods and the passengers wishing carry the food index plus this.
  static constexpr int kWishTag = 50;

  enum GameState { kCreated = 0, kSeating = 1, kBelts = 2, kMeal = 3 };

  // The seated and chewing sheets of one character: frame size, the offset from the seat point
  // where it sits, and the offset from its position where a food it takes is held.
  struct Seated {
    engine::Size frame;
    engine::Vec2 seatOffset;
    engine::Vec2 foodOffset;
  };
  static const Seated& seated(int index);

  SceneBermain7();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // --- passengers, standing and seated ---------------------------------------------------------
  engine::SpriteFrame* getSpriteFrameCharaIdle(int index) { return getSpriteFrameChara(index); }
  engine::SpriteFrame* getSpriteFrameCharaDuduk(int index);
  engine::SpriteFrame* getSpriteFrameCharaNgunyah(int index);
  // Seated idle strip, seated sheet: 1, 2, 3, 4, 3, 2 at 0.2 s (run forever while seated).
  engine::Animate* getAnimasiCharaDuduk(int index);
  // Chewing strip, chewing sheet: 1, 2, 3, 4, 3, 4, 3, 2, 3, 4 at 0.2 s (run once).
  engine::Animate* getAnimasiCharaNgunyah(int index);

  // The four characters into idle, the first at the entry point; then their seat numbers.
  void generateChara() override;
  // Every passenger wants a different one of the four seats; then the first comes in.
  void generateAngka();
  // The next passenger comes in to the aisle; after the fourth, the seat belts.
  void mulai();
  // The entering passenger steps in front of the cabin's front and the seats.
  void gantiZOrder();
  // The entering passenger's balloon shows the seat number.
  void animBalonKata();

  // The next wish; a new round of four when the last one is over.
  void randomMakanan();
  // A meal is eaten; after the tenth the foods leave and the panel follows.
  void animBenar();
  // The passenger who took the food chews it.
  void animMakan();
  void bFinishMakan0() { bFinishMakan(0); }
  void bFinishMakan1() { bFinishMakan(1); }
  void bFinishMakan2() { bFinishMakan(2); }
  void bFinishMakan3() { bFinishMakan(3); }

  // STATE1 to STATE3 begin the phases of GameState, one each:
  // 1: the passengers come in and take their seats.
  void STATE1();
  // 2: the seat belts, the hand blinking where to tap.
  void STATE2();
  // 3: the meal: the foods come in and the first wish follows.
  void STATE3();

  [[nodiscard]] int gameState() const { return state; }
  [[nodiscard]] int mealsEaten() const { return state == kMeal ? progress : 0; }
  [[nodiscard]] int characterOf(int passenger) const { return charaArray[passenger]; }

protected:
  // A food still in the hand is let go: it leaves with the others and nothing is served later.
  void haltForResult() override;

private:
  // The passenger sprite that is entering or may be seated now.
  [[nodiscard]] int currentIndex() const { return counter - 1; }
  [[nodiscard]] engine::Sprite* currentPassenger() const;
  void seat(int passenger, int seatIndex);
  void closeBelt(int belt);
  // The dragged food meets the passenger whose wish it is: that passenger takes it.
  bool offerFood();
  // Back from chewing to sitting.
  void bFinishMakan(int passenger);

  engine::Sprite* balloons[kSeats] = {};
  engine::Sprite* seatWanted[kSeats] = {};
  engine::Sprite* wishes[kSeats] = {};
  engine::Sprite* seats[kSeats] = {};
  engine::Sprite* belts[kSeats] = {};
  engine::Sprite* foods[kFoods] = {};
  engine::Sprite* pointerHand = nullptr;
  // Nothing shows how a food is given: until the first meal, the pointer hand shows the drag from
  // the wished food to the passenger wishing it after a few seconds without a touch.
  kit::IdleHint firstMealHint;
  engine::Ptr<engine::SpriteFrame> closedBelt;

  int state = kCreated;
  int seatNumbers[kSeatNumbers] = {};
  int counter = 0;
  int seatTaken = -1;
  int progress = -1;
  int wishIndex = -1;
  std::vector<int> wishOrder;
  bool foodTaken = false;
  bool chewing[kSeats] = {};

  // The entering passenger to its seat; a miss walks back to the aisle, silently.
  kit::Drag passengerDrag{*this, {.flyBackSound = nullptr}};
  // A food to the wishing passenger, above everything while held; a miss slides back to the tray.
  kit::Drag foodDrag{*this, {.zWhileDragged = 3, .pickUpSound = nullptr}};
};
