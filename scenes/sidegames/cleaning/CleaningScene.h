// The base of the three cleaning games (waiting room, rest room, cabin). A game adds only its room:
// its layout, its phases and what ends each of them. What they share lives here, under the names the
// games use:
//
//   class SceneMiniGame1x : public SceneOf<SceneMiniGame1x, cleaning::CleaningScene> { ... };
//   SceneMiniGame1x::SceneMiniGame1x() : SceneOf(cleaning::roomPanel()) {}
//
//   Layout: addSpot (a dirty spot), addLostItem (one of the five lost items), addTrashBin.
//
//   Sorting (a kit::Drag with a return point):
//     setSortingItems(items)      the items to sort, in grab order; tag kTagTrash or kTagLost. Their
//                                 scales now are the scales they settle at in the basket.
//     trashBin, basketInner, basketFront  the drop targets (a room without basket leaves it null)
//     grabItem(touches)           touch begin: the first item (in order) under a finger that is
//                                 not placed and runs no action; the hint hand goes
//     moveItem(at)                touch move: the held item at the item drag's z, centred on the
//                                 finger (at: the point of dragTouch, as every move and end of a
//                                 room takes it)
//     dropItem()                  touch end: trash over the bin zone into the bin, a lost item on the
//                                 basket into its slot (each then sNaruh and CekTag), anything else
//                                 back to its return point with "sfx/bendabalik"
//     itemDrag.style, freezeOnDrop, hideDropped  how a room's drops differ (defaults: the waiting
//                                 room's: z 2 while dragged, 0.5 s back)
//     CekTag()                    after each accepted drop: thaws; the scene checks its counter
//     throwIntoBin(thing, then)   anything else into the bin the way trash goes (the rest room's
//                                 empty roll), then its own call-back
//     bringInSortingArea()        the bin and the basket slide in (1 s)
//     clearSortingArea(first)     the bin, the basket and the items from `first` on slide away
//     AnimasiTempatSampah()       the bin's lid opens and shuts
//
//   Tools (rubbing a spot clean):
//     Tool                        the tool sprite, its button and panel, its looping rub sound,
//                                 the part of it that wipes and its z while dragged
//     showToolButton(tool)        a phase opens: the button pops, the panel slides in (1 s)
//     AnimSudahPencetButton(tool) the button shrinks away and the panel slides out
//     grabTool(tool, touches)     touch begin on the tool's box (whatever its opacity)
//     moveTool(tool, at, spots)   touch move: the tool on the finger at its drag z, the rub
//                                 sound looping; returns the first dirty spot its working area
//                                 meets (-1: none)
//     rubSpot(spots, i, step)     one rub; the counter counts the spot once clean
//     rubSpotPair(spots, partners, i, step)  the same on spots[i] and partners[i] together (a
//                                 liquid blob and its crust)
//     releaseTool(tool)           touch end: the rub sound stops; the tool stays where it is, unless
//                                 that is under a way-out button (Back-to-map, Continue), which
//                                 a finger reaching for it would press: then just clear of it
//     retireTool(tool)            a group is clean: sound off, drag over, the tool fades out (1 s)
//                                 and takes no more touches
//
//   Tapping (TapStep: things that each change picture when tapped):
//     beginTapStep(step)          counter 0, nothing tapped yet, the hand blinking by the hint
//     hintTapStep(step)           that blinking hand again
//     tapStepAt(at)               touch begin: the first thing under the finger; true when it was
//                                 the step's last (its `then` has run); a few seconds after a tap
//                                 that left some to do, the hand blinks by the next of them
//
//   Hint hand and sparkles:
//     loopHint(at, opacity, gesture)  the hand at `at`, visible, running the gesture
//     stopHint()                  the hand stops and hides
//     PartikelSelesai(point)      one sparkle burst (sparkleSeconds long) at kSparkleZ
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/LoopSound.h"
#include "scenes/kit/PanelStyle.h"
#include "scenes/sidegames/cleaning/Cleaning.h"

