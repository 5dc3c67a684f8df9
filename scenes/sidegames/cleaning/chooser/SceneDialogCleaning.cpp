#include "scenes/sidegames/cleaning/chooser/SceneDialogCleaning.h"

using engine::DelayTime;
using engine::EaseBackOut;
using engine::MoveTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

REGISTER_SCENE(SceneDialogCleaning);

namespace {

// After 0.2 s, down to `to` in 0.5 s.
engine::Action* flyIn(Vec2 to) {
  return Sequence::create({DelayTime::create(0.2f), EaseBackOut::create(MoveTo::create(0.5f, to))});
}

// After 0.7 s, from nothing to full size in 0.5 s.
engine::Action* grow() {
  return Sequence::create({DelayTime::create(0.7f), EaseBackOut::create(ScaleTo::create(0.5f, 1))});
}

} // namespace

bool SceneDialogCleaning::init() {
  initScene();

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
  cabinButton = makeButton("gfx/ButtonKabin1.png", "gfx/ButtonKabin2.png", kKabinPosition + Vec2{0, kFlyInHeight},
                           &SceneDialogCleaning::ButtonKabinCallback);
  closeButton = makeButton("gfx/ButtonClose1.png", "gfx/ButtonClose2.png", kClosePosition,
                           &SceneDialogCleaning::ButtonCloseCallback);
  closeButton->setScale(0);
  menu = addMenu({waitingButton, toiletButton, cabinButton, closeButton}, 1);

  enableInput();
  playOpening();
  return true;
}

void SceneDialogCleaning::playOpening() {
  GlobalVar::playMainTheme();
  freeze = true;
  dialog->runAction(flyIn(kDialogPosition));
  waitingButton->runAction(flyIn(kWaitingPosition));
  toiletButton->runAction(flyIn(kToiletPosition));
  cabinButton->runAction(flyIn(kKabinPosition));
  for (engine::Node* n :
       std::initializer_list<engine::Node*>{cabinLabel, restRoomLabel, waitingRoomLabel, closeButton}) {
    n->runAction(grow());
  }
  // Nothing waits for the animations: the buttons are live while they fly in.
  afterOpening();
}

void SceneDialogCleaning::keyBackClicked() {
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

SceneRoute SceneDialogCleaning::route(int selectorValue) const {
  // Leaving stops the menu theme whichever way it goes: the map starts it again, a cleaning game
  // starts its own music.
  static constexpr const char* kTargets[] = {"SceneMap", "SceneMiniGame1a", "SceneMiniGame1b", "SceneMiniGame1c"};
  if (selectorValue < 0 || selectorValue > 3) {
    return {};
  }
  return {kTargets[selectorValue], MusicOnLeave::Stop};
}
