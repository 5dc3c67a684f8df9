/*
 * Runs the main menu: entrance animations, endless background traffic, a title that speaks when
 * tapped, and the ways out to other scenes. playOpening calls afterOpening directly, so the
 * entrance and the idle loops start together. The title runs through a chain of timed callbacks
 * guarded by titleReady, and the theme music starts in the middle of that chain. The exits pick a
 * selector, which is an index into routes, and then close the scene; freeze holds back screen
 * touches while the More Apps frame is being squeezed.
 */
#include "scenes/front/SceneMenu.h"

#include <string>

#include "core/CustomVar.h"
#include "core/MoreAppsVar.h"
#include "core/Trip.h"
#include "scenes/kit/Animations.h"
#include "scenes/kit/Numbered.h"

REGISTER_SCENE(SceneMenu);

namespace {
using engine::CallFunc;
using engine::DelayTime;
using engine::EaseBounceOut;
using engine::FadeIn;
using engine::FadeOut;
using engine::JumpBy;
using engine::MoveBy;
using engine::MoveTo;
using engine::Place;
using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

// Where the title and the two main buttons come to rest: the slide-ins end here, and the title's
// idle loop returns here in each cycle.
constexpr Vec2 kTitleRest{512, 539};
constexpr Vec2 kMapEnd{365, 245};
constexpr Vec2 kPlayEnd{660, 245};
constexpr Vec2 kGreenPlaneStart{1148, 567};
constexpr Vec2 kSmallPlaneStart{-124, 544};
constexpr Vec2 kHeli1Start{-200, 449};
constexpr Vec2 kHeli2Start{1200, 379};
constexpr float kIconScale = 0.94f;
constexpr float kCloudWrapAt = 1200;
constexpr float kCloudWrapTo = -400;

// app indexes MoreAppsVar's package list, so it has to stay from 0 to totalMoreApps - 1; gantiIcon
// wraps iconIndex for that reason.
std::string iconPicture(int app) {
  return std::string("gfx/MoreApps/") + MoreAppsVar::androidPackage[app] + ".png";
}

} // namespace

bool SceneMenu::init() {
  titleReady = true;
  iconIndex = 0;

  addSprite("gfx/MenuBG.png", {512, 384}, 0);
  const char* const cloudPictures[kClouds] = {"gfx/Awan1.png", "gfx/Awan2.png", "gfx/Awan1.png", "gfx/Awan3.png",
                                              "gfx/Awan1.png", "gfx/Awan2.png", "gfx/Awan3.png"};
  const Vec2 cloudPositions[kClouds] = {{955, 650}, {635, 449}, {734, 328}, {374, 578},
                                        {226, 379}, {-91, 369}, {16, 634}};
  for (int i = 0; i < kClouds; ++i) {
    clouds[i] = addSprite(cloudPictures[i], cloudPositions[i], 0);
    clouds[i]->setScale(1.5f);
  }
  heli1 = addSprite("gfx/Heli1.png", kHeli1Start, 1);
  heli2 = addSprite("gfx/Heli2.png", kHeli2Start, 1);
  title = addSprite("gfx/TitleMenu.png", {512, 439}, 1);
  smallPlane = addSprite("gfx/Pesawat1.png", kSmallPlaneStart, 0);
  greenPlane = addSprite("gfx/PesawatHijau.png", kGreenPlaneStart, 0);
  moreAppsIcon = addSprite(iconPicture(0), {66, 95}, 2);
  moreAppsIcon->setScale(kIconScale);
  moreAppsFrame = addSprite("gfx/ButtonMoregames.png", {70, 83}, 2);

  buttonMap = makeButton("gfx/ButtonMap1.png", "gfx/ButtonMap2.png", kMapEnd, &SceneMenu::ButtonMapCallback);
  buttonPlay = makeButton("gfx/ButtonPlay1.png", "gfx/ButtonPlay2.png", kPlayEnd, &SceneMenu::ButtonPlayCallback);
  buttonForParents = makeButton("gfx/ButtonForParents1.png", "gfx/ButtonForParents2.png", {92, 704},
                                &SceneMenu::ButtonForParentsCallback);
  // Each state is its own pressed picture.
  engine::ImageButton* audioOn = engine::ImageButton::create("gfx/ButtonAudioOn.png", "gfx/ButtonAudioOn.png", {});
  engine::ImageButton* audioOff = engine::ImageButton::create("gfx/ButtonAudioMute.png", "gfx/ButtonAudioMute.png", {});
  // The order matters: index 0 is sound on and index 1 is mute, both here and in
  // ButtonAudioMutCallback.
  buttonAudio = engine::ToggleButton::create({audioOn, audioOff},
                                             [this](engine::Node* sender) { ButtonAudioMutCallback(sender); });
  buttonAudio->setPosition(225, 705);
  buttonAudio->setSelectedIndex(GlobalVar::isMusicEnabled() ? 0 : 1);
  addMenu({buttonMap, buttonPlay, buttonForParents, buttonAudio}, 1);
  return true;
}