namespace cleaning {

struct Tool {
  explicit Tool(const char* rubSoundName, WorkingArea wipes = WorkingArea::WholeBox,
                std::optional<int> zWhileDragged = 1)
      : rubSound(rubSoundName), area(wipes), dragZ(zWhileDragged) {}
  engine::Sprite* sprite = nullptr;
  engine::ImageButton* button = nullptr;
  engine::Sprite* panel = nullptr;
  engine::Vec2 panelIn;
  engine::Vec2 panelOut;
  kit::LoopSound rubSound;
  // The part of the tool that rubs, and its z while it is dragged (none: it keeps its place in the
  // drawing order).
  WorkingArea area;
  std::optional<int> dragZ;
  // Its group is clean: it has faded away and takes no more touches.
  bool retired = false;
};

// A step of taps: each of `objects` shows its done frame and plays `sound` whenever it is tapped,
// but counts only the first time; `then` runs when the last of them has counted, once.
struct TapStep {
  std::vector<engine::Sprite*> objects;
  std::vector<engine::Ptr<engine::SpriteFrame>> doneFrames; // one per object
  std::size_t hintObject = 0;                               // the hand blinks beside it
  const char* sound = "sfx/touch";
  std::function<void()> then;
};

// The result panel of every cleaning room: over the room at z 15 (its dark overlay at 9) while the
// room goes on under it, Continue showing after 1 s; `stopsEffects`: every effect still playing
// stops first.
[[nodiscard]] constexpr kit::PanelStyle roomPanel(bool stopsEffects = false) {
  return {.panelZ = 15,
          .overlayZ = 9,
          .menuZ = 15,
          .freezes = false,
          .haltStopsEffects = stopsEffects,
          .continueShowDelay = 1};
}
static_assert(kSparkleZ < roomPanel().overlayZ, "the sparkles stay under the result panel");

class CleaningScene : public kit::ActivityScene {
public:
  // After each accepted drop (the item has settled and "sfx/naruh" played).
  virtual void CekTag();

  void AnimasiTempatSampah();
  void PartikelSelesai(engine::Vec2 point);

  [[nodiscard]] int progressCounter() const { return counter; }
  [[nodiscard]] bool isDragging() const { return itemDrag.isDragging() || toolDrag.isDragging(); }

protected:
  CleaningScene(const char* className, const kit::PanelStyle& style);

  // --- layout --------------------------------------------------------------------------------
  // A dirty spot (kDirtyOpacity, tag kTagTrash).
  engine::Sprite* addSpot(const std::string& picture, engine::Vec2 at, int z = 0);
  // Lost item k (0-4) of kLostItems, at its size, tagged kTagLost.
  engine::Sprite* addLostItem(int k, engine::Vec2 at, int z = 0);
  // The trash bin with its lid closed; its shadow (when the room has one) at (80, 5) under it.
  void addTrashBin(engine::Vec2 at, int z, const char* shadow = nullptr);

  // --- sorting -------------------------------------------------------------------------------
  void setSortingItems(const std::vector<engine::Sprite*>& list);
  bool grabItem(const engine::TouchSet& touches);
  void moveItem(engine::Vec2 at);
  void dropItem();
  // `thing` goes into the bin as accepted trash does (placed over the bin's opening, shrinking and
  // dropping in 0.3 s, "sfx/naruh", hidden where the room hides its trash, the lid opening), and
  // then `settled` runs. It is done (tag kTagDone) from now on.
  void throwIntoBin(engine::Sprite* thing, engine::FiniteTimeAction* settled);
  // The bin and the basket come into the room (1 s, ease-back-out).
  void bringInSortingArea();
  // The bin, the basket and the items from `first` on leave the room (1 s, ease-back-in).
  void clearSortingArea(std::size_t first);

