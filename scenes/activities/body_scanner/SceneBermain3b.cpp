/*
 * Runs the body scanner round. init picks the passenger and how many items to find, the Scan
 * button shows that many of the eight item sprites, and each one dragged into the tray counts
 * towards the end. An item's tag and visibility together decide whether it may be picked up. On
 * lifting the finger, a drop in dropZone goes to putIntoTray and a miss to flyBack. When removed
 * reaches count, the light, the X-ray view and the hum stop and the result follows.
 */
#include "scenes/activities/body_scanner/SceneBermain3b.h"

#include <vector>

#include "core/CustomVar.h"
#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"
#include "scenes/kit/ResultPanel.h"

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

// The scene's row: its panel (it shows no passenger strips). Its back key before the panel goes
// back to the luggage scanner (keyBackClicked).
constexpr kit::PanelStyle kPanel{.panelZ = 5, .overlayZ = 4, .menuZ = 5};

// Where each passenger stands in the scanner and where their items hide.
struct Placement {
  Vec2 figure;
  float scaleX = 1;
  float scaleY = 1;
  Vec2 items[SceneBermain3b::kItems];
};

// Indexed by who. In each row the five small items come first and lie low, at y 87 to 178; the
// three big ones lie high, at y 404 to 504. Keep that order, since init picks the picture and
// scale by the same index.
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

SceneBermain3b::SceneBermain3b() : SceneOf(kit::PassengerVariant{}, kPanel) {}

bool SceneBermain3b::init() {
  who = kit::characterIndex(CustomVar::indexCharaScan);
  count = GlobalVar::getRandom(4, 6);
  removed = 0;
  scanned = false;
  const Placement& place = kPlacements[who];
  const int number = kit::characterNumber(who);

  addSprite("gfx/BGBermain3b.png", {512, 384});
  addSprite("gfx/DetectorDalam.png", {512, 276});
  passenger = addSprite(kit::numbered("gfx/Chara%d.png", number), place.figure);
  passenger->setScale(place.scaleX, place.scaleY);
  // Same spot and scale as the passenger, so the X-ray covers the figure exactly once it is shown.
  xray = addSprite(kit::numbered("gfx/CharaScan%d.png", number), place.figure);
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
  // All eight items start hidden at their spots; ButtonScanCallback later shows only count of
  // them, and the others can never be picked up.
  for (int k = 0; k < kItems; ++k) {
    items[k] = addSprite(kit::numbered("gfx/Haram%d.png", k + 1), place.items[k]);
    items[k]->setScale(k < kSmallItems ? kSmallItemScale : 1.0f);
    items[k]->setVisible(false);
    items[k]->setTag(kPickable);
  }
  // The tray is two pictures: the back one above at z 0 and this front one at z 1. An item put
  // back to z 0 therefore lies behind the front rim.
  addSprite("gfx/BaskomLuarScan.png", {145, 97}, 1);
  addResultPictures();
  pointerHand = addSprite("gfx/TanganPointer.png", kPointerSpot, 6);
  pointerHand->setRotation(230);
  addResultOverlay();
  scanButton =
      makeButton("gfx/ButtonScan1.png", "gfx/ButtonScan2.png", kScanButtonSpot, &SceneBermain3b::ButtonScanCallback);
  addMenu({scanButton}, 1);
  addButtonMenu();
  return true;
}

void SceneBermain3b::playOpening() {
  GlobalVar::playGameTheme();
  freeze = true;
  popBackMapButton();
  // Down 70 and up 70 cancel out, so the hand does not drift however long it bobs.
  pointerHand->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(1, {0, -70}), MoveBy::create(1, {0, 70})})));
  afterOpening();
}

