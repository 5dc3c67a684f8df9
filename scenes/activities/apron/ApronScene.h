// The base of the two apron scenes, boarding (SceneBermain6) and arrival (SceneBermain8): what they
// hold alike, so that each scene file keeps its own layout and sequence only.
//
//   backgrounds, shadow, body, cart, frontWheel, rearWheel, bags   the scene's nodes it fills in
//                              during layout (addBackgrounds for the five pieces, omTigo.addHead
//                              for the driver)
//   addPlane, addLoaderStairsAndForeground, addArrows   the fittings both aprons have: the
//                              plane with its cargo and cabin doors, the belt loader, the passenger
//                              stairs and the foreground strip, the arrows asking for the pushes
//   setUpDrive(others)         after the layout: the world is the pieces, the plane, its doors, the
//                              loader, the stairs and `others`; the car is the body, the cart and
//                              the wheels
//   drive, omTigo              the car's drive and its driver (kit/Car.h)
//   pushDrag, pushToDoor(at)   the stairs and the loader pushed to their doors, where they dock
//   beltSound                  the belt loader's conveyor
//   passengerDrag              passengers dragged in the scene's style; sulkBack(k, to) sends a
//                              passenger dropped where it does not belong back, angry; once home it
//                              idles again (animIdle) and passengerBack() runs
//   generateTas(), animOmTigo(), animIdle()   the operations by their names
//   carGroup(), backgroundsAndCar(), planeAndDoors()   the nodes that move together
//
// Leaving stops the per-frame check, the car's sound and the belt's; a scene keeping more loops
// extends stopSceneSounds.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Car.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/LoopSound.h"

namespace apron {

inline constexpr int kBags = 4;
// The bag pictures "gfx/Tas%d.png" are numbered 1-9.
inline constexpr int kBagPictures = 9;
using Bags = std::array<engine::Sprite*, kBags>;

// Where the stairs and the loader stand once docked at their doors.
inline constexpr engine::Vec2 kStairsBelowDoor{0, -240};
inline constexpr engine::Vec2 kLoaderBelowDoor{0, -100};

// The belt loader's belt running: both frames of "gfx/TanggaBarang.png" in turn at 0.2 s, forever.
[[nodiscard]] engine::Action* beltRunning();

// An arrow that asks to be followed: visible, blinking five times a second, forever.
void showBlinking(engine::Node* arrow);
// The child has understood: it stops and goes.
void putAway(engine::Node* arrow);

class ApronScene : public kit::ActivityScene {
public:
  static constexpr int kPassengers = 4;
  static constexpr int kBackgrounds = 5;
  static constexpr float kPassengerScale = 0.8f;

  // generateTas: 0-8 shuffled (the scene's shuffle); bag k shows picture number array[k] + 1, so
  // the four bags show four different pictures out of the nine.
  void generateTas();
  // The driver blinks on.
  void animOmTigo();
  // The passenger taken last back into idle.
  void animIdle() override;

  [[nodiscard]] const kit::Drive& driving() const { return drive; }
  [[nodiscard]] const kit::Driver& driver() const { return omTigo; }
  [[nodiscard]] engine::Sprite* passenger(int k) const { return passengers[k]; }
  [[nodiscard]] engine::Sprite* bag(int k) const { return bags[k]; }
  [[nodiscard]] engine::Sprite* carBody() const { return body; }
  [[nodiscard]] engine::Sprite* carCart() const { return cart; }
  [[nodiscard]] engine::Sprite* stairs() const { return passengerStairs; }
  [[nodiscard]] engine::Sprite* loader() const { return beltLoader; }
  [[nodiscard]] engine::Sprite* cabinDoor() const { return planeCabinDoor; }
  [[nodiscard]] engine::Sprite* cargoDoor() const { return planeCargoDoor; }
  [[nodiscard]] int characterOf(int k) const { return charaArray[k]; }

protected:
  ApronScene(const char* className, kit::PassengerVariant variant, const kit::PanelStyle& style,
             const kit::DragStyle& passengerStyle, const kit::DragStyle& pushStyle);

  // The five pieces "gfx/BG1<scene>.png" ... "gfx/BG5<scene>.png" side by side, the first centred
  // at (firstX, 384).
  void addBackgrounds(const std::string& scene, float firstX);
  // "gfx/Pesawat<scene>.png" and its doors.
  void addPlane(const std::string& scene, engine::Vec2 planeAt, engine::Vec2 cargoDoorAt, engine::Vec2 cabinDoorAt);
  // The belt loader (at rest on its first frame), the stairs, then the foreground strip at z 10.
  void addLoaderStairsAndForeground(engine::Vec2 loaderAt, engine::Vec2 stairsAt, engine::Vec2 foregroundAt);
  // The arrows, hidden: `loaderArrowPicture` towards the cargo door, "gfx/PanahNaik.png" up the
  // stairs.
  void addArrows(const char* loaderArrowPicture, engine::Vec2 loaderArrowAt, engine::Vec2 stairsArrowAt);
  void setUpDrive(std::initializer_list<engine::Node*> others);
  // Shadow, body, cart, driver's head, front and rear wheel.
  [[nodiscard]] std::vector<engine::Node*> carGroup() const;
  // The five pieces, then the car group.
  [[nodiscard]] std::vector<engine::Node*> backgroundsAndCar() const;
  // The plane, its cargo door and its cabin door.
  [[nodiscard]] std::vector<engine::Node*> planeAndDoors() const;

  // The stairs or the loader, pushed, follow the finger at `at`; once over their door they stand
  // against it (kStairsBelowDoor, kLoaderBelowDoor) and the push is over. Returns whether they
  // docked now.
  bool pushToDoor(engine::Vec2 at);

  // The passenger, dropped where it does not belong, sulks; after half a second it goes back to
  // `to` in half a second, the scene thaws, and it idles again.
  void sulkBack(int k, engine::Vec2 to);
  // What follows once a passenger sent back is home (the scene's z order restored).
  virtual void passengerBack() {}

  void onClosing() override;
  void stopSceneSounds() override;

  std::array<engine::Sprite*, kBackgrounds> backgrounds{};
  engine::Sprite* shadow = nullptr;
  engine::Sprite* body = nullptr;
  engine::Sprite* cart = nullptr;
  engine::Sprite* frontWheel = nullptr;
  engine::Sprite* rearWheel = nullptr;
  Bags bags{};
  engine::Sprite* plane = nullptr;
  engine::Sprite* planeCargoDoor = nullptr;
  engine::Sprite* planeCabinDoor = nullptr;
  engine::Sprite* beltLoader = nullptr;
  engine::Sprite* passengerStairs = nullptr;
  engine::Sprite* foreground = nullptr;
  engine::Sprite* loaderArrow = nullptr;
  engine::Sprite* arrowUp = nullptr;
  kit::Drive drive{*this};
  // Neither apron shows that the car is to be dragged, nor which way: the drive's arrow and hand.
  kit::DriveHint driveHint{drive};
  kit::Driver omTigo{*this};
  kit::Drag passengerDrag;
  kit::Drag pushDrag;
  kit::LoopSound beltSound{"sfx/conveyor"};
};

} // namespace apron