  // --- tools ---------------------------------------------------------------------------------
  void showToolButton(Tool& tool);
  void AnimSudahPencetButton(Tool& tool);
  bool grabTool(Tool& tool, const engine::TouchSet& touches);
  // The tool follows the finger at its drag z with its rub sound looping; returns the first dirty
  // spot its working area meets, -1 when none.
  int moveTool(Tool& tool, engine::Vec2 at, const std::vector<engine::Sprite*>& spots);
  // One rub on spots[index]; the progress counter counts the spot once it is clean.
  bool rubSpot(const std::vector<engine::Sprite*>& spots, int index, int step);
  // The same on spots[index] and partners[index] together; the spot decides when it is clean.
  bool rubSpotPair(const std::vector<engine::Sprite*>& spots, const std::vector<engine::Sprite*>& partners, int index,
                   int step);
  void releaseTool(Tool& tool);
  void retireTool(Tool& tool);
  // The node, if under a way-out button, moved just clear of it: down or to the right, the nearer.
  void keepClearOfWayOut(engine::Node* node) const;

  // --- tapping -------------------------------------------------------------------------------
  // The step begins: the counter at 0, none of its objects tapped, the hint hand at its hint
  // object + (50, -50), at opacity 225, blinking. The step must outlive its taps.
  void beginTapStep(TapStep& step);
  // The hand blinking beside the step's hint object again.
  void hintTapStep(const TapStep& step);
  // Touch begin: the first object (in order) whose box holds the finger shows its done frame, the
  // step's sound plays and the hint hand goes. The object counts once; true when this tap counted
  // the last one, after the step's `then` has run. False also when nothing was tapped. Some still
  // to do, the hand comes back to the first of them after kit::IdleHint::kWaitSeconds without
  // another tap: with one armrest tapped eight times, seven were left to find without a hint.
  bool tapStepAt(engine::Vec2 at);

  // --- hint hand -----------------------------------------------------------------------------
  void loopHint(engine::Vec2 at, std::uint8_t opacity, engine::Action* gesture);
  void stopHint();
  // One burst at each spot's position plus `offset`.
  void sparkleOver(const std::vector<engine::Sprite*>& spots, engine::Vec2 offset);

  // The item being sorted (the last one picked up), or nullptr.
  [[nodiscard]] engine::Sprite* heldItem() const;
  // Lost items take the basket's slots in their order among the items.
  [[nodiscard]] engine::Vec2 basketSlot(int itemIndex) const;

  static constexpr engine::Vec2 kBasketIn{168, 62};
  static constexpr engine::Vec2 kBasketFrontIn{173, 54};
  static constexpr engine::Vec2 kBinIn{930, 133};
  static constexpr engine::Vec2 kBasketAway{-168, 62};
  static constexpr engine::Vec2 kBasketFrontAway{-173, 54};
  static constexpr engine::Vec2 kBinAway{1230, 133};

  std::vector<engine::Sprite*> items;
  std::vector<float> itemScales;
  std::vector<int> itemKinds;
  engine::Sprite* trashBin = nullptr;
  engine::Sprite* basketInner = nullptr;
  engine::Sprite* basketFront = nullptr;
  engine::Sprite* hintHand = nullptr;
  // Sorting: a rejected drop flies back in the drag style's time, silently picked up.
  kit::Drag itemDrag{*this, {.zWhileDragged = 2, .pickUpSound = nullptr}};
  // Tools are picked up silently and never fly back.
  kit::Drag toolDrag{*this, {.pickUpSound = nullptr, .flyBackSound = nullptr}};
  // An accepted drop freezes the scene until CekTag.
  bool freezeOnDrop = true;
  // Trash that went into the bin is hidden once it has shrunk away (before CekTag).
  bool hideDropped = false;
  float sparkleSeconds = 0.3f;

  // The spot a tool rubs this move (the room's ProsesHilang works on it).
  int selectedIndex = -1;
  int counter = 0;

private:
  // A few seconds after a tap, the hand by the first object of the step still to do.
  void hintNextTapLater();

  TapStep* tapStep_ = nullptr;
  std::vector<bool> tapped_;
};

} // namespace cleaning
