/*
 * Runs the room as a chain of phases held in fase: the trash, the empty roll, then a loop of
 * panel, tool button, job and result(), which brings the panel back while a job is left. Touches
 * are routed by fase, and freeze shuts them out while timed sequences play; the callbacks at the
 * end of those sequences unfreeze the room and take the next step. counter is shared by the
 * phases, so each one clears it on entry. Brushing, mopping and wiping run through one common path
 * driven by the rubbings table, while the liquid and the new roll have their own code. The brush
 * stays locked until the last crust has its liquid.
 */
#include "scenes/sidegames/cleaning/rest_room/SceneMiniGame1b.h"

#include "scenes/kit/Animations.h"
#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using cleaning::kTagTrash;
using engine::DelayTime;
using engine::FadeIn;
using engine::Sequence;
using engine::Vec2;

REGISTER_SCENE(SceneMiniGame1b);

namespace {

// The panel leads on to the cabin; the effects still playing are left alone.
constexpr kit::PanelStyle kPanel = cleaning::roomPanel();

// Ordered from top to bottom: the first kUpperCrusts entries (y 459, 385 and 343) take the upper
// blob offset and scale, so a change of order changes how the liquid looks. The index also picks
// the picture, k + 1.
constexpr Vec2 kCrustSpots[6] = {{715, 459}, {673, 385}, {758, 343}, {632, 239}, {694, 200}, {718, 138}};
// The liquid hangs from just above its crust: higher on the three upper crusts, and more of it.
constexpr Vec2 kUpperBlobOffset{0, 32};
// Crust 3 at {632, 239} hangs its blob from {632, 259}; crust 0 at {715, 459}, an upper one, from
// {715, 491}.
constexpr Vec2 kLowerBlobOffset{0, 20};
constexpr float kUpperBlobScale = 1.5f;
constexpr float kLowerBlobScale = 0.8f;
constexpr int kUpperCrusts = 3;
constexpr Vec2 kWetPatchSpots[4] = {{113, 27}, {201, 59}, {342, 31}, {650, 50}};
constexpr Vec2 kStainSpots[5] = {{445, 429}, {317, 518}, {199, 421}, {203, 579}, {450, 523}};
constexpr Vec2 kTrashSpots[3] = {{218, 36}, {741, 40}, {569, 38}};

// A blob with its crust and a wall stain each take 15 rubs; a wet patch 45.
constexpr int kScrubRubStep = 15;

// Tint for the button of a finished job, and for the placeholder that stands in for the locked
// brush.
constexpr engine::Color3B kDone{100, 100, 100};

// The tool buttons pop one after another as the panel comes in.
constexpr float kLiquidPop = 1.1f;
// The brush button and its placeholder both use this time, so they grow together.
constexpr float kBrushPop = 1.2f;
constexpr float kClothPop = 1.2f;
constexpr float kTissuePop = 1.4f;
constexpr float kMopPop = 1.5f;

} // namespace

SceneMiniGame1b::SceneMiniGame1b() : SceneOf(kPanel) {}

