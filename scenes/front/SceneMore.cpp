/*
 * Lays out the app panels, scrolls them with one finger and turns a tap into a visit to the
 * parental gate. A touch notes its starting point and a candidate panel, moves shift the whole
 * grid by the finger's vertical step, and the release either opens the gate for that candidate or
 * just lets snap() bring the rows to rest. The tap leaves through playClosing() and
 * afterClosing(), which pushes the gate over the list; onEnter() then resets the flags so the list
 * can be used again.
 */
#include "scenes/front/SceneMore.h"

#include <cmath>
#include <string>

#include "core/CustomVar.h"
#include "scenes/kit/Animations.h"

REGISTER_SCENE(SceneMore);

namespace {
using engine::CallFunc;
using engine::MoveBy;
using engine::Sequence;

constexpr int kApps = MoreAppsVar::totalMoreApps;
// The rise of the opening and the snaps: the vertical moves of the panels.
constexpr int kMoveTag = 21;
constexpr float kRise = 548;
constexpr float kColumnX[3] = {176, 512, 848};
constexpr float kRowStep = 187;
constexpr const char* kFont = "fonts/Dimbo.ttf";

// Makes one line of a panel's title; a null text becomes an empty label, so an app may have a
// one-line title.
engine::Label* titleLine(const char* text) {
  engine::Label* label = engine::Label::create(text != nullptr ? text : "", kFont, 28, {200, 58},
                                               engine::HAlign::Center, engine::VAlign::Center);
  label->setColor(engine::kBlack);
  return label;
}
} // namespace

bool SceneMore::init() {
  drag = false;
  gateAsked = false;

  addSprite("gfx/BG.png", {512, 384}, 0);
  for (int i = 0; i < kApps; ++i) {
    // Three panels to a row: app 4 gets row 1 and column 1, which puts it at x 512 and y 570 - 187
    // = 383.
    const int row = i / 3;
    const float x = kColumnX[i % 3];
    const float y = kFirstRowY - kRowStep * static_cast<float>(row);
    panels[i] = addSprite("gfx/MoreApps/PanelApp.png", {x, y}, 0);
    // The icon, titles and button picture are children of the panel, placed in its own
    // coordinates, so moving or squeezing the panel carries them along. The icon's file is named
    // after the app's package.
    addSprite(std::string("gfx/MoreApps/") + MoreAppsVar::androidPackage[i] + ".png", {81.3f, 81}, 0, panels[i]);
    engine::Label* line1 = titleLine(MoreAppsVar::title1[i]);
    line1->setPosition(231, 123);
    panels[i]->addChild(line1, 0);
    engine::Label* line2 = titleLine(MoreAppsVar::title2[i]);
    line2->setPosition(233, 90);
    panels[i]->addChild(line2, 0);
    addSprite("gfx/MoreApps/ButtonGet.png", {233, 35}, 0, panels[i]);
  }
  header = addSprite("gfx/MoreApps/Header.png", {512, 711}, 0);
  footer = addSprite("gfx/MoreApps/Footer.png", {512, 59}, 0);
  buttonClose = makeButton("gfx/ButtonClose1.png", "gfx/ButtonClose2.png", {975, 724}, &SceneMore::ButtonCloseCallback);
  addMenu({buttonClose}, 1);
  return true;
}

void SceneMore::playOpening() {
  CustomVar::fromMenu = false;
  GlobalVar::playMainTheme();
  freeze = true;
  for (engine::Sprite* p : panels) {
    // Drops the laid-out rows by 548 and raises them by the same amount, so they end where init()
    // put them; the first row climbs from 22 to 570. The tag lets snap() cut the rise short.
    p->setPositionY(p->positionY() - kRise);
    p->runAction(MoveBy::create(1.0f, {0, kRise}))->setTag(kMoveTag);
  }
  buttonClose->setScale(0);
  buttonClose->runAction(kit::popIn(0));
  afterOpening();
}

bool SceneMore::inHeaderOrFooter(engine::Vec2 at) const {
  return header->boundingBox().containsPoint(at) || footer->boundingBox().containsPoint(at);
}

void SceneMore::touchesBegan(const engine::TouchSet& touches) {
  if (touches.empty() || (drag && dragFinger.ignores(touches))) {
    return;
  }
  const engine::Vec2 at = touchLocation(touches);
  if (inHeaderOrFooter(at)) {
    return;
  }
  dragFinger.take(*touches.front());
  touchStart = at;
  lastTouch = at;
  drag = true;
  for (int i = 0; i < kApps; ++i) {
    engine::Sprite* p = panels[i];
    // A panel that is still rising, snapping back or being squeezed can't become the candidate.
    if (p->boundingBox().containsPoint(at) && p->isVisible() && p->numberOfRunningActions() == 0) {
      CustomVar::selectedApp = i;
      break;
    }
  }
}

