#include "scenes/front/SceneExit.h"

REGISTER_SCENE(SceneExit);

namespace {
using engine::DelayTime;
using engine::EaseBackOut;
using engine::MoveTo;
using engine::ScaleTo;
using engine::Sequence;

engine::FiniteTimeAction* popIn(float seconds) {
  return Sequence::create({DelayTime::create(0.2f), EaseBackOut::create(ScaleTo::create(seconds, 1.0f))});
}
} // namespace

bool SceneExit::init() {
  if (!initScene()) {
    return false;
  }
  addSprite("gfx/BG.png", {512, 384}, 0);
  title = addSprite("gfx/TitleMenu.png", {512, 520}, 0);
  question = addSprite("gfx/Teks.png", {512, 196}, 0);
  buttonNo = makeButton("gfx/ButtonNo1.png", "gfx/ButtonNo2.png", {667, 112}, &SceneExit::ButtonNoCallback);
  buttonYes = makeButton("gfx/ButtonYes1.png", "gfx/ButtonYes2.png", {357, 112}, &SceneExit::ButtonYesCallback);
  addMenu({buttonNo, buttonYes}, 4);

  enableInput();
  playOpening();
  return true;
}

void SceneExit::playOpening() {
  GlobalVar::playMainTheme();
  freeze = true;

  title->setPosition(512, 1139);
  title->runAction(Sequence::create({DelayTime::create(0.2f), EaseBackOut::create(MoveTo::create(0.7f, {512, 520}))}));
  question->setScale(0);
  buttonYes->setScale(0);
  buttonNo->setScale(0);
  question->runAction(popIn(0.5f));
  buttonYes->runAction(popIn(0.6f));
  buttonNo->runAction(popIn(0.8f));

  afterOpening();
}

void SceneExit::keyBackClicked() {
  ButtonNoCallback(buttonNo);
}

void SceneExit::ButtonNoCallback(engine::Node*) {
  leaveWith(0);
}

void SceneExit::ButtonYesCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  GlobalVar::jniExitApp();
}

SceneRoute SceneExit::route(int selectorValue) const {
  if (selectorValue != 0) {
    return {};
  }
  return {"SceneMenu", MusicOnLeave::Stop};
}
