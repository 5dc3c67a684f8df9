// Many fingers on every scene with a drag: while the first finger carries a piece to where it belongs
// (or drops it on the floor, from where it goes home), a second finger comes down on another piece,
// on the piece carried, on the empty floor, or a palm of three lands, moves about and lifts before
// or after the first. The game then plays and shows exactly what it plays and shows without the
// second finger: the same trace, every node where it is without it. A palm that lands first takes
// one piece at most, and nothing is left hanging with no finger on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "hosts/common/scene_walk.h"
#include "hosts/common/script.h"
#include "scenes/kit/Drag.h"
#include "testkit/activities/apron/play.h"
#include "testkit/activities/arrival/play.h"
#include "testkit/activities/baggage_claim/play.h"
#include "testkit/activities/baggage_sorting/play.h"
#include "testkit/activities/boarding/play.h"
#include "testkit/activities/body_scanner/play.h"
#include "testkit/activities/check_in/play.h"
#include "testkit/activities/gate_shuttle/play.h"
#include "testkit/activities/inflight_meal/play.h"
#include "testkit/activities/luggage_scanner/play.h"
#include "testkit/activities/ticket_counter/play.h"
#include "testkit/play.h"
#include "testkit/scene_games.h"
#include "testkit/sidegames/cleaning/play.h"
#include "testkit/sidegames/lost_and_found/play.h"