// Builds the room back to front: sprites of equal z are drawn in the order they are added, so
// moving a block changes what covers what. The rubbings table comes last because it reads
// positions of spots created further up.
bool SceneMiniGame1b::init() {
  counter = 0;
  selectedIndex = -1;
  fase = kCreated;
  sparkleGroup = kNoSparkles;
  brushAllowed = false;
  poured = false;
  // The members of Jobs default to true, so the empty braces mean that all five jobs are still to
  // do.
  jobs = {};
  freezeOnDrop = false;
  hideDropped = true;
  itemDrag.style.flyBackSeconds = 0.3f;

  background = addSprite("gfx/BGMiniGame1b.png", {512, 384});
  toolPanel = addSprite("gfx/PanelButton.png", kToolPanelOut);
  for (int k = 0; k < kWetPatchCount; ++k) {
    wetPatches.push_back(addSpot(kit::numbered("gfx/Basah%d.png", k + 1), kWetPatchSpots[k]));
  }
  flushLever = addSprite("gfx/ButtonFlush.png", kFlushPosition);
  // The pivot lies a fifth of the way in from the left end, so pullFlush() swings the lever about
  // that point and not about its middle.
  flushLever->setAnchorPoint({0.2f, 0.5f});
  for (int k = 0; k < kCrustCount; ++k) {
    crusts.push_back(addSpot(kit::numbered("gfx/KerakToilet%d.png", k + 1), kCrustSpots[k]));
    engine::Sprite* blob =
        addSpot("gfx/CairanPembersih.png", kCrustSpots[k] + (k < kUpperCrusts ? kUpperBlobOffset : kLowerBlobOffset));
    // Hung by the middle of its top edge, so when pour() scales it up from 0 the liquid runs
    // downwards and its upper edge stays in place.
    blob->setAnchorPoint({0.5f, 1});
    blob->setScale(0);
    blobs.push_back(blob);
  }
  for (const Vec2 at : kStainSpots) {
    stains.push_back(addSpot("gfx/Noda1Sandaran.png", at));
  }
  std::vector<engine::Sprite*> trash;
  for (int k = 0; k < kTrashCount; ++k) {
    engine::Sprite* t = addSprite(kit::numbered("gfx/Sampah%d.png", k + 1), kTrashSpots[k]);
    t->setTag(kTagTrash);
    trash.push_back(t);
  }
  setSortingItems(trash);
  brush.sprite = addSprite("gfx/Sikat.png", kBrushPosition);
  brush.sprite->setOpacity(0);
  newRoll = addSprite("gfx/Tissue.png", kTissueButtonPosition, 3);
  newRoll->setOpacity(0);
  emptyRoll = addSprite("gfx/TissueKosong.png", kEmptyRollPosition);
  emptyRoll->setTag(kTagTrash);
  // Read now, before the empty roll can be dragged to the bin, because the new roll later flies to
  // this place.
  rollHolder = emptyRoll->position();
  bottle = addSprite("gfx/Wipol.png", kBottlePosition, 5);
  bottle->setAnchorPoint({0, 0.5f});
  bottle->setOpacity(0);
  cloth.sprite = addSprite("gfx/Lap.png", kClothPosition);
  cloth.sprite->setOpacity(0);
  mop.sprite = addSprite("gfx/Pel.png", kMopPosition);
  mop.sprite->setOpacity(0);

  addTrashBin(kBinPosition, 0);

  hintHand = addSprite("gfx/TanganPointer.png", kHintStart, 16);
  hintHand->setVisible(false);

  addResultPictures();
  addResultOverlay();
  liquidButton = makeButton("gfx/ButtonWipol1.png", "gfx/ButtonWipol2.png", kLiquidButtonPosition,
                            &SceneMiniGame1b::ButtonWipolCallback);
  brush.button = makeButton("gfx/ButtonSikat1.png", "gfx/ButtonSikat2.png", kBrushButtonPosition,
                            &SceneMiniGame1b::ButtonSikatCallback);
  cloth.button =
      makeButton("gfx/ButtonLap1.png", "gfx/ButtonLap2.png", kClothButtonPosition, &SceneMiniGame1b::ButtonLapCallback);
  tissueButton = makeButton("gfx/ButtonTissue1.png", "gfx/ButtonTissue2.png", kTissueButtonPosition,
                            &SceneMiniGame1b::ButtonTissueCallback);
  mop.button =
      makeButton("gfx/ButtonPel1.png", "gfx/ButtonPel2.png", kMopButtonPosition, &SceneMiniGame1b::ButtonPelCallback);
  // Scale 0 hides the buttons until the panel first comes in; they are disabled as well, so they
  // take no touches before their job is offered.
  for (engine::ImageButton* b : toolButtons()) {
    b->setScale(0);
    b->setEnabled(false);
  }
  addButtonMenu({cloth.button, mop.button, brush.button, tissueButton, liquidButton});
  // Drawn over the brush button until the brush may be taken.
  brushPlaceholder = addSprite("gfx/ButtonSikat1.png", kBrushButtonPosition, 15);
  brushPlaceholder->setColor(kDone);
  brushPlaceholder->setScale(0);

  // The order must follow the phases kBrushing, kMopping and kWiping, because phaseRubbing()
  // indexes with fase - kBrushing. The entries hold pointers to members of this scene, so those
  // members must stay where they are. A hint target is a spot plus an offset: crust 0 at {715,
  // 459} gives {725, 404}.
  rubbings = {
      {&brush, &blobs, &crusts, kScrubRubStep, &jobs.brush, kCrustSparkles, crusts[0]->position() + Vec2{10, -55},
       &SceneMiniGame1b::ProsesHilang},
      {&mop, &wetPatches, nullptr, cleaning::kWetPatchRubStep, &jobs.mop, kWetPatchSparkles,
       wetPatches[2]->position() + Vec2{0, -50}, &SceneMiniGame1b::ProsesHilangBasah},
      {&cloth, &stains, nullptr, kScrubRubStep, &jobs.cloth, kStainSparkles, stains[1]->position() + Vec2{0, -50},
       &SceneMiniGame1b::ProsesHilangNoda},
  };
  return true;
}

