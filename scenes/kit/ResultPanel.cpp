/*
 * Builds the result panel in its waiting state and later plays its entrance. addPictures,
 * addOverlay and addMenu create the parts shrunken, hidden, transparent or at their starting
 * positions and keep pointers to them; drop then animates whatever exists, so the parts have to be
 * added before it. The Back-to-map button is separate: it exists without a panel too, and
 * popBackMapButton brings it in.
 */
#include "scenes/kit/ResultPanel.h"

#include "core/GlobalVar.h"
#include "engine/actions.h"
#include "scenes/kit/Animations.h"

namespace kit {

namespace {

// A layout step left out by a scene costs its animation, not the game.
void runOn(engine::Node* node, engine::Action* action) {
  if (node != nullptr) {
    node->runAction(action);
  }
}

// `layer` must not be null; addPictures checks it before calling. A null picture gives an empty
// sprite, which setPraise can fill later.
engine::Sprite* addSpriteTo(engine::Node* layer, const char* picture, engine::Vec2 at, int z) {
  engine::Sprite* s = picture != nullptr ? engine::Sprite::create(picture) : engine::Sprite::create();
  s->setPosition(at);
  layer->addChild(s, z);
  return s;
}

} // namespace

void ResultPanel::addPictures(engine::Node* layer) {
  if (!style_.hasPanel || layer == nullptr) {
    return;
  }
  const int z = style_.panelZ;
  glow1_ = addSpriteTo(layer, "gfx/Glow1.png", kGlowPosition, z);
  glow1_->setScale(0);
  glow2_ = addSpriteTo(layer, "gfx/Glow2.png", kGlowPosition, z);
  glow2_->setScale(0);
  panel_ = addSpriteTo(layer, "gfx/PanelResult.png", kPanelFrom, z);
  characters_ = addSpriteTo(layer, style_.charactersPicture, style_.charactersFrom, z);
  praise_ = addSpriteTo(layer, style_.praiseFirstPicture, kPraiseFrom, z);
}

void ResultPanel::addOverlay(engine::Node* layer) {
  if (!style_.hasPanel || layer == nullptr) {
    return;
  }
  overlay_ = engine::ColorLayer::create(engine::Color4B{0, 0, 0, kOverlayOpacity});
  // Starts fully transparent; drop fades it up to kOverlayOpacity.
  overlay_->setOpacity(0);
  overlay_->setPosition(0, 0);
  layer->addChild(overlay_, style_.overlayZ);
}

// Items go into the menu as `before`, Back-to-map, Continue, `after`. Without a panel there is no
// Continue and `next` goes unused. With a null layer the menu is still made and returned, but has
// no parent.
engine::Menu* ResultPanel::addMenu(engine::Node* layer, engine::MenuItem::Callback backMap,
                                   engine::MenuItem::Callback next, const std::vector<engine::MenuItem*>& before,
                                   const std::vector<engine::MenuItem*>& after) {
  std::vector<engine::MenuItem*> items = before;
  backMap_ = engine::ImageButton::create("gfx/ButtonBackMap1.png", "gfx/ButtonBackMap2.png", std::move(backMap));
  backMap_->setPosition(kBackMapPosition);
  backMap_->setScale(0);
  items.push_back(backMap_);
  if (style_.hasPanel) {
    continue_ = engine::ImageButton::create("gfx/ButtonContinue.png", "gfx/ButtonContinue2.png", std::move(next));
    continue_->setPosition(kContinuePosition);
    // Visibility and scale are separate locks: drop has to show the button and, if it pops, also
    // grow it from 0.
    continue_->setVisible(false);
    continue_->setScale(style_.continuePops ? 0.0f : 1.0f);
    items.push_back(continue_);
  }
  items.insert(items.end(), after.begin(), after.end());
  menu_ = engine::Menu::create(items);
  menu_->setPosition(0, 0);
  if (layer != nullptr) {
    layer->addChild(menu_, style_.menuZ);
  }
  return menu_;
}

void ResultPanel::popBackMapButton() {
  if (backMap_ == nullptr) {
    return;
  }
  // Back to 0 so that the pop can be played again. With the default delay of 0.2 s the button is
  // at full size after 0.7 s, eased or not.
  backMap_->setScale(0);
  if (style_.backMapPopEases) {
    backMap_->runAction(popIn(style_.backMapPopDelay));
  } else {
    backMap_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(style_.backMapPopDelay), engine::ScaleTo::create(0.5f, 1)}));
  }
}

std::string ResultPanel::randomPraise() {
  return kPraisePictures[GlobalVar::getRandom(0, 4)];
}

void ResultPanel::setPraise(const std::string& picture) {
  if (praise_ != nullptr) {
    praise_->initWithFile(picture);
  }
}

// Everything is started at once and timed by delays: the overlay darkens from 0 to 0.5 s, panel,
// characters, praise and glows arrive from 0.5 to 1.0 s, and a popping Continue grows from 1.0 to
// 1.5 s.
void ResultPanel::drop() {
  if (!style_.hasPanel) {
    return;
  }
  if (continue_ != nullptr) {
    // Runs beside the pop below: with a show delay of 1.2 s the button would first appear partly
    // grown, as its scaling starts at 1.0 s.
    if (style_.continueShowDelay > 0) {
      continue_->runAction(
          engine::Sequence::create({engine::DelayTime::create(style_.continueShowDelay), engine::Show::create()}));
    } else {
      continue_->setVisible(true);
    }
    if (style_.continuePops) {
      continue_->runAction(popIn(1.0f));
    }
  }
  runOn(overlay_, engine::FadeTo::create(0.5f, kOverlayOpacity));
  runOn(panel_, slideIn(0.5f, 0.5f, kPanelTo));
  runOn(characters_, slideIn(0.5f, 0.5f, style_.charactersTo));
  runOn(praise_, slideIn(0.5f, 0.5f, style_.praiseTo));
  runOn(glow1_, popIn(0.5f));
  runOn(glow2_, popIn(0.5f));
  // The glows turn in opposite directions, one round in 5 s. Rotation and the pop touch different
  // properties, so both can run on the same node.
  runOn(glow1_, engine::RepeatForever::create(engine::RotateBy::create(5, -360)));
  runOn(glow2_, engine::RepeatForever::create(engine::RotateBy::create(5, 360)));
}

} // namespace kit