void SceneMenu::playOpening() {
  // Lifted again by afterOpening before this method returns, so the menu takes touches while its
  // parts are still arriving.
  freeze = true;
  CustomVar::fromMenu = true;
  CustomVar::selectedApp = -1;

  title->setPosition(512, 1139);
  title->runAction(kit::slideIn(0.2f, 0.7f, kTitleRest));

  // The two buttons cross on their way in: Map travels left from 765 to 365, Play right from 460
  // to 660.
  buttonMap->setPosition(765, 245);
  buttonPlay->setPosition(460, 245);
  buttonMap->runAction(kit::slideIn(0.2f, 0.5f, kMapEnd));
  buttonPlay->runAction(kit::slideIn(0.2f, 0.5f, kPlayEnd));

  for (engine::Node* n : {static_cast<engine::Node*>(buttonForParents), static_cast<engine::Node*>(moreAppsFrame),
                          static_cast<engine::Node*>(buttonAudio)}) {
    n->setScale(0);
    n->runAction(kit::popIn(0.2f));
  }
  // The icon pops in to its own scale, slightly under full size, and so is handled apart from the
  // nodes in the loop above.
  moreAppsIcon->setScale(0);
  moreAppsIcon->runAction(kit::popIn(0.2f, 0.5f, kIconScale));

  schedule([this](float dt) { gantiIcon(dt); }, 1.0f, "gantiIcon");
  afterOpening();
}

void SceneMenu::afterOpening() {
  freeze = false;

  // The jump height changes sign between the halves, so the clouds bob up and then down while
  // drifting right. The first one starts at 955, reaches 1255 after three steps and goes back to
  // -400.
  for (int i = 0; i < kClouds; ++i) {
    clouds[i]->runAction(RepeatForever::create(Sequence::create({
        JumpBy::create(3.5f, {100, 0}, 6, 1),
        CallFunc::create([this, i] { cek(i); }),
        JumpBy::create(3.5f, {100, 0}, -6, 1),
        CallFunc::create([this, i] { cek(i); }),
    })));
  }

  // The leading delays leave the slide-in time to finish. Both cycles last three seconds plus a
  // wobble, so Map goes on wobbling one second after Play.
  buttonPlay->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(2.0f), kit::wobble(), DelayTime::create(1.0f)})));
  buttonMap->runAction(RepeatForever::create(Sequence::create({DelayTime::create(3.0f), kit::wobble()})));

  // Runs beside the drop: the moves add up and every cycle ends where the drop ended.
  title->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(1.0f, {10, -10}), MoveBy::create(1.0f, {-20, 0}), MoveTo::create(1.0f, kTitleRest)})));

  // From (1148, 567) the plane rises 70, dips 5 and flies 1200 to the left, ending at (-52, 632).
  // It fades out before Place, so the jump back to the start is not seen.
  greenPlane->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(2.0f, {0, 70}), MoveBy::create(0.5f, {0, -5}), MoveBy::create(3.0f, {-1200, 0}),
                        FadeOut::create(0.2f), Place::create(kGreenPlaneStart), FadeIn::create(0.5f)})));

  heli1->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(9.0f, {1500, 0}), Place::create(kHeli1Start)})));
  heli2->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(9.0f, {-1500, 0}), Place::create(kHeli2Start)})));

  smallPlane->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(0.5f), MoveBy::create(3.5f, {1200, 0}), FadeOut::create(0.2f),
                        Place::create(kSmallPlaneStart), FadeIn::create(0.5f)})));

  playAnimTitle();
}

void SceneMenu::cek(int index) {
  if (index < 0 || index >= kClouds) {
    return;
  }
  // Checked between drift steps and not during them, so a cloud can go up to 100 points beyond the
  // limit before it wraps.
  if (clouds[index]->positionX() > kCloudWrapAt) {
    clouds[index]->setPositionX(kCloudWrapTo);
  }
}

// titleReady stays false from here until bTitleFinish, so taps in the meantime cannot start a
// second run over the first. The scaling takes 1 + 0.75 seconds, and sTitleSub follows at 2.35.
void SceneMenu::playAnimTitle() {
  if (!titleReady) {
    return;
  }
  titleReady = false;
  title->runAction(
      Sequence::create({ScaleTo::create(1.0f, 1.2f), EaseBounceOut::create(ScaleTo::create(0.75f, 1.0f))}));
  GlobalVar::playEffect("sfx/title");
  runAction(Sequence::create({DelayTime::create(2.35f), callback(&SceneMenu::sTitleSub)}));
}