// Gathers the buttons from the three tools and the two separate members, from the top of the panel
// to the bottom, for the loops that treat all five alike.
std::vector<engine::ImageButton*> SceneMiniGame1b::toolButtons() const {
  return {liquidButton, brush.button, cloth.button, tissueButton, mop.button};
}

// There is no opening animation to wait for: afterOpening() runs in the same call, so the freeze
// set here is lifted again before this method returns.
void SceneMiniGame1b::playOpening() {
  GlobalVar::playGameTheme();
  freeze = true;
  buttonDisetEnabledFalse();
  popBackMapButton();
  afterOpening();
}

void SceneMiniGame1b::afterOpening() {
  freeze = false;
  STATE1();
}

// --- trash and the empty roll ----------------------------------------------------------------

void SceneMiniGame1b::STATE1() {
  fase = kTrash;
  counter = 0;
  poured = false;
  loopHint(hintHand->position(), 0, cleaning::oneLegGesture(trashBin->position() + Vec2{50, -70}, kHintStart));
}

void SceneMiniGame1b::CekTag() {
  // Trash still settling once the room has moved on to the roll changes nothing: the roll's own
  // freeze holds, and the roll's phase begins once.
  if (fase != kTrash) {
    return;
  }
  // Unfreezes after each piece so that the next can be taken. With counter at 1 or 2 the phase
  // goes on; at 3 the room moves to the roll.
  freeze = false;
  if (counter == kTrashCount) {
    STATE2();
  }
}

void SceneMiniGame1b::STATE2() {
  fase = kEmptyRoll;
  counter = 0;
  poured = false;
  // Replaces the three pieces of trash, so that sorting now deals with the empty roll alone.
  setSortingItems({emptyRoll});
  const Vec2 beside = emptyRoll->position() + Vec2{50, -50};
  loopHint(beside, 0, cleaning::oneLegGesture(trashBin->position() + Vec2{30, -70}, beside));
}

// Runs once the roll has gone into the bin. With a single item there is nothing to count, so this
// phase ends here and not through CekTag().
void SceneMiniGame1b::rollThrown() {
  unfreeze();
  animPilihanButtonMuncul();
}

// --- the tool panel --------------------------------------------------------------------------

void SceneMiniGame1b::animPilihanButtonMuncul() {
  freeze = true;
  // A relative move: the panel goes from x -132 to 68, and animPilihanButtonKeluar() takes the
  // same distance back. The two have to alternate, or the panel ends up in the wrong place.
  toolPanel->runAction(engine::MoveBy::create(1, kToolPanelSlide));
  liquidButton->runAction(kit::popIn(kLiquidPop));
  brush.button->runAction(kit::popIn(kBrushPop));
  // The placeholder is hidden for good by the sixth pour; after that the brush button pops in
  // alone.
  if (brushPlaceholder->isVisible()) {
    brushPlaceholder->runAction(kit::popIn(kBrushPop));
  }
  cloth.button->runAction(kit::popIn(kClothPop));
  tissueButton->runAction(kit::popIn(kTissuePop));
  mop.button->runAction(kit::popIn(kMopPop));
  // Lifted at once and not after the slide, so a button can be chosen while the panel is still
  // coming in.
  unfreeze();
  buttonDisetEnabledTrue();
}

