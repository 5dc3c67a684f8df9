/*
 * Builds the grown-ups' page, brings its parts in with animations and answers its buttons. init()
 * puts everything at its resting spot; playOpening() shifts or shrinks parts from there and
 * animates them back, so init() has to run first. Each link button plays the touch sound and then
 * makes one GlobalVar call, with no change of scene. The music switch mirrors the setting kept in
 * GlobalVar. Home and the back key share one way out, and both onClosing() and onExit() close the
 * GateGuard.
 */
#include "scenes/parents/SceneSetting.h"

#include <string>

#include "core/GateGuard.h"
#include "scenes/kit/Animations.h"

REGISTER_SCENE(SceneSetting);

namespace {
using engine::EaseBackOut;
using engine::MoveBy;

constexpr float kSlide = 500;
constexpr float kLinkY = 704;
// kLinkX, kLinkName and linkCallbacks in init() are read with the same index, so a change of order
// must be made in all three. Index 2, for example, gives ButtonMore1.png at x 635 with
// ButtonMoreCallback.
constexpr float kLinkX[6] = {215, 355, 495, 635, 776, 917};
constexpr const char* kLinkName[6] = {"Rate", "Mail", "More", "FB", "Twitter", "Web"};
constexpr const char* kMusicOn = "gfx/Settings/SwitchMusicOn.png";
constexpr const char* kMusicOff = "gfx/Settings/SwitchMusicOff.png";

} // namespace

bool SceneSetting::init() {
  addSprite("gfx/BG.png", {512, 384}, 0);
  addSprite("gfx/Settings/PanelSettings.png", {512, 314}, 0);
  buttonStrip = addSprite("gfx/Settings/PanelButton.png", {587, 704}, 0);
  stickerText = addSprite("gfx/Settings/TeksSticker.png", {244, 369}, 0);

  buttonHome = makeButton("gfx/ButtonHome1.png", "gfx/ButtonHome2.png", {75, 705}, &SceneSetting::ButtonHomeCallback);
  void (SceneSetting::*const linkCallbacks[kLinks])(engine::Node*) = {
      &SceneSetting::ButtonRateCallback, &SceneSetting::ButtonMailCallback,    &SceneSetting::ButtonMoreCallback,
      &SceneSetting::ButtonFBCallback,   &SceneSetting::ButtonTwitterCallback, &SceneSetting::ButtonWebCallback};
  std::vector<engine::MenuItem*> items{buttonHome};
  for (int i = 0; i < kLinks; ++i) {
    const std::string base = std::string("gfx/Settings/Button") + kLinkName[i];
    buttonLinks[i] = makeButton(base + "1.png", base + "2.png", {kLinkX[i], kLinkY}, linkCallbacks[i]);
    items.push_back(buttonLinks[i]);
  }
  buttonSticker = makeButton("gfx/Settings/ButtonGetSticker1.png", "gfx/Settings/ButtonGetSticker2.png", {241, 80},
                             &SceneSetting::ButtonGetStickerCallback);
  items.push_back(buttonSticker);
  // Each state is its own pressed picture.
  musicSwitch = engine::ToggleButton::create(
      {engine::ImageButton::create(kMusicOn, kMusicOn, {}), engine::ImageButton::create(kMusicOff, kMusicOff, {})},
      [this](engine::Node* sender) { ButtonMusicCallback(sender); });
  musicSwitch->setPosition(kMusicSwitchSpot);
  // Index 0 is the On picture and 1 the Off picture, by the order given to create();
  // ButtonMusicCallback() relies on the same order.
  musicSwitch->setSelectedIndex(GlobalVar::isMusicEnabled() ? 0 : 1);
  items.push_back(musicSwitch);
  addMenu(items, 1);

  engine::Label* version =
      engine::Label::create(std::string("Airport Trip, version ") + AIRPORT_TRIP_VERSION, "fonts/Dimbo.ttf", 20,
                            {480, 26}, engine::HAlign::Center, engine::VAlign::Center);
  version->setColor({94, 88, 115});
  version->setPosition(kVersionSpot);
  addChild(version, 0);
  return true;
}

void SceneSetting::playOpening() {
  GlobalVar::playMainTheme();
  freeze = true;

  // Starts 500 points to the right and moves back by the same amount, so the spots set in init()
  // stay the resting places: the strip goes from 1087 back to 587.
  buttonStrip->setPositionX(buttonStrip->positionX() + kSlide);
  buttonStrip->runAction(MoveBy::create(0.5f, {-kSlide, 0}));
  for (int i = 0; i < kLinks; ++i) {
    buttonLinks[i]->setPositionX(buttonLinks[i]->positionX() + kSlide);
    // Times run from 0.6 s for the first link to 1.1 s for the sixth, so the row settles from left
    // to right.
    buttonLinks[i]->runAction(EaseBackOut::create(MoveBy::create(0.6f + 0.1f * static_cast<float>(i), {-kSlide, 0})));
  }
  stickerText->setScale(0);
  stickerText->runAction(kit::popIn(0.5f));
  buttonSticker->setScale(0);
  buttonSticker->runAction(kit::popIn(1.0f));
  musicSwitch->setScale(0);
  musicSwitch->runAction(kit::popIn(1.0f));

  // Called at once, while the animations above still run.
  afterOpening();
}

void SceneSetting::ButtonRateCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  GlobalVar::jniShowRate();
}

void SceneSetting::ButtonMailCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  GlobalVar::jniShowMail();
}

void SceneSetting::ButtonMoreCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  GlobalVar::jniShowMore();
}

void SceneSetting::ButtonFBCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  GlobalVar::jniShowFB();
}

void SceneSetting::ButtonTwitterCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  GlobalVar::jniShowTwitter();
}

void SceneSetting::ButtonWebCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  GlobalVar::jniShowWebsite();
}

void SceneSetting::ButtonGetStickerCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  GlobalVar::jniShowUrl(kStickerUrl);
}

// The same setting as the menu's music button: off stops the tune now, on starts the menu's.
void SceneSetting::ButtonMusicCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  // The index is taken as the state after the tap: 0 means music is now wanted.
  const bool on = musicSwitch->selectedIndex() == 0;
  GlobalVar::setMusicEnabled(on);
  if (on) {
    GlobalVar::playMainTheme();
  } else if (engine::audio().isBackgroundMusicPlaying()) {
    engine::audio().stopBackgroundMusic();
  }
}

void SceneSetting::ButtonHomeCallback(engine::Node*) {
  leaveWith(kToMenu);
}

void SceneSetting::keyBackClicked() {
  ButtonHomeCallback(buttonHome);
}

void SceneSetting::onClosing() {
  // onExit() closes the gate too, so close() has to bear a second call in one visit.
  GateGuard::close();
}

void SceneSetting::onExit() {
  // However the page goes off screen, the links it was let in for lock again.
  GateGuard::close();
  SceneBase::onExit();
}

std::vector<SceneRoute> SceneSetting::routes() const {
  // kToMenu is 0, the place of this entry; a new route belongs after it, or the constant must
  // change.
  return {{"SceneMenu"}};
}