namespace {

using engine::Vec2;

// Where the first finger takes its piece and where the piece belongs, and a point on another piece
// when the scene shows one.
struct Plan {
  // A point in the scene on the piece to pick up. The points are read once, when the prepare step
  // has brought the scene to rest, so the hand must be played straight after it.
  Vec2 piece;
  Vec2 target;
  // Empty when the scene shows a single piece. The case of a finger on another piece is then
  // skipped, and a palm puts that finger on the floor instead.
  std::optional<Vec2> other;
};
using Prepare = std::function<::testing::AssertionResult(sim::Simulator&, Plan&)>;

// One drag to test. The scene is started afresh for each hand, and the prepare step plays it up to
// the moment when the piece can be taken.
struct DragScene {
  // Becomes the suffix of the test's name, so it has to be unique and made of letters and digits.
  // The scene's name would not do, as SceneBermain2 and SceneBermain7 each have two drags here.
  const char* name;
  const char* scene;
  // Null for the three cleaning rooms, for which the callers use sortingRoom instead.
  Prepare prepare;
};

::testing::AssertionResult fail(const std::string& why) {
  return ::testing::AssertionFailure() << why;
}

::testing::AssertionResult thawed(sim::Simulator& sim, double seconds) {
  // A layer that is not there yet counts as frozen, so this can be called while a scene is still
  // coming up.
  if (!play::waitUntil(
          sim, [&] { return sim.layer() != nullptr && !sim.layer()->isFrozen(); }, seconds)) {
    return fail("the scene stayed frozen");
  }
  return ::testing::AssertionSuccess();
}

// A point of the floor: no picture smaller than a backdrop within 40 points of it.
Vec2 emptyFloor(const sim::Simulator& sim) {
  // Boxes that the floor point must keep out of, each grown by 40 points on every side. The margin
  // also leaves room for the small moves and the 30-point offset that the hands add to the floor
  // point.
  std::vector<engine::Rect> things;
  for (const engine::Node* n : hosts::nodesInDrawingOrder(sim.scene())) {
    const engine::Rect box = n->worldBoundingBox();
    // A quarter of the 1024 by 768 screen is the limit: a picture of 196608 square points or more
    // is taken for a backdrop and counts as floor.
    if (n->isVisibleOnScreen() && box.size.width * box.size.height < 1024.0f * 768.0f / 4) {
      things.push_back({box.minX() - 40, box.minY() - 40, box.size.width + 80, box.size.height + 80});
    }
  }
  // Tries a grid in steps of 25 points, rows from y 650 down to 125 and x from 150 to 875, and
  // takes the first point outside all the grown boxes. The same layout therefore gives the same
  // point in every run.
  for (float y = 650; y > 100; y -= 25) {
    for (float x = 150; x < 900; x += 25) {
      const Vec2 at{x, y};
      if (std::none_of(things.begin(), things.end(), [&](const engine::Rect& r) { return r.containsPoint(at); })) {
        return at;
      }
    }
  }
  // The fixed point used when every point of the grid is covered; it lies beyond the rows tried
  // above.
  return {512, 740};
}

// Gives the centre of the first node in the list that is not the one named, or nothing when there
// is no such node.
std::optional<Vec2> centreOfAnother(const std::vector<engine::Node*>& all, const engine::Node* not_) {
  for (const engine::Node* n : all) {
    if (n != not_) {
      return play::centre(n);
    }
  }
  return std::nullopt;
}

// Each prepare step returns a failure with its reason as soon as a wait runs out, and fills in the
// plan as its last act, so a plan is complete or untouched.
const DragScene kScenes[] = {
    {"TicketCounterQueue", "SceneBermain1",
     [](sim::Simulator& sim, Plan& s) {
       if (auto r = thawed(sim, 10); !r) {
         return r;
       }
       const auto outside = ticket_counter::passengersOutsideQueue(sim);
       if (outside.size() < 2) {
         return fail("fewer than two passengers in the hall");
       }
       s = {play::centre(outside[0]), ticket_counter::queueLane(sim), play::centre(outside[1])};
       return ::testing::AssertionSuccess();
     }},
    {"CheckInPassenger", "SceneBermain2",
     [](sim::Simulator& sim, Plan& s) {
       if (!play::waitUntil(
               sim, [&] { return check_in::requestShown(sim) != nullptr; }, 5)) {
         return fail("no request");
       }
       const engine::Node* request = check_in::requestShown(sim);
       // The request is a child of the passenger's node, so its parent is what gets dragged. The
       // other piece is the first stamp.
       s = {play::centre(request->parent()), check_in::aboveDesk(sim, check_in::colourOf(request)),
            play::centre(sim.findPicture(check_in::kStampPictures[0]))};
       return ::testing::AssertionSuccess();
     }},
    {"CheckInStamp", "SceneBermain2",
     [](sim::Simulator& sim, Plan& s) {
       if (!play::waitUntil(
               sim, [&] { return check_in::requestShown(sim) != nullptr; }, 5)) {
         return fail("no request");
       }
       const engine::Node* request = check_in::requestShown(sim);
       const int colour = check_in::colourOf(request);
       // The stamps have nothing to mark until the passenger is at the desk, so this drag is
       // played first with one finger and is not part of the hand under test.
       sim.drag(play::centre(request->parent()), check_in::aboveDesk(sim, colour), 0.5);
       if (!play::waitUntil(
               sim, [&] { return check_in::emptyMarkInPlace(sim) != nullptr; }, 2)) {
         return fail("no passport");
       }
       sim.frames(2);
       // Colours count from 1 and the pictures from 0. Colour 1 carries picture 0 with picture 1
       // as the other piece; colour 4 carries picture 3, and 4 % 4 wraps the other piece round to
       // picture 0.
       s = {play::centre(sim.findPicture(check_in::kStampPictures[colour - 1])),
            play::centre(check_in::emptyMarkInPlace(sim)),
            play::centre(sim.findPicture(check_in::kStampPictures[colour % 4]))};
       return ::testing::AssertionSuccess();
     }},
    {"LuggageScanner", "SceneBermain3a",
     [](sim::Simulator& sim, Plan& s) {
       if (auto r = luggage_scanner::waitForBag(sim, 10); !r) {
         return r;
       }
       if (auto r = thawed(sim, 3); !r) {
         return r;
       }
       // One bag is taken here and no second piece is offered, so the hands with a finger on
       // another piece are skipped for this scene.
       s = {play::centre(luggage_scanner::bagOnTheFloor(sim)), luggage_scanner::conveyorCentre(sim), std::nullopt};
       return ::testing::AssertionSuccess();
     }},
    {"BodyScanner", "SceneBermain3b",
     [](sim::Simulator& sim, Plan& s) {
       sim.wait(1);
       if (!sim.tapPicture("gfx/ButtonScan1.png")) {
         return fail("no Scan button");
       }
       const auto items = body_scanner::itemsOnThePassenger(sim);
       if (items.size() < 2) {
         return fail("fewer than two items");
       }
       s = {play::centre(items[0]), body_scanner::trayCentre(sim), play::centre(items[1])};
       return ::testing::AssertionSuccess();
     }},
    {"BaggageSorting", "SceneBermain4",
     [](sim::Simulator& sim, Plan& s) {
       // Waits for a second bag as well as the one to sort, since centreOfAnother would otherwise
       // find nothing to put the second finger on.
       if (!play::waitUntil(
               sim,
               [&] {
                 return baggage_sorting::bagToSort(sim, 100) != nullptr &&
                        baggage_sorting::bagsOnScreen(sim).size() >= 2;
               },
               12)) {
         return fail("no two bags");
       }
       const engine::Node* bag = baggage_sorting::bagToSort(sim, 100);
       const engine::Node* basket = baggage_sorting::basket(sim, baggage_sorting::labelColour(bag));
       s = {baggage_sorting::grip(bag), play::centre(basket), centreOfAnother(baggage_sorting::bagsOnScreen(sim), bag)};
       return ::testing::AssertionSuccess();
     }},
    {"GateShuttle", "SceneBermain5",
     [](sim::Simulator& sim, Plan& s) {
       sim.wait(0.3);
       const auto riders = gate_shuttle::riders(sim);
       if (riders.size() < 2) {
         return fail("fewer than two riders");
       }
       // Takes the rider with the lowest gate number, then drives to that gate so that the doorway
       // is there to drop on.
       const gate_shuttle::Rider next = *std::min_element(riders.begin(), riders.end(),
                                                          [](const auto& a, const auto& b) { return a.gate < b.gate; });
       if (auto r = gate_shuttle::driveTo(sim, next.gate); !r) {
         return r;
       }
       const auto from = gate_shuttle::grip(sim, next.passenger);
       if (!from) {
         return fail("no grip");
       }
       // The riders are asked for again after the drive, so that the grip is read where they are
       // now. The first one other than the chosen passenger who has a grip gives the second point;
       // with none it stays empty.
       std::optional<Vec2> other;
       for (const auto& r : gate_shuttle::riders(sim)) {
         if (r.passenger != next.passenger && !other) {
           other = gate_shuttle::grip(sim, r.passenger);
         }
       }
       s = {*from, gate_shuttle::doorway(sim, next.gate), other};
       return ::testing::AssertionSuccess();
     }},
    {"BoardingPassenger", "SceneBermain6",
     [](sim::Simulator& sim, Plan& s) {
       // The stations before the drag have to be played in this order: the car fills and thaws,
       // drives on, stops at the stairs, and the stairs are pushed below the cabin door. The
       // passengers are looked up after that, and dropped on the stairs.
       if (!apron_play::waitUntilThawed(sim, 7)) {
         return fail("the car never filled");
       }
       if (auto r = boarding::driveOn(sim); !r) {
         return r;
       }
       if (!apron_play::waitForArrow(sim, apron_play::kUpArrow, 1)) {
         return fail("no stop at the stairs");
       }
       if (auto r = boarding::pushTo(sim, apron_play::kStairs, apron_play::kCabinDoor, {0, -240}); !r) {
         return r;
       }
       if (!apron_play::waitUntilThawed(sim, 2)) {
         return fail("frozen at the stairs");
       }
       const auto waiting = boarding::waitingPassengers(sim);
       if (waiting.size() < 2) {
         return fail("fewer than two passengers in the car");
       }
       s = {play::centre(waiting[0]), play::centre(sim.findPicture(apron_play::kStairs)), play::centre(waiting[1])};
       return ::testing::AssertionSuccess();
     }},
    {"InflightMealSeat", "SceneBermain7",
     [](sim::Simulator& sim, Plan& s) {
       if (!play::waitUntil(
               sim, [&] { return inflight_meal::seatNumberShown(sim) != nullptr; }, 5)) {
         return fail("no seat number");
       }
       const engine::Node* number = inflight_meal::seatNumberShown(sim);
       s = {play::centre(number->parent()), inflight_meal::seatWithNumber(sim, inflight_meal::numberOf(number)),
            std::nullopt};
       return ::testing::AssertionSuccess();
     }},
    {"InflightMealFood", "SceneBermain7",
     [](sim::Simulator& sim, Plan& s) {
       // Food is wished for once the passengers are seated and belted, so all four are seated and
       // every belt shown is tapped before the wait for a wish.
       for (int p = 0; p < 4; ++p) {
         if (auto r = inflight_meal::seatOnePassenger(sim, p); !r) {
           return r;
         }
       }
       sim.wait(0.3);
       for (const engine::Node* belt : sim.nodesShowing(inflight_meal::kBelt)) {
         sim.tap(play::centre(belt));
       }
       if (!play::waitUntil(
               sim, [&] { return inflight_meal::wishShown(sim) != nullptr; }, 5)) {
         return fail("no wish");
       }
       const engine::Node* wish = inflight_meal::wishShown(sim);
       // The wish shows the same picture as the food it asks for, so its picture name finds the
       // piece to carry. The wish's parent is where the food goes.
       const engine::Node* food = inflight_meal::foodOnTray(sim, wish->pictureName());
       std::optional<Vec2> other;
       for (const char* picture : inflight_meal::kFoodPictures) {
         const engine::Node* f = inflight_meal::foodOnTray(sim, picture);
         // Keeps the first other food found on the tray; the check on the optional stops later
         // ones from replacing it.
         if (f != nullptr && f != food && !other) {
           other = play::centre(f);
         }
       }
       s = {play::centre(food), play::centre(wish->parent()), other};
       return ::testing::AssertionSuccess();
     }},
    {"Arrival", "SceneBermain8",
     [](sim::Simulator& sim, Plan& s) {
       // The stairs and then the loader must be pushed into place before the car comes. Each push
       // waits for its arrow and for the scene to thaw.
       if (!apron_play::waitForArrow(sim, apron_play::kUpArrow, 8) || !apron_play::waitUntilThawed(sim, 2)) {
         return fail("no stairs to push");
       }
       apron_play::push(sim, sim.findPicture(apron_play::kStairs),
                        play::centre(sim.findPicture(apron_play::kCabinDoor)) + Vec2{0, -240});
       if (!apron_play::waitForArrow(sim, arrival::kRightArrow, 14) || !apron_play::waitUntilThawed(sim, 1)) {
         return fail("no loader to push");
       }
       apron_play::push(sim, sim.findPicture(apron_play::kLoader),
                        play::centre(sim.findPicture(apron_play::kCargoDoor)) + Vec2{0, -100});
       const engine::Node* body = sim.findPicture(arrival::kCarBody);
       // The car counts as arrived when it has come in past x 1024 and then stopped. Points read
       // while it still rolled would be out of date when the finger lands.
       if (!play::waitUntil(
               sim, [&] { return body->positionX() < 1024; }, 10) ||
           !apron_play::waitUntilStill(sim, body, 2) || !apron_play::waitUntilThawed(sim, 1)) {
         return fail("the car never came");
       }
       const auto waiting = arrival::waitingOnTheApron(sim);
       if (waiting.size() < 2) {
         return fail("fewer than two waiting");
       }
       s = {play::centre(waiting[0]), arrival::placeFor(sim, waiting[0]), play::centre(waiting.back())};
       return ::testing::AssertionSuccess();
     }},
    {"BaggageClaim", "SceneBermain9",
     [](sim::Simulator& sim, Plan& s) {
       // Both are set from inside the condition below, so the pair kept is the very one that made
       // the wait succeed.
       const engine::Node* wish = nullptr;
       const engine::Node* bag = nullptr;
       if (!play::waitUntil(
               sim,
               [&] {
                 for (engine::Node* w : baggage_claim::wishesShowing(sim)) {
                   const auto bags = baggage_claim::bagsOnBelt(sim, baggage_claim::bagNumberOf(w));
                   // A wish counts when its own bag is on the belt and at least one more bag is
                   // there too, to be the other piece.
                   if (!bags.empty() && baggage_claim::bagsOnBelt(sim).size() >= 2) {
                     wish = w;
                     bag = bags.front();
                     return true;
                   }
                 }
                 return false;
               },
               30)) {
         return fail("no wished bag");
       }
       s = {play::centre(bag), play::centre(wish->parent()), centreOfAnother(baggage_claim::bagsOnBelt(sim), bag)};
       return ::testing::AssertionSuccess();
     }},
    {"WaitingRoom", "SceneMiniGame1a", nullptr},
    {"RestRoom", "SceneMiniGame1b", nullptr},
    {"Cabin", "SceneMiniGame1c", nullptr},
    {"LostAndFound", "SceneMiniGame3",
     [](sim::Simulator& sim, Plan& s) {
       if (auto r = lost_and_found::waitForAsk(sim, 10); !r) {
         return r;
       }
       if (auto r = thawed(sim, 3); !r) {
         return r;
       }
       const engine::Node* asked = lost_and_found::askedObject(sim);
       std::optional<Vec2> other;
       // There is no early exit, so the last visible object on screen other than the asked one
       // gives the second point.
       for (const engine::Node* o : lost_and_found::objects(sim)) {
         if (o != asked && o->isVisible() && play::onScreen(o)) {
           other = lost_and_found::touchPoint(sim, o);
         }
       }
       s = {lost_and_found::touchPoint(sim, asked), play::centre(lost_and_found::passenger(sim)), other};
       return ::testing::AssertionSuccess();
     }},
};

// The three cleaning rooms open with their sorting: the first piece of trash into the bin.
::testing::AssertionResult sortingRoom(sim::Simulator& sim, Plan& s) {
  if (!play::waitUntil(
          sim,
          [&] {
            // The second piece is looked for first, the layer's freeze next, and the first piece's
            // actions last: a piece still moving into place would not be where the plan says.
            return cleaning_play::trash(sim, 2) != nullptr && !sim.layer()->isFrozen() &&
                   cleaning_play::trash(sim, 1)->numberOfRunningActions() == 0;
          },
          10)) {
    return fail("no trash to sort");
  }
  s = {play::centre(cleaning_play::trash(sim, 1)), cleaning_play::overBin(sim),
       play::centre(cleaning_play::trash(sim, 2))};
  return ::testing::AssertionSuccess();
}

// The order matters: describe uses these values as indexes into its list of texts.
enum class Second { None, OtherPiece, SamePiece, Floor, Palm };
enum class Lift { Before, After };
enum class Drop { OnTarget, OnTheFloor };

struct Hand {
  Second second = Second::None;
  Lift lift = Lift::Before;
  Drop drop = Drop::OnTarget;
};

// What one run leaves to compare: the events from the first touch on, the dump of the nodes after
// the game has settled, and whatever strandedIn reports once all fingers are up. An empty node
// dump means that the hand was not played.
struct Outcome {
  std::vector<std::string> trace;
  std::string nodes;
  std::vector<std::string> stranded;
};

// The first finger (0) carries its piece in 28 moves; the second comes down after 3 of them, moves
// with the first for 5, and lifts before the first's last 20 moves or after the first has lifted.
// Without a second finger (None) its lines are frames of waiting, so that the game's time is the same.
::testing::AssertionResult playHand(sim::Simulator& sim, const Plan& s, const Hand& hand, Vec2 floor) {
  const Vec2 drop = hand.drop == Drop::OnTarget ? s.target : floor;
  // At 60 moves a second, 28.0 / 60 seconds makes a path of 28 points. The loops below use points
  // 0 to 2 alone, 3 to 7 together with the second finger, and the other 20 alone again.
  const std::vector<Vec2> path = hosts::script::dragPath(s.piece, drop, 28.0 / 60);
  // Where the second finger starts. A finger on the same piece replaces this when it lands, and a
  // palm keeps the floor point.
  Vec2 second = floor;
  if (hand.second == Second::OtherPiece) {
    // The caller must have made sure that there is another piece; play returns early when there is
    // none.
    second = *s.other;
  }
  const auto down = [&](Vec2 at) {
    switch (hand.second) {
    case Second::None:
      sim.frames(1);
      break;
    case Second::Palm:
      // The palm's three fingers land in one event: on the floor, on another piece (or 30 points
      // beside the floor point) and on the piece already carried.
      sim.palm(engine::TouchPhase::Began, {{1, floor}, {2, s.other.value_or(floor + Vec2{30, 0})}, {3, at}});
      break;
    case Second::SamePiece:
      // Remembers the landing point, so that the finger's moves and its lift go on from the
      // carried piece and not from the floor.
      second = at;
      sim.touch(second, 1);
      break;
    default:
      sim.touch(second, 1);
      break;
    }
  };
  const auto moveSecond = [&](int step) {
    // Steps run from 1 to 5, each a point further right and down. The last move ends at (5, -5)
    // from the start, which is where a single finger is then released.
    const Vec2 to = second + Vec2{static_cast<float>(step), static_cast<float>(-step)};
    if (hand.second == Second::None) {
      sim.frames(1);
    } else if (hand.second == Second::Palm) {
      sim.palm(engine::TouchPhase::Moved, {{1, floor + Vec2{0, -1}}, {2, to}, {3, to + Vec2{5, 5}}});
    } else {
      sim.move(to, 1);
    }
  };
  const auto up = [&] {
    if (hand.second == Second::None) {
      sim.frames(1);
    } else if (hand.second == Second::Palm) {
      // Lifted in another order than they landed, so nothing may depend on the first finger down
      // being the first one up.
      sim.palm(engine::TouchPhase::Ended, {{3, second}, {1, floor}, {2, second}});
    } else {
      sim.release(second + Vec2{5, -5}, 1);
    }
  };
  sim.touch(s.piece);
  for (std::size_t i = 0; i < 3; ++i) {
    sim.move(path[i]);
  }
  // path[2] is where the first finger has just moved to, so a finger put there lands on the piece
  // in its hand.
  down(path[2]);
  for (std::size_t i = 3; i < 8; ++i) {
    sim.move(path[i]);
    moveSecond(static_cast<int>(i - 2));
  }
  // Every hand spends one step here and one after the release: the lift in one place and a frame
  // of waiting in the other. This keeps the timing equal, so one run without a second finger can
  // be compared with both orders of lifting.
  if (hand.lift == Lift::Before) {
    up();
  } else {
    sim.frames(1);
  }
  for (std::size_t i = 8; i < path.size(); ++i) {
    sim.move(path[i]);
  }
  sim.release(drop);
  if (hand.lift == Lift::After) {
    up();
  } else {
    sim.frames(1);
  }
  return ::testing::AssertionSuccess();
}

// Plays one hand on a simulator of its own, which is gone before the next run starts. The name
// does not get in the way of the play namespace, since a name before :: is looked up among
// namespaces and types, not functions.
Outcome play(const DragScene& scene, const Hand& hand) {
  Outcome out;
  sim::Simulator sim;
  EXPECT_TRUE(sim.startScene(scene.scene));
  Plan s;
  const auto prepared = scene.prepare ? scene.prepare(sim, s) : sortingRoom(sim, s);
  EXPECT_TRUE(prepared) << scene.name;
  if (!prepared) {
    return out;
  }
  const Vec2 floor = emptyFloor(sim);
  // Marks the end of the preparation, so that the trace compared holds what happened from the hand
  // on.
  const std::size_t from = sim.trace().events().size();
  // Leaves the nodes empty, which tells the test to pass over this hand.
  if (hand.second == Second::OtherPiece && !s.other) {
    return out;
  }
  playHand(sim, s, hand, floor);
  // Read before the wait, while a piece left without a finger would still show; the three seconds
  // after it let flights home and other effects run into the trace and the node dump.
  out.stranded = kit::Drag::strandedIn(*sim.layer());
  sim.wait(3);
  const auto& events = sim.trace().events();
  for (std::size_t i = from; i < events.size(); ++i) {
    out.trace.push_back(events[i].json());
  }
  out.nodes = sim.dumpNodes();
  return out;
}

std::string describe(const Hand& h) {
  const char* second[] = {"none", "on another piece", "on the piece carried", "on the floor", "a palm of three"};
  return std::string("second finger ") + second[static_cast<int>(h.second)] +
         (h.lift == Lift::Before ? ", lifted first" : ", lifted last") +
         (h.drop == Drop::OnTarget ? ", the piece dropped where it belongs" : ", the piece dropped on the floor");
}

class ManyFingersTest : public ::testing::TestWithParam<DragScene> {};

TEST_P(ManyFingersTest, ASecondFingerChangesNothingForThePieceOfTheFirst) {
  const DragScene& scene = GetParam();
  for (const Drop drop : {Drop::OnTarget, Drop::OnTheFloor}) {
    // The yardstick for this drop. With it a scene is played up to 18 times: for each of two
    // drops, once alone and then with four kinds of second finger in two orders of lifting.
    const Outcome alone = play(scene, {Second::None, Lift::Before, drop});
    ASSERT_FALSE(alone.trace.empty() && alone.nodes.empty()) << "the scene could not be prepared";
    // The text after << is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(alone.stranded.empty()) << alone.stranded.front();
    for (const Second second : {Second::OtherPiece, Second::SamePiece, Second::Floor, Second::Palm}) {
      for (const Lift lift : {Lift::Before, Lift::After}) {
        const Hand hand{second, lift, drop};
        SCOPED_TRACE(describe(hand));
        const Outcome both = play(scene, hand);
        if (both.nodes.empty()) {
          continue; // no other piece to land on
        }
        EXPECT_TRUE(both.stranded.empty()) << both.stranded.front();
        EXPECT_EQ(both.trace, alone.trace);
        EXPECT_EQ(both.nodes, alone.nodes);
      }
    }
  }
}

// A palm landing at once on a piece, on another and on the floor takes one piece, carried by the
// finger on it; lifted in any order, nothing hangs.
TEST_P(ManyFingersTest, APalmThatLandsFirstTakesOnePieceAndLeavesNothingHanging) {
  const DragScene& scene = GetParam();
  sim::Simulator sim;
  ASSERT_TRUE(sim.startScene(scene.scene));
  Plan s;
  ASSERT_TRUE(scene.prepare ? scene.prepare(sim, s) : sortingRoom(sim, s));
  const Vec2 floor = emptyFloor(sim);
  const Vec2 other = s.other.value_or(floor + Vec2{30, 0});
  // Here the palm comes before any other touch. Finger 0 is on the floor and finger 1 on the
  // piece, so the finger that carries is not the first of the event.
  sim.palm(engine::TouchPhase::Began, {{0, floor}, {1, s.piece}, {2, other}});
  for (int i = 1; i <= 10; ++i) {
    const auto k = static_cast<float>(i);
    sim.palm(engine::TouchPhase::Moved,
             {{0, floor + Vec2{k, k}}, {1, s.piece + (s.target - s.piece) * (k / 10)}, {2, other + Vec2{-k, k}}});
  }
  // The floor finger lifts by itself first, then the other two in one event with the carrying
  // finger last. Each lifts where its last move left it.
  sim.release(floor + Vec2{10, 10}, 0);
  sim.palm(engine::TouchPhase::Ended, {{2, other + Vec2{-10, 10}}, {1, s.target}});
  EXPECT_TRUE(kit::Drag::strandedIn(*sim.layer()).empty()) << kit::Drag::strandedIn(*sim.layer()).front();
  sim.wait(3);
  EXPECT_TRUE(kit::Drag::strandedIn(*sim.layer()).empty());
}

// Buttons take any finger: Back-to-map pressed by a second finger while the first carries a piece
// leads to the map, as it does for one finger, and the finger still down there is nobody's.
TEST_P(ManyFingersTest, BackToMapPressedByASecondFingerWhileAPieceIsCarriedLeadsToTheMap) {
  const DragScene& scene = GetParam();
  sim::Simulator sim;
  ASSERT_TRUE(sim.startScene(scene.scene));
  // Looks the button up afresh at each call, so no pointer to it is held across the preparation.
  const auto button = [&] { return sim.findPicture("gfx/ButtonBackMap1.png"); };
  // A button still growing has not reached scale 1. Waiting for that keeps the press below from
  // coming too early.
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return button() != nullptr && button()->scale() == 1; }, 3))
      << "the Back-to-map button pops in";
  Plan s;
  ASSERT_TRUE(scene.prepare ? scene.prepare(sim, s) : sortingRoom(sim, s));
  // Counted after the preparation, so the one change expected below is the one the button makes.
  const std::size_t before = sim.events("scene").size();
  sim.touch(s.piece);
  // A quarter of the way leaves the piece in the air, neither at home nor delivered, when the
  // button is pressed.
  sim.move(s.piece + (s.target - s.piece) * 0.25f);
  const Vec2 press = play::centre(button());
  sim.touch(press, 1);
  sim.release(press, 1);
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 2));
  const auto changes = sim.events("scene");
  ASSERT_EQ(changes.size(), before + 1);
  EXPECT_EQ(changes.back().text("to"), "SceneMap");
  // Finger 0 was never lifted in the scene that is gone. Its move and release now arrive at the
  // map, which must neither fail on them nor change scene.
  sim.move(s.target);
  sim.release(s.target);
  sim.wait(1);
  EXPECT_EQ(sim.sceneName(), "SceneMap");
}

INSTANTIATE_TEST_SUITE_P(EveryDrag, ManyFingersTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<DragScene>& p) { return std::string(p.param.name); });

} // namespace
