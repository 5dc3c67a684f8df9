/*
 * Builds a logo out of separate sprites on one layer and plays it as a fixed timeline. init()
 * places the sprites and setInitialStates() hides them, each in the way its entrance undoes;
 * playOpening() starts the jingle and the bursts and, half a second later, Animasi(). There the
 * sprites run side by side and only their opening delays keep them in step, so changing one
 * duration means checking the others. The layer's own sequence finishes last and calls
 * playClosing(), which leads to the single route.
 */
#include "scenes/front/SceneSplash.h"

REGISTER_SCENE(SceneSplash);

namespace {
using engine::DelayTime;
using engine::EaseBounceOut;
using engine::FadeIn;
using engine::FadeTo;
using engine::JumpBy;
using engine::MoveBy;
using engine::Repeat;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

constexpr Vec2 kCentre{512, 384};
// How far the second word's letters stand from the middles of their pictures, to the right: the dx
// of their glyphs in assets/pictures.txt.
constexpr float kSecondWordLetterOffsets[4] = {-16, 14, 42, 64};
constexpr float kFadeToMenu = 1.0f;

// One hop of the logo: a jump in place while it squashes and then stretches (or settles).
engine::FiniteTimeAction* hop(bool last) {
  // The jump's 0.4 s matches the two 0.2 s scalings, so the logo widens on the way up and changes
  // shape again on the way down. The last hop ends at scale 1, or the logo would stay stretched at
  // 0.9 by 1.1.
  return Spawn::create(
      {JumpBy::create(0.4f, {0, 0}, 40, 1),
       Sequence::create({ScaleTo::create(0.2f, 1.1f, 0.9f),
                         last ? ScaleTo::create(0.2f, 1.0f, 1.0f) : ScaleTo::create(0.2f, 0.9f, 1.1f)})});
}
} // namespace

bool SceneSplash::init() {
  addSprite("gfx/SceneSplash/BGSplash.png", kCentre, 0);
  addMenu({}, 1);
  logo = engine::Layer::create();
  addChild(logo, 2);

  bigCircles[0] = addSprite("gfx/SceneSplash/BunderanBesar.png", {342, 531}, 0, logo);
  bigCircles[1] = addSprite("gfx/SceneSplash/BunderanBesar.png", {601, 267}, 0, logo);
  smallCircles[0] = addSprite("gfx/SceneSplash/BunderanKecil.png", {327, 501}, 0, logo);
  smallCircles[1] = addSprite("gfx/SceneSplash/BunderanKecil.png", {620, 291}, 0, logo);
  centreCircle = addSprite("gfx/SceneSplash/BunderanRilo.png", kCentre, 0, logo);
  firstWordContour = addSprite("gfx/SceneSplash/CounturHurufTovi.png", {512, 405}, 0, logo);

  const char* const firstWordPictures[4] = {"gfx/SceneSplash/HurufToviT.png", "gfx/SceneSplash/HurufToviO.png",
                                            "gfx/SceneSplash/HurufToviVKecil.png", "gfx/SceneSplash/HurufToviI.png"};
  // These are 150 above where the letters end: Animasi() drops each by that much, so the first
  // goes from y 567 to 417.
  const Vec2 firstWordPositions[4] = {{377, 567}, {468, 555}, {561, 570}, {638, 540}};
  for (int i = 0; i < 4; ++i) {
    firstWordLetters[i] = addSprite(firstWordPictures[i], firstWordPositions[i], 0, logo);
  }
  const char* const secondWordPictures[4] = {"gfx/SceneSplash/HurufRiloR.png", "gfx/SceneSplash/HurufRiloI.png",
                                             "gfx/SceneSplash/HurufRiloL.png", "gfx/SceneSplash/HurufRiloO.png"};
  const Vec2 secondWordPositions[4] = {{409, 302}, {444, 313}, {483, 308}, {530, 302}};
  for (int i = 0; i < 4; ++i) {
    secondWordLetters[i] = addSprite(secondWordPictures[i], secondWordPositions[i], 0, logo);
    // Each picture draws its letter aside of its middle, so that the word stands centred under the
    // first: the letter flips about its own middle, not the picture's (turned about the picture's,
    // the letters swapped places in mid-flip). The picture stays where the layout puts it.
    const float width = secondWordLetters[i]->contentSize().width;
    // Guards the division: a picture without width keeps its anchor and place. For the first
    // letter, a width of 160 would give an anchor of 0.5 - 16 / 160 = 0.4 and an x of 409 - 16 =
    // 393.
    if (width > 0) {
      secondWordLetters[i]->setAnchorPoint({0.5f + kSecondWordLetterOffsets[i] / width, 0.5f});
      secondWordLetters[i]->setPosition(secondWordPositions[i] + Vec2{kSecondWordLetterOffsets[i], 0});
    }
  }
  setInitialStates();
  return true;
}