void SceneMenu::sTitleSub() {
  const int n = GlobalVar::getRandom(1, 3);
  GlobalVar::playEffect(kit::numbered("sfx/title_sub%d", n));
  GlobalVar::playMainTheme();
  // Each of the three clips has its own wait before the title can be tapped again. With clip 3 the
  // whole run takes 2.35 + 3.3 = 5.65 seconds. The starting value covers a number without a case.
  float wait = 1.0f;
  switch (n) {
  case 1:
    wait = 2.1f;
    break;
  case 2:
    wait = 1.85f;
    break;
  case 3:
    wait = 3.3f;
    break;
  default:
    break;
  }
  runAction(Sequence::create({DelayTime::create(wait), callback(&SceneMenu::bTitleFinish)}));
}

void SceneMenu::bTitleFinish() {
  titleReady = true;
}

void SceneMenu::gantiIcon(float) {
  iconIndex += 1;
  // After the last app the icon starts over from the first.
  if (iconIndex >= MoreAppsVar::totalMoreApps) {
    iconIndex = 0;
  }
  moreAppsIcon->initWithFile(iconPicture(iconIndex));
}

void SceneMenu::touchesBegan(const engine::TouchSet& touches) {
  if (freeze || touches.empty()) {
    return;
  }
  const engine::Vec2 at = touchLocation(touches);
  // The title is tested first, so a point inside both boxes replays the title and does not open
  // More Apps.
  if (title->boundingBox().containsPoint(at)) {
    playAnimTitle();
    return;
  }
  if (!moreAppsFrame->boundingBox().containsPoint(at)) {
    return;
  }
  // Blocks further screen touches during the squeeze; the callback lifts it if More Apps cannot be
  // opened.
  freeze = true;
  GlobalVar::playEffect("sfx/touch");
  selector = kToMoreApps;
  moreAppsIcon->runAction(kit::squash(kIconScale, kIconScale / 2));
  moreAppsFrame->runAction(Sequence::create({kit::squash(1, 0.5f), CallFunc::create([this] {
                                               // A button may have led elsewhere during the squeeze.
                                               if (closing) {
                                                 return;
                                               }
                                               // The selector is written once more because a button
                                               // pressed during the squeeze may have changed it,
                                               // and the route is checked at the moment of leaving.
                                               if (canLeaveWith(kToMoreApps)) {
                                                 selector = kToMoreApps;
                                                 playClosing();
                                               } else {
                                                 unfreeze();
                                               }
                                             })}));
}

void SceneMenu::keyBackClicked() {
  // Does nothing when the scene is already closing, so the back key cannot redirect an exit under
  // way.
  if (closing || !canLeaveWith(kToExit)) {
    return;
  }
  selector = kToExit;
  playClosing();
}

void SceneMenu::ButtonMapCallback(engine::Node*) {
  leaveWith(kToMap);
}

void SceneMenu::ButtonPlayCallback(engine::Node*) {
  leaveWith(kToFirstActivity);
}

void SceneMenu::ButtonForParentsCallback(engine::Node*) {
  leaveWith(kToParentalGate);
}

void SceneMenu::ButtonAudioMutCallback(engine::Node*) {
  GlobalVar::playEffect("sfx/touch");
  // The toggle has already switched when this runs, so index 0 means that sound has just been
  // turned on.
  const bool nowOn = buttonAudio->selectedIndex() == 0;
  GlobalVar::setMusicEnabled(nowOn);
  if (nowOn) {
    // A theme that is already playing is left alone and not started over.
    if (!engine::audio().isBackgroundMusicPlaying()) {
      GlobalVar::playBackgroundMusic("sfx/theme", true);
    }
  } else if (engine::audio().isBackgroundMusicPlaying()) {
    engine::audio().stopBackgroundMusic();
  }
}

// Ends the endless wobbles. It also stops a slide-in that is still running, so a button then stays
// where it had got to.
void SceneMenu::onClosing() {
  buttonPlay->stopAllActions();
  buttonMap->stopAllActions();
}

std::vector<SceneRoute> SceneMenu::routes() const {
  // Sized by kToMoreApps, which therefore has to remain the highest selector; a higher one would
  // write past the end.
  std::vector<SceneRoute> all(kToMoreApps + 1);
  all[kToParentalGate] = {"ScenePersetujuan"};
  all[kToMap] = {"SceneMap"};
  // The first activity is taken from the trip, so Play follows a change in the trip's order
  // without an edit here.
  all[kToFirstActivity] = {trip::first().scene};
  all[kToExit] = {"SceneExit"};
  all[kToMoreApps] = {"SceneMore"};
  return all;
}
