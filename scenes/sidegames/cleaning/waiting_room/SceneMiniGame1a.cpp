/*
 * Plays the room in a fixed order: sorting, mopping, scrubbing, result. CekTag() ends the sorting,
 * and ProsesHilang() ends each of the two tool phases when counter reaches the number of spots. A
 * tool phase first shows its button; pressing it fades the tool in and starts the hint, and then
 * dragging the tool rubs the spots. fase selects the tool, the spots and the button that answers,
 * and freeze bars input between the steps.
 */
#include "scenes/sidegames/cleaning/waiting_room/SceneMiniGame1a.h"

#include <string>

#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using cleaning::kTagTrash;
using engine::DelayTime;
using engine::FadeIn;
using engine::Sequence;
using engine::Vec2;

REGISTER_SCENE(SceneMiniGame1a);

namespace {

// The panel leads on to the rest room; every effect still playing stops when it comes.
constexpr kit::PanelStyle kPanel = cleaning::roomPanel(true);

constexpr Vec2 kWetPatchSpots[4] = {{351, 103}, {472, 50}, {639, 97}, {719, 44}};
// The order matters: the index decides between the backrest and the seat picture, and when a move
// touches several stains the first in this list is rubbed.
constexpr Vec2 kStainSpots[15] = {{166, 301}, {254, 257}, {292, 326}, {430, 268}, {582, 322},
                                  {618, 259}, {744, 292}, {585, 255}, {122, 223}, {309, 222},
                                  {405, 222}, {464, 224}, {573, 223}, {719, 221}, {914, 220}};
// The first eight stains are on the backrests, the rest on the seats.
constexpr int kBackrestStains = 8;
constexpr Vec2 kTrashSpots[5] = {{508, 97}, {636, 220}, {211, 136}, {780, 63}, {875, 243}};

constexpr Vec2 kLostSpots[cleaning::kLostItemCount] = {{456, 231}, {616, 370}, {736, 270}, {256, 231}, {416, 370}};

// The spots the hint hand rubs: wet patch 3 for the mop, stain 2 for the sponge.
constexpr int kMopHintSpot = 2;
// Counted from 0, so this is the stain at {254, 257}.
constexpr int kSpongeHintSpot = 1;

} // namespace

SceneMiniGame1a::SceneMiniGame1a() : SceneOf(kPanel) {}

bool SceneMiniGame1a::init() {
  counter = 0;
  selectedIndex = -1;
  fase = kCreated;
  sparkleGroup = kNoSparkles;
  // Nothing has been rubbed yet, so there is no sound to stop, only a clean start for both tools.
  mop.rubSound.forget();
  sponge.rubSound.forget();

  background = addSprite("gfx/BGMiniGame1.png", {512, 384});
  // Each tool carries its panel together with the panel's two resting places; both panels start at
  // the outer one.
  mop.panel = addSprite("gfx/PanelButtonPel.png", kMopPanelOut);
  mop.panelIn = kMopPanelIn;
  mop.panelOut = kMopPanelOut;
  sponge.panel = addSprite("gfx/PanelButtonSponge.png", kSpongePanelOut);
  sponge.panelIn = kSpongePanelIn;
  sponge.panelOut = kSpongePanelOut;
  for (int k = 0; k < kWetPatchCount; ++k) {
    wetPatches.push_back(addSpot(kit::numbered("gfx/Basah%d.png", k + 1), kWetPatchSpots[k]));
  }
  basketInner = addSprite("gfx/BaskomLFDalam.png", kBasketPosition);
  // The shadow lies under the basket.
  addSprite("gfx/BaskomBayanganWait.png", {135, -10}, -1, basketInner);
  // The basket is two pictures, so that a lost item can lie in it: the items have z 0 and are
  // added after the inner half, which puts them over it but behind this front at z 2.
  basketFront = addSprite("gfx/BaskomLFDepan.png", kBasketFrontPosition, 2);
  seats = addSprite("gfx/KursiPenumpang.png", {513, 243});
  for (int k = 0; k < kStainCount; ++k) {
    stains.push_back(addSpot(k < kBackrestStains ? "gfx/Noda1Sandaran.png" : "gfx/Noda2Dudukan.png", kStainSpots[k]));
  }
  mop.sprite = addSprite("gfx/Pel.png", kMopPosition);
  mop.sprite->setOpacity(0);

  // Trash goes in first, then the lost items, so index kTrashCount is the first lost item.
  // STATE1() and CekTag() both rely on that split.
  std::vector<engine::Sprite*> things;
  for (int k = 0; k < kTrashCount; ++k) {
    engine::Sprite* trash = addSprite(kit::numbered("gfx/Sampah%d.png", k + 1), kTrashSpots[k]);
    trash->setTag(kTagTrash);
    things.push_back(trash);
  }
  for (int k = 0; k < cleaning::kLostItemCount; ++k) {
    things.push_back(addLostItem(k, kLostSpots[k]));
  }
  sponge.sprite = addSprite("gfx/Sponge.png", kSpongePosition);
  sponge.sprite->setOpacity(0);

  addTrashBin(kBinPosition, 1, "gfx/TempatSampahBayanganWait.png");

  // The items are added after the bin but are drawn under it (z 0 against its 1).
  setSortingItems(things);

  hintHand = addSprite("gfx/TanganPointer.png", kHintStart, 2);
  hintHand->setVisible(false);

  addResultPictures();
  addResultOverlay();
  sponge.button = makeButton("gfx/ButtonSponge1.png", "gfx/ButtonSponge2.png", kSpongeButtonPosition,
                             &SceneMiniGame1a::ButtonSpongeCallback);
  // Hidden until its phase shows it. The buttons are not disabled here; their callbacks check the
  // phase instead.
  sponge.button->setScale(0);
  mop.button =
      makeButton("gfx/ButtonPel1.png", "gfx/ButtonPel2.png", kMopButtonPosition, &SceneMiniGame1a::ButtonPelCallback);
  mop.button->setScale(0);
  addButtonMenu({sponge.button, mop.button});
  return true;
}