void SceneSplash::setInitialStates() {
  for (engine::Sprite* s : {bigCircles[0], bigCircles[1], smallCircles[0], smallCircles[1], centreCircle}) {
    s->setScale(0);
  }
  firstWordContour->setOpacity(0);
  for (engine::Sprite* s : firstWordLetters) {
    s->setOpacity(0);
  }
  for (engine::Sprite* s : secondWordLetters) {
    s->setScaleX(0);
  }
}

void SceneSplash::playOpening() {
  freeze = true;
  afterOpening();
  GlobalVar::playEffect("sfx/splashtovirilo");
  Partikel();
  runAction(Sequence::create({DelayTime::create(0.5f), callback(&SceneSplash::Animasi)}));
}

void SceneSplash::Partikel() {
  // One speed serves all four bursts, while each draws its own scale: a 5 gives 5 * 0.2 = 1.0.
  const int speed = GlobalVar::getRandom(100, 150);
  for (int i = 0; i < 4; ++i) {
    engine::ParticleEmitter* burst = engine::ParticleEmitter::createExplosion(10);
    burst->setTexture("gfx/SceneSplash/BunderanBesar.png");
    burst->setPosVar({-100, 50});
    const int scaleX = GlobalVar::getRandom(4, 6);
    const int scaleY = GlobalVar::getRandom(5, 6);
    burst->setScale(static_cast<float>(scaleX) * 0.2f, static_cast<float>(scaleY) * 0.2f);
    burst->setRotation(90.0f * static_cast<float>(i));
    burst->setPosition(kCentre);
    burst->setStartColor({1, 1, 1, 1});
    burst->setStartColorVar({0, 0, 0, 0});
    burst->setEndColor({1, 1, 1, 1});
    burst->setEndColorVar({0, 0, 0, 0});
    burst->setDuration(0.5f);
    burst->setSpeed(static_cast<float>(speed));
    burst->setLife(0.2f);
    burst->setBlendAdditive(false);
    // No pointer to the burst is kept, so it has to remove itself when it is done.
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, 0);
  }
}

void SceneSplash::Animasi() {
  // Counted from the start of this method, the four squashes begin at 1.6, 1.9, 2.2 and 2.5 s,
  // each 0.1 s after a letter of the first word starts to fall.
  centreCircle->runAction(Sequence::create({
      Spawn::create({RotateBy::create(0.6f, 360), ScaleTo::create(0.6f, 1), FadeIn::create(0.4f)}),
      DelayTime::create(0.2f),
      FadeTo::create(0.2f, 100),
      FadeTo::create(0.2f, 255),
      DelayTime::create(0.4f),
      Repeat::create(Sequence::create({ScaleTo::create(0.1f, 1.0f, 0.9f), ScaleTo::create(0.1f, 1.0f, 1.0f),
                                       DelayTime::create(0.1f)}),
                     4),
  }));

  // These wait out the centre circle's 0.6 s spin; all five circles then dim and brighten together
  // from 0.8 to 1.2 s.
  for (engine::Sprite* s : {smallCircles[0], bigCircles[0], smallCircles[1], bigCircles[1]}) {
    s->runAction(Sequence::create({DelayTime::create(0.6f), ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f),
                                   FadeTo::create(0.2f, 100), FadeTo::create(0.2f, 255)}));
  }

  // Complete at 1.5 s, just as the first letter starts to drop.
  firstWordContour->runAction(Sequence::create(
      {DelayTime::create(1.1f),
       Spawn::create(
           {FadeIn::create(0.4f), Sequence::create({ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f)})})}));

  const float firstWordDelays[4] = {1.5f, 1.8f, 2.1f, 2.4f};
  for (int i = 0; i < 4; ++i) {
    firstWordLetters[i]->runAction(Sequence::create(
        {DelayTime::create(firstWordDelays[i]),
         Spawn::create({FadeIn::create(0.2f), EaseBounceOut::create(MoveBy::create(0.5f, {0, -150}))})}));
  }

  const float secondWordDelays[4] = {2.6f, 2.7f, 2.8f, 2.9f};
  for (int i = 0; i < 4; ++i) {
    // A horizontal scale of -1 shows the letter mirrored, so each pass is a flip there and back,
    // and the last one leaves it the right way round. Three passes take 0.6 s.
    secondWordLetters[i]->runAction(Sequence::create(
        {DelayTime::create(secondWordDelays[i]),
         Repeat::create(Sequence::create({ScaleTo::create(0.1f, -1.0f, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f)}),
                        3)}));
  }

  // The last letter flips until 3.5 s, 0.1 s into the first hop. Three hops of 0.4 s end at 4.6 s,
  // and only then does the scene leave.
  logo->runAction(Sequence::create({DelayTime::create(3.4f), hop(false), hop(false), hop(true),
                                    engine::CallFunc::create([this] { playClosing(); })}));
}

std::vector<SceneRoute> SceneSplash::routes() const {
  return {{"SceneMenu", MusicOnLeave::Keep, kFadeToMenu}};
}
