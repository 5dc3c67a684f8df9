/*
 * Shared groundwork for the apron scenes: it lays the row of background pieces, hands world and
 * car to the drive, and sends a wrongly dropped passenger home. A subclass places its nodes first
 * and then calls setUpDrive(), because the drive records the world's positions at that moment.
 */
#include "scenes/activities/apron/ApronScene.h"

#include <string>

#include "engine/actions.h"

namespace apron {

ApronScene::ApronScene(const char* className, kit::PassengerVariant variant, const kit::PanelStyle& style,
                       const kit::DragStyle& passengerStyle)
    : ActivityScene(className, variant, style), passengerDrag(*this, passengerStyle, [this] {
        // Going idle stops the passenger's actions, so it comes first; an action that
        // passengerBack() gives the passenger would otherwise be cut off.
        animIdle();
        passengerBack();
      }) {}

void ApronScene::generateTas() {
  apron::generateTas(bags);
}

void ApronScene::animOmTigo() {
  omTigo.animate();
}

void ApronScene::animIdle() {
  const int k = passengerDrag.index();
  if (k >= 0 && k < kPassengers) {
    chara.putIntoIdle(passengers[k], charaArray[k]);
  }
}

void ApronScene::addBackgrounds(const std::string& scene, float firstX) {
  for (int i = 0; i < kBackgrounds; ++i) {
    // With firstX -3585 the centres are -3585, -2561, -1537, -513 and 511.
    backgrounds[i] =
        addSprite("gfx/BG" + std::to_string(i + 1) + scene + ".png", {firstX + 1024.0f * static_cast<float>(i), 384});
  }
}

void ApronScene::setUpDrive(std::initializer_list<engine::Node*> others) {
  // The backgrounds go in first because Drive::worldX() reads the front node.
  std::vector<engine::Node*> world(backgrounds.begin(), backgrounds.end());
  world.insert(world.end(), others);
  drive.setWorld(world);
  drive.setCar(body, cart, {frontWheel, rearWheel});
}

std::vector<engine::Node*> ApronScene::carGroup() const {
  return {shadow, body, cart, omTigo.head(), frontWheel, rearWheel};
}

std::vector<engine::Node*> ApronScene::backgroundsAndCar() const {
  std::vector<engine::Node*> nodes(backgrounds.begin(), backgrounds.end());
  for (engine::Node* part : carGroup()) {
    nodes.push_back(part);
  }
  return nodes;
}

void ApronScene::sulkBack(int k, engine::Vec2 to) {
  chara.sulk(passengers[k], charaArray[k]);
  // The drag thaws the scene before the passenger idles again (going idle stops every action of
  // the passenger, its way back included).
  passengerDrag.flyBack(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, to)}));
}

void ApronScene::onClosing() {
  unscheduleUpdate();
}

void ApronScene::stopSceneSounds() {
  drive.stopSound();
}

} // namespace apron