void SceneMiniGame1b::animPilihanButtonKeluar() {
  stopHint();
  buttonDisetEnabledFalse();
  const std::vector<engine::ImageButton*> buttons = toolButtons();
  // Copied as plain nodes so that the placeholder, which is a sprite and not a button, can go
  // through the same loop.
  std::vector<engine::Node*> going(buttons.begin(), buttons.end());
  if (brushPlaceholder->isVisible()) {
    going.push_back(brushPlaceholder);
  }
  for (engine::Node* b : going) {
    // A button chosen while the others still pop: none of them pops back after the panel has gone.
    b->stopAllActions();
    b->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0)));
  }
  // Waits the 0.2 seconds the buttons take to shrink, then slides out in another 0.2, well within
  // the second that chooseTool() waits.
  toolPanel->runAction(Sequence::create({DelayTime::create(0.2f), engine::MoveBy::create(0.2f, -kToolPanelSlide)}));
}

void SceneMiniGame1b::buttonDisetEnabledTrue() {
  liquidButton->setEnabled(jobs.liquid);
  cloth.button->setEnabled(jobs.cloth);
  tissueButton->setEnabled(jobs.tissue);
  mop.button->setEnabled(jobs.mop);
  // jobs.brush says that the scrubbing is still to do, brushAllowed that it may start. The second
  // turns true with the sixth pour and false again when the brush is chosen.
  brush.button->setEnabled(jobs.brush && brushAllowed);
}

void SceneMiniGame1b::buttonDisetEnabledFalse() {
  for (engine::ImageButton* b : toolButtons()) {
    b->setEnabled(false);
  }
}

bool SceneMiniGame1b::placeholderTapped(Vec2 at) const {
  // A tap counts only once the placeholder has fully popped in. The limit is just under 1 because
  // an animated scale may not land on exactly 1.
  return brushPlaceholder->isVisible() && brushPlaceholder->scale() >= 0.999f && !brushAllowed &&
         brushPlaceholder->boundingBox().containsPoint(at);
}

void SceneMiniGame1b::petunjuk() {
  loopHint(liquidButton->position() + Vec2{50, -50}, 225, cleaning::blinkGesture());
}

// --- the tool buttons ------------------------------------------------------------------------

void SceneMiniGame1b::chooseTool(engine::Sprite* tool, void (SceneMiniGame1b::*state)()) {
  freeze = true;
  counter = 0;
  tool->runAction(FadeIn::create(1));
  // The wait equals the fade-in, so the phase starts when the tool is fully visible. Until then
  // fase still holds the previous phase, and the freeze keeps touches from being handled as part
  // of it.
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneMiniGame1b::unfreeze), callback(state)}));
}

void SceneMiniGame1b::ButtonWipolCallback(engine::Node*) {
  // Buttons are called by the menu without passing through touchesBegan(), so each tool callback
  // has to test freeze for itself.
  if (freeze) {
    return;
  }
  GlobalVar::playEffect("sfx/touch");
  animPilihanButtonKeluar();
  chooseTool(bottle, &SceneMiniGame1b::STATE3);
}

void SceneMiniGame1b::ButtonSikatCallback(engine::Node*) {
  if (freeze) {
    return;
  }
  animPilihanButtonKeluar();
  GlobalVar::playEffect("sfx/touch");
  // The permission is used up here. If it stayed set, result() would bring the panel back even
  // after the fifth job.
  brushAllowed = false;
  chooseTool(brush.sprite, &SceneMiniGame1b::STATE4);
}

void SceneMiniGame1b::ButtonPelCallback(engine::Node*) {
  if (freeze) {
    return;
  }
  GlobalVar::playEffect("sfx/touch");
  animPilihanButtonKeluar();
  chooseTool(mop.sprite, &SceneMiniGame1b::STATE5);
}