void SceneBermain3b::ButtonScanCallback(engine::Node* /*sender*/) {
  // A second run would shuffle again and could show more than count items, while the round ends at
  // exactly count.
  if (freeze || scanned) {
    return;
  }
  pointerHand->stopAllActions();
  pointerHand->setVisible(false);
  GlobalVar::playEffect("sfx/touch");
  scannerSound.start();
  scanButton->setEnabled(false);
  scanned = true;
  xray->setVisible(true);
  // The light sinks from y 467 to -33 in one second, then jumps back to the top, so it sweeps
  // downwards only.
  scanLight->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(1, {0, -500}), Place::create(kScanLightSpot)})));
  // Taking the first count entries of a shuffle gives distinct items: with count 4 and an order
  // starting 6, 1, 3, 0, those four appear.
  const std::vector<int> order = shuffledRange(kItems);
  for (int i = 0; i < count; ++i) {
    items[order[i]]->setVisible(true);
  }
}

// Centred on the zone across, but starting at its y and reaching two picture heights from there. A
// picture 100 wide and 80 high at (156, 98) would give x 106 to 206 and y 98 to 258.
engine::Rect SceneBermain3b::dropZone() const {
  const Vec2 at = trayZone->position();
  const engine::Size size = trayZone->contentSize();
  return {at.x - size.width / 2, at.y, size.width, size.height * 2};
}

void SceneBermain3b::touchesBegan(const engine::TouchSet& touches) {
  if (freeze) {
    return;
  }
  itemDrag.pickUpFirst(items, touches,
                       [](const engine::Node* item) { return item->tag() == kPickable && item->isVisible(); });
}

void SceneBermain3b::touchesMoved(const engine::TouchSet& touches) {
  if (const engine::Touch* finger = kit::dragTouch(*this, touches)) {
    itemDrag.follow(finger->location);
  }
}

void SceneBermain3b::touchesEnded(const engine::TouchSet& touches) {
  if (kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  if (itemDrag.isDragging()) {
    const int k = itemDrag.index();
    if (items[k]->tag() == kPickable && itemDrag.isOver(dropZone())) {
      itemDrag.release();
      putIntoTray(k);
    } else {
      flyBack(k);
    }
  }
  itemDrag.release();
}

// The tag change bars the item from being picked up again, so it is counted once.
void SceneBermain3b::putIntoTray(int k) {
  engine::Sprite* item = items[k];
  GlobalVar::playEffect("sfx/naruh");
  removed += 1;
  item->setZOrder(0);
  item->setTag(kInTray);
  // A random spot in the tray keeps the items from all landing on one point.
  const float x = static_cast<float>(GlobalVar::getRandom(146, 166));
  const float y = static_cast<float>(GlobalVar::getRandom(78, 150));
  item->runAction(MoveTo::create(0.3f, {x, y}));
  if (removed == count) {
    scanLight->stopAllActions();
    scanLight->setVisible(false);
    xray->setVisible(false);
    scannerSound.stop();
    runAction(Sequence::create({DelayTime::create(0.2f), callback(&SceneBermain3b::result)}));
  }
}

void SceneBermain3b::flyBack(int k) {
  // A small item shrinks back to its hiding size on the way.
  itemDrag.flyBack(k < kSmallItems ? Spawn::create({ScaleTo::create(0.5f, kSmallItemScale), itemDrag.wayHome()})
                                   : nullptr);
}

// The drag's callback. The index is negative when no item has been picked up, hence the check.
void SceneBermain3b::gantiZOrder() {
  if (itemDrag.index() >= 0) {
    items[itemDrag.index()]->setZOrder(0);
  }
}

void SceneBermain3b::keyBackClicked() {
  if (resultShown) {
    ButtonContinuCallback(resultPanel().continueButton());
  } else {
    // 2 is the index of the entry that routes() appends, so that entry must stay third in the
    // list.
    leaveWith(2);
  }
}

std::vector<SceneRoute> SceneBermain3b::routes() const {
  std::vector<SceneRoute> all = ActivityScene::routes();
  all.push_back({"SceneBermain3a", MusicOnLeave::Keep});
  return all;
}

// putIntoTray silences the hum only after the last item; this covers a scan that is still running.
void SceneBermain3b::stopSceneSounds() {
  scannerSound.stop();
}
