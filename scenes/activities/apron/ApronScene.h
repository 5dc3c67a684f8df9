// The base of the two apron scenes, boarding (SceneBermain6) and arrival (SceneBermain8): what they
// hold alike, so that each scene file keeps its own layout and sequence only.
//
//   backgrounds, shadow, body, cart, frontWheel, rearWheel, bags   the scene's nodes it fills in
//                              during layout (addBackgrounds for the five pieces, omTigo.addHead
//                              for the driver)
//   setUpDrive(others)         after the layout: the world is the pieces and `others`, the car is
//                              the body, the cart and the wheels
//   drive, omTigo              the drive (Drive.h) and the driver (Driver.h)
//   passengerDrag              passengers dragged in the scene's style; sulkBack(k, to) sends a
//                              passenger dropped where it does not belong back, angry; once home it
//                              idles again (animIdle) and passengerBack() runs
//   generateTas(), animOmTigo(), animIdle()   the operations by their names
//   carGroup(), backgroundsAndCar()           the nodes that move together
//
// Leaving stops the per-frame check and the car's sound; a scene keeping more loops extends
// stopSceneSounds.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "scenes/activities/apron/Apron.h"
#include "scenes/activities/apron/Drive.h"
#include "scenes/activities/apron/Driver.h"
#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"

namespace apron {

class ApronScene : public kit::ActivityScene {
public:
  static constexpr int kPassengers = 4;
  static constexpr int kBackgrounds = 5;
  static constexpr float kPassengerScale = 0.8f;

  // Four different bag pictures out of the nine.
  void generateTas();
  // The driver blinks on.
  void animOmTigo();
  // The passenger taken last back into idle.
  void animIdle() override;

  [[nodiscard]] const Drive& driving() const { return drive; }
  [[nodiscard]] const Driver& driver() const { return omTigo; }
  [[nodiscard]] engine::Sprite* passenger(int k) const { return passengers[k]; }
  [[nodiscard]] engine::Sprite* bag(int k) const { return bags[k]; }
  [[nodiscard]] engine::Sprite* carBody() const { return body; }
  [[nodiscard]] engine::Sprite* carCart() const { return cart; }
  [[nodiscard]] int characterOf(int k) const { return charaArray[k]; }

protected:
  ApronScene(const char* className, kit::PassengerVariant variant, const kit::PanelStyle& style,
             const kit::DragStyle& passengerStyle);

  // The five pieces "gfx/BG1<scene>.png" ... "gfx/BG5<scene>.png" side by side, the first centred
  // at (firstX, 384).
  void addBackgrounds(const std::string& scene, float firstX);
  void setUpDrive(std::initializer_list<engine::Node*> others);
  // Shadow, body, cart, driver's head, front and rear wheel.
  [[nodiscard]] std::vector<engine::Node*> carGroup() const;
  // The five pieces, then the car group.
  [[nodiscard]] std::vector<engine::Node*> backgroundsAndCar() const;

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
  Drive drive{*this};
  Driver omTigo{*this};
  kit::Drag passengerDrag;
};

} // namespace apron