void SceneMiniGame1b::ButtonLapCallback(engine::Node*) {
  if (freeze) {
    return;
  }
  GlobalVar::playEffect("sfx/touch");
  animPilihanButtonKeluar();
  chooseTool(cloth.sprite, &SceneMiniGame1b::STATE6);
}

void SceneMiniGame1b::ButtonTissueCallback(engine::Node*) {
  newRoll->setOpacity(225);
  if (freeze) {
    return;
  }
  GlobalVar::playEffect("sfx/touch");
  animPilihanButtonKeluar();
  newRoll->setPosition(tissueButton->position());
  // This job has no phase of its own, so it is marked done at the start of the flight; result() at
  // the end of the sequence already needs the new value.
  jobs.tissue = false;
  tissueButton->setColor(kDone);
  freeze = true;
  // Two turns of 0.5 seconds last as long as the one-second move, so the roll stops spinning as it
  // reaches the holder. The z changes only after landing, which keeps the roll in front while it
  // flies. Unfreezing comes before result(), so it can't undo a freeze set there.
  newRoll->runAction(
      Sequence::create({engine::Spawn::create({engine::Repeat::create(engine::RotateBy::create(0.5f, -360), 2),
                                               engine::MoveTo::create(1, rollHolder)}),
                        engine::RotateTo::create(0.2f, 0), callback(&SceneMiniGame1b::gantiZOrderTissue),
                        callback(&SceneMiniGame1b::unfreeze), callback(&SceneMiniGame1b::result)}));
}

void SceneMiniGame1b::gantiZOrderTissue() {
  newRoll->setZOrder(0);
}

// --- the liquid ------------------------------------------------------------------------------

void SceneMiniGame1b::STATE3() {
  fase = kLiquid;
  counter = 0;
  poured = false;
  const Vec2 beside = bottle->position() + Vec2{80, -50};
  loopHint(beside, 0, cleaning::oneLegGesture(crusts[0]->position() + Vec2{60, -60}, beside));
}

// Called from touchesMoved() at the first contact with a crust. The drag ends in the middle of the
// gesture, and from then on the sequence alone moves the bottle: tilt, hold, upright, back to
// where it was picked up. That takes 0.5 + 1.3 + 0.5 + 0.5 = 2.8 seconds, with the room frozen
// throughout.
void SceneMiniGame1b::pour(int k) {
  engine::Sprite* crust = crusts[static_cast<std::size_t>(k)];
  freeze = true;
  bottleDrag.release();
  poured = true;
  ++counter;
  // Marks the crust as served, so counter reaches six only with six different crusts. The brush
  // looks for blobs and not crusts, so this tag does not hide anything from it.
  crust->setTag(cleaning::kTagDone);
  bottle->setPosition(crust->position() + Vec2{-30, 130});
  // The liquid starts after the 0.5 seconds the bottle needs to tip and is full size at 1.5,
  // before the bottle begins to straighten at 1.8.
  blobs[static_cast<std::size_t>(k)]->runAction(Sequence::create(
      {DelayTime::create(0.5f), engine::ScaleTo::create(1, k < kUpperCrusts ? kUpperBlobScale : kLowerBlobScale)}));
  std::vector<engine::FiniteTimeAction*> tilt{engine::RotateTo::create(0.5f, 120), callback(&SceneMiniGame1b::sWipol),
                                              DelayTime::create(1.3f), engine::RotateTo::create(0.5f, 0),
                                              engine::MoveTo::create(0.5f, bottleDrag.returnPoint())};
  // The last crust unlocks the brush. The flags change now and not when the animation ends, so
  // touchesBegan() already refuses the bottle from here on.
  if (counter == kCrustCount) {
    jobs.liquid = false;
    liquidButton->setColor(kDone);
    brushAllowed = true;
    brushPlaceholder->setVisible(false);
    tilt.push_back(engine::FadeOut::create(0.5f));
    tilt.push_back(callback(&SceneMiniGame1b::unfreeze));
    // Goes straight to the panel without asking result(): the brush has only just been unlocked,
    // so a job is sure to be left.
    tilt.push_back(callback(&SceneMiniGame1b::animPilihanButtonMuncul));
  } else {
    tilt.push_back(callback(&SceneMiniGame1b::unfreeze));
  }
  bottle->runAction(Sequence::create(tilt));
}

