#include "scenes/activities/body_scanner/SceneBermain3b.h"

#include <cstdio>
#include <string>

#include "core/CustomVar.h"

using engine::DelayTime;
using engine::MoveBy;
using engine::MoveTo;
using engine::Place;
using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

REGISTER_SCENE(SceneBermain3b);

namespace {

std::string numbered(const char* pattern, int n) {
  char name[32];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

// Where each passenger stands in the scanner and where their items hide.
struct Placement {
  Vec2 figure;
  float scaleX;
  float scaleY;
  Vec2 items[SceneBermain3b::kItems];
};

constexpr Placement kPlacements[kit::kCharacterCount] = {
    {{509, 277},
     1,
     1,
     {{502, 178}, {554, 157}, {532, 178}, {512, 137}, {482, 157}, {482, 504}, {512, 504}, {572, 484}}},
    {{509, 277},
     1,
     0.9f,
     {{502, 128}, {554, 107}, {532, 128}, {512, 87}, {482, 107}, {482, 424}, {512, 424}, {572, 414}}},
    {{509, 277},
     1,
     1,
     {{502, 178}, {554, 127}, {532, 148}, {512, 107}, {482, 127}, {482, 504}, {512, 504}, {572, 464}}},
    {{509, 277},
     1,
     1,
     {{552, 178}, {604, 157}, {582, 178}, {562, 137}, {532, 157}, {482, 504}, {512, 504}, {572, 504}}},
    {{509, 247},
     0.7f,
     0.9f,
     {{502, 158}, {554, 107}, {532, 128}, {532, 168}, {482, 107}, {482, 424}, {512, 424}, {552, 404}}},
    {{509, 277},
     1,
     1,
     {{502, 178}, {554, 127}, {532, 148}, {512, 107}, {482, 127}, {482, 464}, {512, 464}, {572, 434}}},
};

} // namespace

bool SceneBermain3b::init() {
  initScene();
  who = kit::characterIndex(CustomVar::indexCharaScan);
  count = GlobalVar::getRandom(4, 6);
  removed = 0;
  selectedItem = -1;
  scannerSound = -1;
  scanned = false;
  dragging = false;
  const Placement& place = kPlacements[who];
  const int number = kit::characterNumber(who);

  addSprite("gfx/BGBermain3b.png", {512, 384});
  addSprite("gfx/DetectorDalam.png", {512, 276});
  passenger = addSprite(numbered("gfx/Chara%d.png", number), place.figure);
  passenger->setScale(place.scaleX, place.scaleY);
  xray = addSprite(numbered("gfx/CharaScan%d.png", number), place.figure);
  xray->setScale(place.scaleX, place.scaleY);
  xray->setVisible(false);
  addSprite("gfx/TeleponBox.png", {934, 289});
  scanLight = addSprite("gfx/CahayaScanner.png", kScanLightSpot);
  addSprite("gfx/DetectorLuar.png", {509, 311});
  addSprite("gfx/DetectorSamping.png", {511, 66});
  addSprite("gfx/BaskomDalamScan.png", {146, 98});
  // The zone is never seen; only its place and picture size count (dropZone), so its tilt is left
  // out and its stretch kept for the look of the layout only.
  trayZone = addSprite("gfx/PesawatPintuPenumpang.png", kTrayZoneSpot);
  trayZone->setScaleX(1.5f);
  trayZone->setOpacity(0);
  for (int k = 0; k < kItems; ++k) {
    items[k] = addSprite(numbered("gfx/Haram%d.png", k + 1), place.items[k]);
    items[k]->setScale(k < kSmallItems ? kSmallItemScale : 1.0f);
    items[k]->setVisible(false);
    items[k]->setTag(kPickable);
  }
  addSprite("gfx/BaskomLuarScan.png", {145, 97}, 1);
  addResultPictures();
  pointerHand = addSprite("gfx/TanganPointer.png", kPointerSpot, 6);
  pointerHand->setRotation(230);
  addResultOverlay();
  scanButton =
      makeButton("gfx/ButtonScan1.png", "gfx/ButtonScan2.png", kScanButtonSpot, &SceneBermain3b::ButtonScanCallback);
  addMenu({scanButton}, 1);
  addButtonMenu();

  enableInput();
  playOpening();
  return true;
}

void SceneBermain3b::playOpening() {
  GlobalVar::playGameTheme();
  freeze = true;
  popBackMapButton();
  pointerHand->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(1, {0, -70}), MoveBy::create(1, {0, 70})})));
  afterOpening();
}

