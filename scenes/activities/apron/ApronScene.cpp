/*
 * Builds and runs what both apron scenes have in common: backdrop, plane, belt loader, stairs,
 * arrows, bags and the pushing and dragging around them. The add functions create the sprites and
 * store them in members; setUpDrive then hands those pointers to the drive, so it has to come
 * after them. During play, pushToDoor moves the stairs or the loader until they dock, and sulkBack
 * returns a misplaced passenger through passengerDrag, whose callback ends the trip. Closing stops
 * the per-frame update, and stopSceneSounds silences the car and the conveyor.
 */
#include "scenes/activities/apron/ApronScene.h"

#include <string>

#include "scenes/kit/Numbered.h"

namespace apron {

namespace {

constexpr const char* kLoaderPicture = "gfx/TanggaBarang.png";
constexpr engine::Rect kLoaderFrames[2] = {{0, 0, 150, 150}, {150, 0, 150, 150}};
constexpr float kBeltFrameSeconds = 0.2f;

} // namespace

engine::Action* beltRunning() {
  // One full cycle of the belt takes 0.4 s, two frames of 0.2 s.
  return engine::RepeatForever::create(
      engine::Animate::create(engine::Animation::create({engine::SpriteFrame::create(kLoaderPicture, kLoaderFrames[0]),
                                                         engine::SpriteFrame::create(kLoaderPicture, kLoaderFrames[1])},
                                                        kBeltFrameSeconds)));
}

void showBlinking(engine::Node* arrow) {
  arrow->setVisible(true);
  // Five blinks spread over one second, repeated.
  arrow->runAction(engine::RepeatForever::create(engine::Blink::create(1, 5)));
}

void putAway(engine::Node* arrow) {
  // Stopped before hiding: a blink still running would switch the arrow's visibility again.
  arrow->stopAllActions();
  arrow->setVisible(false);
}

ApronScene::ApronScene(const char* className, kit::PassengerVariant variant, const kit::PanelStyle& style,
                       const kit::DragStyle& passengerStyle, const kit::DragStyle& pushStyle)
    : ActivityScene(className, variant, style), passengerDrag(*this, passengerStyle,
                                                              [this] {
                                                                // Runs when the passenger is home. animIdle finds
                                                                // the passenger through passengerDrag.index(), so
                                                                // the drag must still hold that index here.
                                                                animIdle();
                                                                passengerBack();
                                                              }),
      pushDrag(*this, pushStyle) {}

void ApronScene::generateTas() {
  const std::vector<int> order = shuffledRange(kBagPictures);
  // Only the first four of the nine shuffled numbers are used: an order starting 4, 0, 7, 2 gives
  // Tas5, Tas1, Tas8 and Tas3. The bag sprites must already exist, since they are given a new
  // picture rather than created.
  for (int k = 0; k < kBags; ++k) {
    bags[k]->initWithFile(kit::numbered("gfx/Tas%d.png", order[k] + 1));
  }
}

void ApronScene::animOmTigo() {
  omTigo.animate();
}

void ApronScene::animIdle() {
  const int k = passengerDrag.index();
  // An index outside 0 to 3 names no passenger, and nothing happens.
  if (k >= 0 && k < kPassengers) {
    chara.putIntoIdle(passengers[k], charaArray[k]);
  }
}

void ApronScene::addBackgrounds(const std::string& scene, float firstX) {
  for (int i = 0; i < kBackgrounds; ++i) {
    // Pieces stand 1024 apart: with firstX 512 the centres are at 512, 1536, 2560, 3584 and 4608.
    backgrounds[i] =
        addSprite("gfx/BG" + std::to_string(i + 1) + scene + ".png", {firstX + 1024.0f * static_cast<float>(i), 384});
  }
}

void ApronScene::addPlane(const std::string& scene, engine::Vec2 planeAt, engine::Vec2 cargoDoorAt,
                          engine::Vec2 cabinDoorAt) {
  plane = addSprite("gfx/Pesawat" + scene + ".png", planeAt);
  planeCargoDoor = addSprite("gfx/PesawatPintuBagasi.png", cargoDoorAt);
  planeCabinDoor = addSprite("gfx/PesawatPintuPenumpang.png", cabinDoorAt);
}

void ApronScene::addLoaderStairsAndForeground(engine::Vec2 loaderAt, engine::Vec2 stairsAt, engine::Vec2 foregroundAt) {
  beltLoader = engine::Sprite::create(kLoaderPicture, kLoaderFrames[0]);
  beltLoader->setPosition(loaderAt);
  addChild(beltLoader);
  passengerStairs = addSprite("gfx/TanggaPenumpangScale.png", stairsAt);
  foreground = addSprite("gfx/Foregoround.png", foregroundAt, 10);
}

void ApronScene::addArrows(const char* loaderArrowPicture, engine::Vec2 loaderArrowAt, engine::Vec2 stairsArrowAt) {
  loaderArrow = addSprite(loaderArrowPicture, loaderArrowAt);
  loaderArrow->setVisible(false);
  arrowUp = addSprite("gfx/PanahNaik.png", stairsArrowAt);
  arrowUp->setVisible(false);
}

void ApronScene::setUpDrive(std::initializer_list<engine::Node*> others) {
  // The pointers are copied here, so a sprite replaced later would not reach the drive.
  std::vector<engine::Node*> world(backgrounds.begin(), backgrounds.end());
  world.insert(world.end(), {plane, planeCargoDoor, planeCabinDoor, beltLoader, passengerStairs});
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

std::vector<engine::Node*> ApronScene::planeAndDoors() const {
  return {plane, planeCargoDoor, planeCabinDoor};
}

// Meant for each move of the finger: false means either that nothing is being pushed or that the
// door is not reached yet.
bool ApronScene::pushToDoor(engine::Vec2 at) {
  if (!pushDrag.isDragging()) {
    return false;
  }
  pushDrag.follow(at);
  engine::Node* pushed = pushDrag.item();
  const bool isStairs = pushed == passengerStairs;
  const engine::Sprite* door = isStairs ? planeCabinDoor : planeCargoDoor;
  if (!pushDrag.isOver(door)) {
    return false;
  }
  // With a door at (600, 500) the stairs dock at (600, 260) and the loader at (600, 400).
  pushed->setPosition(door->position() + (isStairs ? kStairsBelowDoor : kLoaderBelowDoor));
  pushDrag.release();
  return true;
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
  beltSound.stop();
}

} // namespace apron