// --- brush, mop and cloth --------------------------------------------------------------------

void SceneMiniGame1b::STATE4() {
  enterRubbing(kBrushing);
}

void SceneMiniGame1b::STATE5() {
  enterRubbing(kMopping);
}

void SceneMiniGame1b::STATE6() {
  selectedIndex = -1;
  enterRubbing(kWiping);
}

const SceneMiniGame1b::Rubbing* SceneMiniGame1b::phaseRubbing() const {
  // Null outside the three rubbing phases, which the touch handlers test for. kMopping, 5, gives
  // entry 1.
  if (fase < kBrushing || fase > kWiping) {
    return nullptr;
  }
  return &rubbings[static_cast<std::size_t>(fase - kBrushing)];
}

// Takes one of the three rubbing phases only, because the entry is used without a null test. fase
// has to be set first, since phaseRubbing() reads it.
void SceneMiniGame1b::enterRubbing(int which) {
  fase = which;
  counter = 0;
  const Rubbing* r = phaseRubbing();
  const Vec2 beside = r->tool->sprite->position() + Vec2{50, -50};
  loopHint(beside, 225, cleaning::toolGesture(beside, r->hintTarget));
}

// This method and the next two are reached through the rub pointer of their entry; the fixed
// indexes must match the order of the table built in init().
void SceneMiniGame1b::ProsesHilang() {
  rubSelected(rubbings[0]);
}

void SceneMiniGame1b::ProsesHilangBasah() {
  rubSelected(rubbings[1]);
}

void SceneMiniGame1b::ProsesHilangNoda() {
  rubSelected(rubbings[2]);
}

void SceneMiniGame1b::rubSelected(const Rubbing& r) {
  if (r.partners != nullptr) {
    rubSpotPair(*r.spots, *r.partners, selectedIndex, r.step);
  } else {
    rubSpot(*r.spots, selectedIndex, r.step);
  }
  // counter holds the spots finished in this phase: six blobs for the brush, four patches for the
  // mop, five stains for the cloth.
  if (static_cast<std::size_t>(counter) != r.spots->size()) {
    return;
  }
  // The group is clean: its job is done, the tool fades away, the group sparkles, and then the
  // panel or the result.
  *r.job = false;
  r.tool->button->setColor(kDone);
  freeze = true;
  // panggilPartikel() runs as a callback without arguments, so the group to sparkle is passed to
  // it through this member.
  sparkleGroup = r.sparkles;
  retireTool(*r.tool);
  runAction(Sequence::create(
      {DelayTime::create(1), callback(&SceneMiniGame1b::panggilPartikel), callback(&SceneMiniGame1b::unfreeze)}));
}

void SceneMiniGame1b::panggilPartikel() {
  GlobalVar::playEffect("sfx/star");
  switch (sparkleGroup) {
  case kCrustSparkles:
    sparkleSeconds = 0.3f;
    // One burst stands for the whole bowl, beside the second crust: {673, 385} gives {723, 385}.
    // The other two groups sparkle over their own spots.
    PartikelSelesai(crusts[1]->position() + Vec2{50, 0});
    break;
  case kStainSparkles:
    sparkleSeconds = 0.3f;
    sparkleOver(stains, {});
    break;
  case kWetPatchSparkles:
    sparkleSeconds = 0.2f;
    sparkleOver(wetPatches, {});
    break;
  default:
    break;
  }
  // The next step is scheduled here, so result() comes two seconds after the last rub: one before
  // the sparkles and one after.
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneMiniGame1b::result)}));
}