void SceneBermain3b::ButtonScanCallback(engine::Node* /*sender*/) {
  if (freeze || scanned) {
    return;
  }
  pointerHand->stopAllActions();
  pointerHand->setVisible(false);
  GlobalVar::playEffect("sfx/touch");
  scannerSound = static_cast<int>(GlobalVar::playEffectLoop("sfx/scanner"));
  scanButton->setEnabled(false);
  scanned = true;
  xray->setVisible(true);
  scanLight->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(1, {0, -500}), Place::create(kScanLightSpot)})));
  int order[kItems];
  for (int i = 0; i < kItems; ++i) {
    order[i] = i;
  }
  shuffle(order, kItems);
  for (int i = 0; i < count; ++i) {
    items[order[i]]->setVisible(true);
  }
}

engine::Rect SceneBermain3b::dropZone() const {
  const Vec2 at = trayZone->position();
  const engine::Size size = trayZone->contentSize();
  return {at.x - size.width / 2, at.y, size.width, size.height * 2};
}

void SceneBermain3b::touchesBegan(const engine::TouchSet& touches) {
  if (freeze) {
    return;
  }
  const Vec2 at = touchLocation(touches);
  for (int k = 0; k < kItems; ++k) {
    engine::Sprite* item = items[k];
    if (item->tag() == kPickable && item->isVisible() && item->boundingBox().containsPoint(at)) {
      GlobalVar::playEffect("sfx/button1");
      selectedItem = k;
      dragging = true;
      pickUpPoint = item->position();
      return;
    }
  }
}

void SceneBermain3b::touchesMoved(const engine::TouchSet& touches) {
  if (!dragging || selectedItem < 0) {
    return;
  }
  engine::Sprite* item = items[selectedItem];
  item->setPosition(touchLocation(touches));
  item->setZOrder(2);
  item->setScale(1);
}

void SceneBermain3b::touchesEnded(const engine::TouchSet& touches) {
  if (dragging && selectedItem >= 0) {
    engine::Sprite* item = items[selectedItem];
    if (item->tag() == kPickable && item->boundingBox().intersectsRect(dropZone())) {
      putIntoTray(selectedItem);
    } else {
      flyBack(selectedItem);
    }
  }
  dragging = false;
}

void SceneBermain3b::putIntoTray(int k) {
  engine::Sprite* item = items[k];
  GlobalVar::playEffect("sfx/naruh");
  removed += 1;
  item->setZOrder(0);
  item->setTag(kInTray);
  const float x = static_cast<float>(GlobalVar::getRandom(146, 166));
  const float y = static_cast<float>(GlobalVar::getRandom(78, 150));
  item->runAction(MoveTo::create(0.3f, {x, y}));
  if (removed == count) {
    scanLight->stopAllActions();
    scanLight->setVisible(false);
    xray->setVisible(false);
    stopScannerSound();
    runAction(Sequence::create({DelayTime::create(0.2f), callback(&SceneBermain3b::result)}));
  }
}

void SceneBermain3b::flyBack(int k) {
  engine::Sprite* item = items[k];
  freeze = true;
  GlobalVar::playEffect("sfx/bendabalik");
  engine::FiniteTimeAction* way = MoveTo::create(0.5f, pickUpPoint);
  if (k < kSmallItems) {
    way = Spawn::create({ScaleTo::create(0.5f, kSmallItemScale), way});
  }
  item->runAction(Sequence::create({way, callback(&SceneBermain3b::gantiZOrder), callback(&SceneBermain3b::unfreeze)}));
}

void SceneBermain3b::gantiZOrder() {
  if (selectedItem >= 0) {
    items[selectedItem]->setZOrder(0);
  }
}

void SceneBermain3b::keyBackClicked() {
  if (resultShown) {
    ButtonContinuCallback(panel.continueButton());
  } else {
    leaveWith(2);
  }
}

SceneRoute SceneBermain3b::route(int selectorValue) const {
  if (selectorValue == 2) {
    return {"SceneBermain3a", MusicOnLeave::Keep};
  }
  return ActivityScene::route(selectorValue);
}

void SceneBermain3b::stopScannerSound() {
  if (scannerSound >= 0) {
    engine::audio().stopEffect(static_cast<unsigned>(scannerSound));
    scannerSound = -1;
  }
}

void SceneBermain3b::stopSceneSounds() {
  stopScannerSound();
}