void SceneMiniGame1a::playOpening() {
  GlobalVar::playGameTheme();
  // Lifted again by afterOpening() in the same call, since no opening animation has to be waited
  // for.
  freeze = true;
  popBackMapButton();
  afterOpening();
}

void SceneMiniGame1a::afterOpening() {
  freeze = false;
  STATE1();
}

void SceneMiniGame1a::STATE1() {
  fase = kSorting;
  counter = 0;
  // The hint shows one piece of each kind: the first trash for the bin and the first lost item for
  // the basket. Trash at {508, 97} puts the hand at {558, 47}.
  const Vec2 trash1 = items[0]->position();
  const Vec2 lost1 = items[kTrashCount]->position();
  loopHint(hintHand->position(), 0,
           cleaning::sortingGesture(trashBin->position() + Vec2{50, -70}, lost1 + Vec2{50, -50},
                                    basketInner->position() + Vec2{50, -30}, trash1 + Vec2{50, -50}));
}

void SceneMiniGame1a::CekTag() {
  // Each settled item gives the room back to the child; the freeze returns below only when the
  // last one is sorted.
  freeze = false;
  if (counter < kItemCount) {
    return;
  }
  // Everything is sorted: the bin and the basket with the lost items leave the room.
  freeze = true;
  // The argument is the index where the lost items begin.
  clearSortingArea(kTrashCount);
  // Unfreezing must come before STATE2(), which freezes the room again for its own second; the
  // other way round it would cancel that freeze.
  runAction(Sequence::create(
      {DelayTime::create(1), callback(&SceneMiniGame1a::unfreeze), callback(&SceneMiniGame1a::STATE2)}));
}

void SceneMiniGame1a::STATE2() {
  enterToolPhase(kMopping);
}

void SceneMiniGame1a::STATE3() {
  enterToolPhase(kScrubbing);
}

// Starts either tool phase: kMopping brings the mop's button, any other value the sponge's.
// Touches wait one second while the button comes in.
void SceneMiniGame1a::enterToolPhase(int which) {
  fase = which;
  counter = 0;
  freeze = true;
  showToolButton(which == kMopping ? mop : sponge);
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneMiniGame1a::unfreeze)}));
}

void SceneMiniGame1a::ButtonPelCallback(engine::Node*) {
  // The phase test makes a button work only in its own phase, so the mop's button does nothing
  // once scrubbing has begun.
  if (!freeze && fase == kMopping) {
    toolButtonPressed(kMopping);
  }
}

void SceneMiniGame1a::ButtonSpongeCallback(engine::Node*) {
  if (!freeze && fase == kScrubbing) {
    toolButtonPressed(kScrubbing);
  }
}

void SceneMiniGame1a::toolButtonPressed(int which) {
  cleaning::Tool& tool = which == kMopping ? mop : sponge;
  GlobalVar::playEffect("sfx/touch");
  freeze = true;
  tool.sprite->runAction(FadeIn::create(1));
  // The panel starts to leave at once while the tool fades in for a second; then the room
  // unfreezes and the hint begins, with the tool fully visible.
  runAction(Sequence::create({callback(&SceneMiniGame1a::AnimSudahPencetButton), DelayTime::create(1),
                              callback(&SceneMiniGame1a::unfreeze), callback(&SceneMiniGame1a::petunjuk)}));
}

void SceneMiniGame1a::AnimSudahPencetButton() {
  // A version without arguments, usable as a callback: it finds the current tool by phase and
  // hands it to the inherited method.
  if (cleaning::Tool* tool = phaseTool()) {
    CleaningScene::AnimSudahPencetButton(*tool);
  }
}