void SceneMiniGame1b::result() {
  // After the first four jobs something is still set and the panel returns. After the fifth both
  // tests are false and the inherited result takes over.
  if (jobs.any() || brushAllowed) {
    animPilihanButtonMuncul();
    return;
  }
  CleaningScene::result();
}

// --- touches ---------------------------------------------------------------------------------

void SceneMiniGame1b::pullFlush(Vec2 at) {
  // A lever still in motion ignores further pulls. One pull lasts 1 + 3.4 + 1 = 5.4 seconds, and a
  // second sequence on top would fight over the angle.
  if (!flushLever->boundingBox().containsPoint(at) || flushLever->numberOfRunningActions() != 0) {
    return;
  }
  GlobalVar::playEffect("sfx/touch");
  flushLever->runAction(Sequence::create({engine::RotateTo::create(1, 80), callback(&SceneMiniGame1b::sAir),
                                          DelayTime::create(3.4f), engine::RotateTo::create(1, 0)}));
}

void SceneMiniGame1b::touchesBegan(const engine::TouchSet& touches) {
  // While one finger carries something, the others play no part, the lever's included.
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  // The lever is a toy: it works whatever the room is doing.
  pullFlush(at);
  if (freeze) {
    return;
  }
  // Has to come before the switch: while the panel shows, fase still names the last phase, and the
  // tap would be handled as part of that.
  if (placeholderTapped(at)) {
    GlobalVar::playEffect("sfx/touch");
    petunjuk();
    return;
  }
  switch (fase) {
  case kTrash:
  case kEmptyRoll:
    grabItem(touches);
    break;
  case kLiquid:
    // Once all six crusts have their liquid the bottle has faded away and takes no more touches.
    if (jobs.liquid && bottleDrag.pickUp(bottle, touches)) {
      stopHint();
    }
    break;
  default:
    if (const Rubbing* r = phaseRubbing()) {
      grabTool(*r->tool, touches);
    }
    break;
  }
}

void SceneMiniGame1b::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  // The bottle has a drag of its own, apart from those for items and tools, so it is dealt with
  // first and the rest is skipped.
  if (bottleDrag.isDragging()) {
    bottleDrag.follow(at);
    const int crust = cleaning::firstDirtySpot(crusts, bottle->boundingBox());
    if (crust >= 0) {
      pour(crust);
    } else {
      // Nothing was poured by this move, so letting go now sends the bottle back.
      poured = false;
    }
    return;
  }
  if (!isDragging()) {
    return;
  }
  if (fase == kTrash || fase == kEmptyRoll) {
    moveItem(at);
    return;
  }
  if (const Rubbing* r = phaseRubbing()) {
    const int hit = moveTool(*r->tool, at, *r->spots);
    if (hit >= 0) {
      // At most one spot per move: the first in order.
      selectedIndex = hit;
      (this->*(r->rub))();
    }
  }
}

void SceneMiniGame1b::touchesEnded(const engine::TouchSet& touches) {
  if (kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  if (bottleDrag.isDragging()) {
    if (poured) {
      bottleDrag.release();
    } else {
      bottleDrag.flyBack();
    }
    return;
  }
  if (!isDragging()) {
    return;
  }
  if (fase == kTrash) {
    dropItem();
  } else if (fase == kEmptyRoll) {
    if (itemDrag.isOver(cleaning::binZone(trashBin))) {
      itemDrag.release();
      // Stays frozen until rollThrown() runs at the end of the throw, so the roll can't be taken
      // again on its way.
      freeze = true;
      throwIntoBin(emptyRoll, callback(&SceneMiniGame1b::rollThrown));
    } else {
      itemDrag.flyBack();
    }
  } else if (const Rubbing* r = phaseRubbing()) {
    releaseTool(*r->tool);
  }
  // Whatever the branch above did, no drag outlives the finger. This comes last because the
  // branches still work with the drags.
  itemDrag.release();
  toolDrag.release();
}

// Covers the three rubbing sounds; other effects are left to play on.
void SceneMiniGame1b::stopSceneSounds() {
  brush.rubSound.stop();
  mop.rubSound.stop();
  cloth.rubSound.stop();
}
