#include "scenes/sidegames/cleaning/chooser/SceneDialogCleaning.h"

#include <initializer_list>

#include "core/Trip.h"
#include "scenes/kit/Animations.h"

using engine::Vec2;

REGISTER_SCENE(SceneDialogCleaning);

namespace {

// After 0.2 s, down to `to` in 0.5 s.
engine::Action* flyIn(Vec2 to) {
  return kit::slideIn(0.2f, 0.5f, to);
}

} // namespace

bool SceneDialogCleaning::init() {
  background = addSprite("gfx/BG.png", {512, 384});
  dialog = addSprite("gfx/DialogPilih.png", kDialogPosition + Vec2{0, kFlyInHeight});
  cabinLabel = addSprite("gfx/TeksCabin.png", {758, 180});
  restRoomLabel = addSprite("gfx/TeksRestRoom.png", {518, 180});
  waitingRoomLabel = addSprite("gfx/TeksWaitingRoom.png", {271, 160});
  for (engine::Sprite* label : {cabinLabel, restRoomLabel, waitingRoomLabel}) {
    label->setScale(0);
  }

  waitingButton = makeButton("gfx/ButtonWaiting1.png", "gfx/ButtonWaiting2.png",
                             kWaitingPosition + Vec2{0, kFlyInHeight}, &SceneDialogCleaning::ButtonWaitingCallback);
  toiletButton = makeButton("gfx/ButtonToilet1.png", "gfx/ButtonToilet2.png", kToiletPosition + Vec2{0, kFlyInHeight},
                            &SceneDialogCleaning::ButtonToiletCallback);
  cabinButton = makeButton("gfx/ButtonKabin1.png", "gfx/ButtonKabin2.png", kCabinPosition + Vec2{0, kFlyInHeight},
                           &SceneDialogCleaning::ButtonKabinCallback);
  closeButton = makeButton("gfx/ButtonClose1.png", "gfx/ButtonClose2.png", kClosePosition,
                           &SceneDialogCleaning::ButtonCloseCallback);
  closeButton->setScale(0);
  menu = addMenu({waitingButton, toiletButton, cabinButton, closeButton}, 1);
  return true;
}

void SceneDialogCleaning::playOpening() {
  GlobalVar::playMainTheme();
  freeze = true;
  dialog->runAction(flyIn(kDialogPosition));
  waitingButton->runAction(flyIn(kWaitingPosition));
  toiletButton->runAction(flyIn(kToiletPosition));
  cabinButton->runAction(flyIn(kCabinPosition));
  for (engine::Node* n :
       std::initializer_list<engine::Node*>{cabinLabel, restRoomLabel, waitingRoomLabel, closeButton}) {
    // After 0.7 s, from nothing to full size.
    n->runAction(kit::popIn(0.7f));
  }
  // Nothing waits for the animations: the buttons are live while they fly in.
  afterOpening();
}

void SceneDialogCleaning::keyBackClicked() {
  // Goes through the close button's own callback, so the key and the button leave by the same
  // route.
  ButtonCloseCallback(closeButton);
}

void SceneDialogCleaning::ButtonWaitingCallback(engine::Node*) {
  leaveWith(1);
}
void SceneDialogCleaning::ButtonToiletCallback(engine::Node*) {
  leaveWith(2);
}
void SceneDialogCleaning::ButtonKabinCallback(engine::Node*) {
  leaveWith(3);
}
void SceneDialogCleaning::ButtonCloseCallback(engine::Node*) {
  leaveWith(0);
}

std::vector<SceneRoute> SceneDialogCleaning::routes() const {
  // Leaving stops the menu theme whichever way it goes: the map starts it again, a cleaning game
  // starts its own music. The first room is where the trip goes on.
  return {{"SceneMap", MusicOnLeave::Stop},
          trip::wayOn(kClassName),
          {"SceneMiniGame1b", MusicOnLeave::Stop},
          {"SceneMiniGame1c", MusicOnLeave::Stop}};
}
