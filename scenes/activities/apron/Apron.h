// What the two apron scenes share besides the drive (Drive.h) and the driver (Driver.h): the four
// bags the car carries, the belt loader, and the arrows that show the child what to push.
#pragma once

#include <array>

#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace apron {

inline constexpr int kBags = 4;
// The bag pictures "gfx/Tas%d.png" are numbered 1-9.
inline constexpr int kBagPictures = 9;
using Bags = std::array<engine::Sprite*, kBags>;

// generateTas: 0-8 shuffled (the scene's shuffle); bag k shows picture number array[k] + 1, so the
// four bags show four different pictures out of the nine. Returns the numbers shown (1-9).
std::array<int, kBags> generateTas(const Bags& bags);

// The belt loader, "gfx/TanggaBarang.png": two 150 x 150 frames side by side; at rest it shows the
// first.
[[nodiscard]] engine::Sprite* makeBeltLoader();
// Its belt running: both frames in turn at 0.2 s, forever.
[[nodiscard]] engine::Action* beltRunning();

// An arrow that asks to be followed: visible, blinking five times a second, forever.
void showBlinking(engine::Node* arrow);
// The child has understood: it stops and goes.
void putAway(engine::Node* arrow);

} // namespace apron
