/*
 * Runs the life of a screen from creation to replacement. build() resets the flags, lays the scene
 * out, enables input and starts the opening. Leaving goes through leaveWith() or playClosing(),
 * which stop the scene, look up the selector in routes() and hand the result to goTo(). The
 * closing flag makes that path one-way, while freeze is set and cleared during play.
 */
#include "core/SceneBase.h"

#include "engine/random.h"

SceneBase::SceneBase(const char* className) : className_(className) {}

// Called by SceneOf::create() once the object is fully constructed, so the virtual init() and
// playOpening() reach the derived class. If init() fails, input stays off and create() deletes the
// layer, though the screen has already been reported.
bool SceneBase::build() {
  initScene();
  if (!init()) {
    return false;
  }
  enableInput();
  playOpening();
  return true;
}

void SceneBase::initScene() {
  GlobalVar::jniLogEvent(className_);
  freeze = false;
  selector = 0;
  resultShown = false;
  closing = false;
}

void SceneBase::enableInput() {
  setTouchEnabled(true);
  setKeypadEnabled(true);
}

void SceneBase::afterOpening() {
  freeze = false;
}

void SceneBase::unfreeze() {
  freeze = false;
}

void SceneBase::playClosing() {
  if (closing) {
    return;
  }
  // Set before onClosing() runs, so a further playClosing() or leaveWith() from inside it is
  // ignored.
  closing = true;
  freeze = true;
  onClosing();
  afterClosing();
}

void SceneBase::afterClosing() {
  stopScene();
  goTo(route(selector));
}

void SceneBase::stopScene() {
  stopAllActionsInTree();
  unscheduleAllCallbacks();
  stopSceneSounds();
  engine::audio().stopAllEffects();
}

SceneRoute SceneBase::route(int selectorValue) const {
  const std::vector<SceneRoute> all = routes();
  // With three rows the selectors 0 to 2 are valid; others give an empty route, whose null scene
  // makes goTo() return at once.
  if (selectorValue < 0 || static_cast<std::size_t>(selectorValue) >= all.size()) {
    return {};
  }
  return all[static_cast<std::size_t>(selectorValue)];
}

void SceneBase::applyMusic(MusicOnLeave music) {
  switch (music) {
  case MusicOnLeave::Keep:
    break;
  case MusicOnLeave::StopThenMain:
    // The stop must come first, because playMainTheme() does nothing while music is playing.
    engine::audio().stopBackgroundMusic();
    GlobalVar::playMainTheme();
    break;
  case MusicOnLeave::Main:
    GlobalVar::playMainTheme();
    break;
  case MusicOnLeave::Stop:
    engine::audio().stopBackgroundMusic();
    break;
  }
}

void SceneBase::goTo(const SceneRoute& where) {
  if (where.scene == nullptr) {
    return;
  }
  // Checked before the music is touched, so a missing target leaves the current track as it was.
  if (!SceneRegistry::has(where.scene)) {
    engine::log::warnOnce(std::string("scene:") + where.scene,
                          std::string("scene ") + where.scene + " is not built yet; staying");
    return;
  }
  // Done before the next scene is made, so music which that scene starts while being built is not
  // stopped by this step.
  applyMusic(where.music);
  engine::Scene* next = SceneRegistry::make(where.scene);
  if (where.fade > 0) {
    engine::director().replaceScene(next, where.fade);
  } else {
    engine::director().replaceScene(next);
  }
}

bool SceneBase::canLeaveWith(int selectorValue) const {
  const SceneRoute where = route(selectorValue);
  return where.scene != nullptr && SceneRegistry::has(where.scene);
}

bool SceneBase::leaveWith(int selectorValue) {
  if (closing) {
    return false;
  }
  // Tested before the selector and flags change, so a refused press leaves the scene playable.
  if (!canLeaveWith(selectorValue)) {
    GlobalVar::playEffect("sfx/touch");
    return false;
  }
  selector = selectorValue;
  playClosing();
  // Played after playClosing(), since stopScene() stops every effect and would cut the click
  // short.
  GlobalVar::playEffect("sfx/touch");
  return true;
}

std::vector<int> SceneBase::shuffledRange(int n) {
  std::vector<int> order;
  // A negative n would turn into a huge size when cast, so it reserves nothing and the result is
  // empty.
  order.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    order.push_back(i);
  }
  shuffle(order.data(), n);
  return order;
}

void SceneBase::shuffle(int* a, int n) {
  if (a == nullptr || n <= 1) {
    return;
  }
  // Each pass swaps position i with itself or a later one, so n items take n - 1 draws and the
  // same seed gives the same order.
  for (int i = 0; i < n - 1; ++i) {
    const auto r = static_cast<unsigned>(GlobalVar::random().next());
    // Splits the range of r into n - i nearly equal parts. With five items left the divisor is
    // 429496730, so r = 1000000000 gives 2 and the largest r, 2147483647, gives 4; the + 1 keeps j
    // inside the array.
    const unsigned j = static_cast<unsigned>(i) + r / (2147483647U / static_cast<unsigned>(n - i) + 1U);
    std::swap(a[i], a[j]);
  }
}

engine::Sprite* SceneBase::addSprite(const std::string& picture, engine::Vec2 position, int z, engine::Node* parent) {
  // With no parent given, the sprite is added to the scene itself.
  engine::Sprite* s = engine::Sprite::create(picture);
  s->setPosition(position);
  (parent != nullptr ? parent : this)->addChild(s, z);
  return s;
}

engine::Menu* SceneBase::addMenu(const std::vector<engine::MenuItem*>& items, int z, engine::Node* parent) {
  engine::Menu* menu = engine::Menu::create(items);
  menu->setPosition(0, 0);
  (parent != nullptr ? parent : this)->addChild(menu, z);
  return menu;
}

engine::Vec2 SceneBase::touchLocation(const engine::TouchSet& touches) {
  // An empty set gives a default Vec2, and with several touches only the first counts.
  return touches.empty() ? engine::Vec2{} : touches.front()->location;
}

// These wrappers take no arguments and return nothing, the form callback() needs to put a sound
// into an action chain.
void SceneBase::sRun1() {
  GlobalVar::playEffect("sfx/run1");
}
void SceneBase::sRun05() {
  GlobalVar::playEffect("sfx/run05");
}
void SceneBase::sRun2() {
  GlobalVar::playEffect("sfx/run2");
}
void SceneBase::sCap() {
  GlobalVar::playEffect("sfx/cap");
}
void SceneBase::sNaruh() {
  GlobalVar::playEffect("sfx/naruh");
}
void SceneBase::sSalah() {
  GlobalVar::playEffect("sfx/tetet");
}
void SceneBase::sGerbang() {
  GlobalVar::playEffect("sfx/gerbang");
}
void SceneBase::sPesawat() {
  GlobalVar::playEffect("sfx/pesawat");
}
void SceneBase::sPintu() {
  GlobalVar::playEffect("sfx/pintu");
}
void SceneBase::sWipol() {
  GlobalVar::playEffect("sfx/wipol");
}
void SceneBase::sAir() {
  GlobalVar::playEffect("sfx/air");
}
void SceneBase::sNubruk() {
  GlobalVar::playEffect("sfx/nubruk");
}
void SceneBase::sBintang() {
  GlobalVar::playEffect("sfx/star");
}
void SceneBase::sLose() {
  GlobalVar::playEffect("sfx/lose");
}
