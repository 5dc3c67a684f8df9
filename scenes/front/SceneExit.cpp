/*
 * Shows a yes-or-no question whose parts init places at rest and playOpening then displaces and
 * animates back, calling afterOpening without waiting for them. No and the back key share one
 * callback that leaves through selector 0, the only route, whereas Yes calls the platform directly
 * and needs none.
 */
#include "scenes/front/SceneExit.h"

#include "scenes/kit/Animations.h"

REGISTER_SCENE(SceneExit);

bool SceneExit::init() {
  addSprite("gfx/BG.png", {512, 384}, 0);
  title = addSprite("gfx/TitleMenu.png", {512, 520}, 0);
  question = addSprite("gfx/Teks.png", {512, 196}, 0);
  buttonNo = makeButton("gfx/ButtonNo1.png", "gfx/ButtonNo2.png", {667, 112}, &SceneExit::ButtonNoCallback);
  buttonYes = makeButton("gfx/ButtonYes1.png", "gfx/ButtonYes2.png", {357, 112}, &SceneExit::ButtonYesCallback);
  addMenu({buttonNo, buttonYes}, 4);
  return true;
}

void SceneExit::playOpening() {
  GlobalVar::playMainTheme();
  freeze = true;

  // From y 1139 the title drops 619 points to the spot init gave it.
  title->setPosition(512, 1139);
  title->runAction(kit::slideIn(0.2f, 0.7f, {512, 520}));
  question->setScale(0);
  buttonYes->setScale(0);
  buttonNo->setScale(0);
  question->runAction(kit::popIn(0.2f, 0.5f));
  buttonYes->runAction(kit::popIn(0.2f, 0.6f));
  buttonNo->runAction(kit::popIn(0.2f, 0.8f));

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

std::vector<SceneRoute> SceneExit::routes() const {
  return {{"SceneMenu", MusicOnLeave::Stop}};
}
