/*
 * Provides small pieces for a scene to place and run: random bag pictures, the loader sprite with
 * its endless animation, and a blinking arrow. It keeps no state of its own.
 */
#include "scenes/activities/apron/Apron.h"

#include <vector>

#include "core/SceneBase.h"
#include "scenes/kit/Numbered.h"

namespace apron {

namespace {

constexpr const char* kLoaderPicture = "gfx/TanggaBarang.png";
constexpr engine::Rect kLoaderFrames[2] = {{0, 0, 150, 150}, {150, 0, 150, 150}};
constexpr float kBeltFrameSeconds = 0.2f;

} // namespace

std::array<int, kBags> generateTas(const Bags& bags) {
  const std::vector<int> order = SceneBase::shuffledRange(kBagPictures);
  std::array<int, kBags> shown{};
  for (int k = 0; k < kBags; ++k) {
    // Taking the first four of one shuffle rules out repeats: an order starting 4, 0, 8, 2 shows
    // pictures 5, 1, 9, 3.
    shown[k] = order[k] + 1;
    bags[k]->initWithFile(kit::numbered("gfx/Tas%d.png", shown[k]));
  }
  return shown;
}

engine::Sprite* makeBeltLoader() {
  return engine::Sprite::create(kLoaderPicture, kLoaderFrames[0]);
}

engine::Action* beltRunning() {
  return engine::RepeatForever::create(
      engine::Animate::create(engine::Animation::create({engine::SpriteFrame::create(kLoaderPicture, kLoaderFrames[0]),
                                                         engine::SpriteFrame::create(kLoaderPicture, kLoaderFrames[1])},
                                                        kBeltFrameSeconds)));
}

void showBlinking(engine::Node* arrow) {
  arrow->setVisible(true);
  arrow->runAction(engine::RepeatForever::create(engine::Blink::create(1, 5)));
}

void putAway(engine::Node* arrow) {
  // Stopped before hiding, as a blink still running would turn the arrow visible again. This ends
  // every action on the node, not just the blink.
  arrow->stopAllActions();
  arrow->setVisible(false);
}

} // namespace apron