void SceneMore::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = dragFinger.in(touches);
  if (!drag || finger == nullptr) {
    return;
  }
  const engine::Vec2 at = finger->location;
  // Reaching the header or footer ends the drag here, so the later release finds no drag and can't
  // count as a tap.
  if (inHeaderOrFooter(at)) {
    drag = false;
    snap();
    return;
  }
  const float dy = at.y - lastTouch.y;
  for (engine::Sprite* p : panels) {
    p->setPositionY(p->positionY() + dy);
  }
  lastTouch = at;
}

void SceneMore::touchesEnded(const engine::TouchSet& touches) {
  const engine::Touch* finger = dragFinger.in(touches);
  if (!drag || finger == nullptr) {
    return;
  }
  const engine::Vec2 at = finger->location;
  // The tap has to be settled before snap() below, because a snap gives the panels a running
  // action and they would then fail the test in the loop. The panel under the release must also be
  // the one noted when the touch began.
  const bool tap = std::fabs(at.x - touchStart.x) < kTapSlop && std::fabs(at.y - touchStart.y) < kTapSlop;
  if (tap && !inHeaderOrFooter(at)) {
    for (int i = 0; i < kApps; ++i) {
      engine::Sprite* p = panels[i];
      if (p->boundingBox().containsPoint(at) && p->numberOfRunningActions() == 0) {
        if (i == CustomVar::selectedApp) {
          openGateFor(i);
        }
        break;
      }
    }
  }
  snap();
  drag = false;
}

void SceneMore::touchesCancelled(const engine::TouchSet& touches) {
  if (!drag || dragFinger.ignores(touches)) {
    return;
  }
  snap();
  drag = false;
}

void SceneMore::openGateFor(int app) {
  // One gate at a time: a second panel tapped during the squeeze would otherwise retarget the gate
  // and open it again as soon as it closed.
  if (gateAsked) {
    return;
  }
  gateAsked = true;
  GlobalVar::playEffect("sfx/touch");
  selector = kToParentalGate;
  panels[app]->runAction(Sequence::create({kit::squash(1, 0.5f), CallFunc::create([this, app] {
                                             if (closing) {
                                               return;
                                             }
                                             if (!canLeaveWith(kToParentalGate)) {
                                               // No gate in this build: the list stays usable.
                                               gateAsked = false;
                                               return;
                                             }
                                             // Written again because a touch on another panel
                                             // during the squeeze may have replaced the selection.
                                             CustomVar::selectedApp = app;
                                             selector = kToParentalGate;
                                             playClosing();
                                           })}));
}

void SceneMore::snap() {
  // Moves stack: a snap started over the rise or an earlier snap would carry the rows past their
  // resting place, so it takes over from them and goes the whole way itself.
  for (engine::Sprite* p : panels) {
    p->stopActionByTag(kMoveTag);
  }
  // Read after the moves are stopped, so the distance counts from where the rows really stand. A
  // first row at 500 gives dy = 70; with the first row high enough, a last row at 250 gives dy =
  // 187 - 250 = -63.
  const float first = panels[0]->positionY();
  const float last = panels[kApps - 1]->positionY();
  float dy = 0;
  if (first < kFirstRowY) {
    dy = kFirstRowY - first;
  } else if (last > kLastRowY) {
    dy = kLastRowY - last;
  } else {
    return;
  }
  for (engine::Sprite* p : panels) {
    p->runAction(MoveBy::create(0.2f, {0, dy}))->setTag(kMoveTag);
  }
}

void SceneMore::keyBackClicked() {
  ButtonCloseCallback(buttonClose);
}

void SceneMore::ButtonCloseCallback(engine::Node*) {
  leaveWith(kToMenu);
}

void SceneMore::afterClosing() {
  // The list leaves without stopping its actions or sounds: the gate comes back to it as it was.
  if (selector == kToParentalGate) {
    const SceneRoute where = route(kToParentalGate);
    if (engine::Scene* gate = SceneRegistry::make(where.scene)) {
      engine::director().pushScene(gate, where.fade);
    }
    return;
  }
  goTo(route(selector));
}

void SceneMore::onEnter() {
  SceneBase::onEnter();
  // The first entry skips this, since no gate has been asked for yet.
  if (gateAsked && closing) {
    // Back from the gate: the list is usable again, with Close and the panels as they were.
    gateAsked = false;
    closing = false;
    freeze = false;
    selector = kToMenu;
  }
}

std::vector<SceneRoute> SceneMore::routes() const {
  std::vector<SceneRoute> all(kToParentalGate + 1);
  all[kToMenu] = {"SceneMenu"};
  all[kToParentalGate] = {"ScenePersetujuan"};
  return all;
}
