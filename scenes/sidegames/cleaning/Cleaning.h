// The pieces the three cleaning games share that need no scene: where the trash bin catches a drop,
// the bin's lid, the basket's slots, rubbing a spot away, the mop's working edge, the sparkle burst
// and the hint hand's gestures. CleaningScene.h puts them together into the scene operations the
// games call.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"

namespace cleaning {

// Every spot (wet patch, stain, crust) starts at this opacity and is clean at 0.
inline constexpr std::uint8_t kDirtyOpacity = 225;
// Opacity taken off by one rub: a wet patch is clean after 45 rubs, a stain after 9.
inline constexpr int kWetPatchRubStep = 5;
inline constexpr int kStainRubStep = 25;

// Tags carried by the sorting items and the spots.
inline constexpr int kTagDone = 0;
inline constexpr int kTagTrash = 1; // also: a spot still dirty
inline constexpr int kTagLost = 2;

// The trash bin shows one frame of a two-frame picture: lid closed, lid open.
inline constexpr const char* kBinPicture = "gfx/TempatSampah.png";
inline constexpr engine::Rect kBinLidClosed{0, 0, 148, 231};
inline constexpr engine::Rect kBinLidOpen{148, 0, 148, 231};
// A drop counts for the bin when it touches the bin's box raised by this much.
inline constexpr float kBinZoneRaise = 100;

// Lost item k comes to rest on slot k. The fifth slot is the third one again: the fifth item lies on
// top of the third.
inline constexpr engine::Vec2 kBasketSlots[5] = {{100, 62}, {150, 62}, {200, 62}, {250, 62}, {200, 62}};

// The five lost items the sorting rooms share, in their order: the picture and the size it lies at
// (and settles at in the basket). Each room puts them where it wants.
struct LostItem {
  const char* picture = nullptr;
  float scale = 1;
};
inline constexpr int kLostItemCount = 5;
inline constexpr LostItem kLostItems[kLostItemCount] = {{"gfx/Area1Benda10.png", 0.5f},
                                                        {"gfx/Area4Benda9.png", 1},
                                                        {"gfx/Area4Benda8.png", 1},
                                                        {"gfx/Area1Benda11.png", 0.5f},
                                                        {"gfx/Area4Benda5.png", 1}};

// Only the bottom of the mop wipes: its full width, this many points high.
inline constexpr float kMopEdgeHeight = 50;

// Which part of a tool wipes when it is rubbed over the dirt.
enum class WorkingArea {
  WholeBox,  // the tool's bounding box (sponge, cloth, vacuum)
  MopEdge,   // the bottom kMopEdgeHeight points, full width (mop)
  LowerHalf, // the lower half of the picture, full width (brush)
};

// The sparkle burst's texture and its place in the drawing order: over everything of the room
// (which stays at z 5 and under), but under the result panel's dark overlay (z 9), which drops in
// while the last group's sparkles still shine; nothing draws over the panel but the panel.
inline constexpr const char* kSparklePicture = "gfx/PartikelKinclong1.png";
inline constexpr int kSparkleZ = 8;

// The bin's box moved up (same size): a piece of trash dropped over the bin's opening counts.
[[nodiscard]] engine::Rect binZone(const engine::Node* bin);
// The lid opens and closes once: open frame, then closed frame, 0.3 s each.
[[nodiscard]] engine::Animate* lidAnimation();
// The mop's working edge: its full width, kMopEdgeHeight high, from its lower-left corner.
[[nodiscard]] engine::Rect mopHitArea(const engine::Node* mop);
// The part of `tool` that wipes, in its parent's coordinates.
[[nodiscard]] engine::Rect workingArea(const engine::Node* tool, WorkingArea area);

// One rub: the spot's opacity drops by `step` (never below 0). True when this rub made it clean:
// its tag becomes kTagDone and its actions stop. A spot already clean is left alone (false).
bool rub(engine::Sprite* spot, int step);
// One rub on two sprites that go together, a liquid blob and the crust under it: both lose `step`,
// the spot decides as in rub() (the partner's tag plays no part). A clean spot takes no more rubs,
// and neither does its partner.
bool rubPair(engine::Sprite* spot, engine::Sprite* partner, int step);
// Index of the first spot (in order) that is still dirty and whose box meets `area`; -1 when none.
[[nodiscard]] int firstDirtySpot(const std::vector<engine::Sprite*>& spots, const engine::Rect& area);

// A burst of sparkles at `at` lasting `seconds`, removing itself when done. Not yet added to a parent.
[[nodiscard]] engine::ParticleEmitter* sparkleBurst(engine::Vec2 at, float seconds);

// --- the hint hand's gestures (each runs forever; the hand starts where the gesture ends) ------

// Sorting: from beside the first trash to the bin, then from beside a lost item to the basket.
//   fade in 0.5 s; move 1 s to binTarget; wait 1 s; fade out 0.2 s; wait 0.3 s;
//   jump to lostStart; fade in 0.5 s; move 1 s to basketTarget; wait 1 s; fade out 0.2 s;
//   jump to trashStart.
[[nodiscard]] engine::RepeatForever* sortingGesture(engine::Vec2 binTarget, engine::Vec2 lostStart,
                                                    engine::Vec2 basketTarget, engine::Vec2 trashStart);
// A tool: from beside the tool to just below the target spot, rubbing there twice.
//   fade in 0.2 s; move 0.5 s to target; twice [move by (60, 0) in 0.5 s, back in 0.5 s];
//   fade out 0.2 s; jump to toolStart.
[[nodiscard]] engine::RepeatForever* toolGesture(engine::Vec2 toolStart, engine::Vec2 target);
// One leg: from beside a thing to where it goes.
//   fade in 0.2 s; move 1 s to target; wait 1 s; fade out 0.2 s; jump to start.
[[nodiscard]] engine::RepeatForever* oneLegGesture(engine::Vec2 target, engine::Vec2 start);
// Tapping: blinking twice a second.
[[nodiscard]] engine::RepeatForever* blinkGesture();

} // namespace cleaning