void SceneMiniGame1a::petunjuk() {
  cleaning::Tool* tool = phaseTool();
  if (tool == nullptr) {
    return;
  }
  const Vec2 from = tool->sprite->position() + Vec2{50, -50};
  // The hand rubs 50 below the chosen spot: {639, 47} for the mop and {254, 207} for the sponge.
  const engine::Sprite* target = fase == kMopping ? wetPatches[kMopHintSpot] : stains[kSpongeHintSpot];
  loopHint(from, 225, cleaning::toolGesture(from, target->position() + Vec2{0, -50}));
}

// Null before the sorting and during it, so callers must test the result.
cleaning::Tool* SceneMiniGame1a::phaseTool() {
  switch (fase) {
  case kMopping:
    return &mop;
  case kScrubbing:
    return &sponge;
  default:
    return nullptr;
  }
}

const std::vector<engine::Sprite*>& SceneMiniGame1a::phaseSpots() const {
  // Any phase other than mopping gives the stains, so the answer means something only where
  // phaseTool() is not null.
  return fase == kMopping ? wetPatches : stains;
}

void SceneMiniGame1a::touchesBegan(const engine::TouchSet& touches) {
  if (freeze) {
    return;
  }
  if (fase == kSorting) {
    grabItem(touches);
  } else if (cleaning::Tool* tool = phaseTool()) {
    grabTool(*tool, touches);
  }
}

void SceneMiniGame1a::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  // Moves count only while something is held and come from the finger that holds it.
  if (!isDragging() || finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  if (fase == kSorting) {
    moveItem(at);
    return;
  }
  cleaning::Tool* tool = phaseTool();
  if (tool == nullptr) {
    return;
  }
  const int hit = moveTool(*tool, at, phaseSpots());
  if (hit >= 0) {
    // At most one spot per move: the first in order.
    selectedIndex = hit;
    ProsesHilang();
  }
}

void SceneMiniGame1a::ProsesHilang() {
  // One method serves both tools; the phase decides the spots, the strength of a rub and what
  // follows the last one.
  const bool mopping = fase == kMopping;
  rubSpot(phaseSpots(), selectedIndex, mopping ? cleaning::kWetPatchRubStep : cleaning::kStainRubStep);
  if (mopping && counter == kWetPatchCount) {
    // The finger is usually still down when the last patch goes, so the sound is stopped here and
    // not left until the finger lifts.
    mop.rubSound.stop();
    sparkleGroup = kWetPatchSparkles;
    mop.button->setColor({100, 100, 100});
    freeze = true;
    retireTool(mop);
    // The sparkles start after one second and the sponge phase right behind them. STATE3() stays
    // last because it freezes the room again.
    runAction(Sequence::create({DelayTime::create(1), callback(&SceneMiniGame1a::panggilPartikel),
                                callback(&SceneMiniGame1a::unfreeze), callback(&SceneMiniGame1a::STATE3)}));
  } else if (!mopping && counter == kStainCount) {
    sponge.rubSound.stop();
    toolDrag.release();
    sparkleGroup = kStainSparkles;
    freeze = true;
    retireTool(sponge);
    // The sparkles get two seconds to themselves, so the result comes three seconds after the last
    // stain.
    runAction(Sequence::create({DelayTime::create(1), callback(&SceneMiniGame1a::panggilPartikel),
                                callback(&SceneMiniGame1a::unfreeze), DelayTime::create(2),
                                callback(&SceneMiniGame1a::result)}));
  }
}

void SceneMiniGame1a::touchesEnded(const engine::TouchSet& touches) {
  if (!isDragging() || kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  if (fase == kSorting) {
    dropItem();
  } else if (cleaning::Tool* tool = phaseTool()) {
    releaseTool(*tool);
  }
  // Both drags are let go whatever the phase, after the branches above have finished with them.
  itemDrag.release();
  toolDrag.release();
}

void SceneMiniGame1a::panggilPartikel() {
  GlobalVar::playEffect("sfx/star");
  // ProsesHilang() sets the group before it schedules this callback; with no group set, only the
  // sound plays.
  if (sparkleGroup == kWetPatchSparkles) {
    sparkleOver(wetPatches, {50, 0});
  } else if (sparkleGroup == kStainSparkles) {
    sparkleOver(stains, {50, 0});
  }
}

// The stored sounds are dropped and not stopped, because they have already ended.
void SceneMiniGame1a::haltForResult() {
  // The panel has just stopped every effect.
  mop.rubSound.forget();
  sponge.rubSound.forget();
}

void SceneMiniGame1a::stopSceneSounds() {
  mop.rubSound.stop();
  sponge.rubSound.stop();
}
