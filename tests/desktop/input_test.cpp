// What the window's events become for the game: the mouse's buttons and a touch screen's fingers as
// fingers, keys as the back key and
// the tilt, focus and minimising as the app's pauses; and how that input is handed out a frame at
// a time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/sdl_input.h"
#include "engine/director.h"
#include "hosts/common/numbers.h"
#include "hosts/common/script.h"
#include "hosts/common/touch_grid.h"
#include "hosts/desktop/input_queue.h"

using engine::TouchPhase;
using engine::sdl::InputEvent;
using engine::sdl::InputTranslator;
using Kind = engine::sdl::InputEvent::Kind;

namespace {

// Fields not set here stay zero, so `which` never holds SDL_TOUCH_MOUSEID; a test that wants the
// mouse event SDL makes from a touch must set that field itself.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// With the default state of 0 the motion names no held button. The translator is still expected to
// move the finger that is down, so most tests leave the mask out and only the two-button cases
// fill it in.
SDL_Event mouseMotion(int x, int y, Uint32 state = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

// A touch screen's finger, at a fraction of the window's width and height.
SDL_Event screenFinger(Uint32 type, SDL_FingerID id, float x, float y) {
  // One fixed touch device for all fingers, so the tests tell them apart by `fingerId` alone.
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(SDL_Keycode sym, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A readable line per event: "touch began 10,20", "tilt -0.5", "back", "background".
std::string describe(const InputEvent& e) {
  // There is no default label, so a compiler that checks switches over enums can point out a Kind
  // added later without a line here.
  switch (e.kind) {
  case Kind::Touch: {
    // Any phase other than Began or Moved reads as "ended".
    const char* phase = e.phase == TouchPhase::Began ? "began" : e.phase == TouchPhase::Moved ? "moved" : "ended";
    // Finger 0 gets no prefix, and the casts cut the fraction off rather than rounding: a touch at
    // 102.4, 76.8 reads as "102,76". Expected strings have to be worked out the same way.
    return std::string(e.finger == 0 ? "" : "finger " + std::to_string(e.finger) + " ") + "touch " + phase + " " +
           std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y));
  }
  case Kind::Back:
    return "back";
  case Kind::Tilt:
    // `formatNumber` writes negative zero as "0", so a level device reads "tilt 0" whichever sign
    // the zero has.
    return "tilt " + hosts::formatNumber(e.tilt);
  case Kind::Background:
    return "background";
  case Kind::Foreground:
    return "foreground";
  case Kind::Resized:
    return "resized";
  case Kind::ToggleFullscreen:
    return "fullscreen";
  case Kind::Redraw:
    return "redraw";
  case Kind::Quit:
    return "quit";
  }
  return "?";
}

// The translator lives as long as one test. Buttons, keys and focus set by one `feed` call still
// hold in the next call of that test, and a new test starts from a fresh translator.
class TranslatorTest : public ::testing::Test {
protected:
  // Returns only the events caused by this call. One SDL event may append none, one or several, so
  // the lines need not match the input one for one.
  std::vector<std::string> feed(const std::vector<SDL_Event>& events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) {
      translator.translate(e, out);
    }
    std::vector<std::string> lines;
    lines.reserve(out.size());
    for (const InputEvent& e : out) {
      lines.push_back(describe(e));
    }
    return lines;
  }
  InputTranslator translator;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(TranslatorTest, TheLeftButtonIsOneFingerTheRightASecondAndOtherButtonsAreNothing) {
  EXPECT_EQ(feed({mouseMotion(5, 5)}), Lines{}) << "a mouse that is not pressed touches nothing";
  // The repeated motion to 30,40 and the second press of a button already down add nothing, and
  // the touch ends at the release's own position, not at the last motion's.
  EXPECT_EQ(feed({mouseButton(true, 10, 20), mouseMotion(30, 40), mouseMotion(30, 40), mouseButton(true, 1, 1),
                  mouseButton(false, 50, 60)}),
            (Lines{"touch began 10,20", "touch moved 30,40", "touch ended 50,60"}));
  EXPECT_EQ(feed({mouseButton(true, 10, 20, SDL_BUTTON_RIGHT), mouseMotion(30, 40),
                  mouseButton(false, 30, 40, SDL_BUTTON_RIGHT)}),
            (Lines{"finger 1 touch began 10,20", "finger 1 touch moved 30,40", "finger 1 touch ended 30,40"}));
  // The motion between press and release also has to stay silent, which shows that the middle
  // button put no finger down.
  EXPECT_EQ(feed({mouseButton(true, 10, 20, SDL_BUTTON_MIDDLE), mouseMotion(30, 40),
                  mouseButton(false, 10, 20, SDL_BUTTON_MIDDLE)}),
            Lines{});
  EXPECT_EQ(feed({mouseButton(false, 50, 60)}), Lines{}) << "a release without a press";
}

// One pointer, two fingers: it moves the finger pressed last of those its motion holds, and the
// other stays where it was, to lift there or to be moved again once the later one has lifted.
TEST_F(TranslatorTest, WithBothButtonsHeldThePointerMovesTheFingerPressedLast) {
  // The right button, pressed last, wins while the mask names both. A mask with only the left
  // button moves finger 0 to 50,60 although the right has not been released yet. After that
  // release the last motion's mask still names both, but only finger 0 is left to move.
  EXPECT_EQ(feed({mouseButton(true, 10, 20), mouseMotion(30, 40, SDL_BUTTON_LMASK),
                  mouseButton(true, 30, 40, SDL_BUTTON_RIGHT),
                  mouseMotion(300, 400, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK), mouseMotion(310, 400, SDL_BUTTON_RMASK),
                  mouseMotion(50, 60, SDL_BUTTON_LMASK), mouseButton(false, 60, 70, SDL_BUTTON_RIGHT),
                  mouseMotion(80, 90, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK), mouseButton(false, 80, 90)}),
            (Lines{"touch began 10,20", "touch moved 30,40", "finger 1 touch began 30,40",
                   "finger 1 touch moved 300,400", "finger 1 touch moved 310,400", "touch moved 50,60",
                   "finger 1 touch ended 60,70", "touch moved 80,90", "touch ended 80,90"}));
}

// A touch screen's fingers (a browser's touches too) are fingers of their own, numbered as the
// lowest number free when each lands (the mouse's buttons keep theirs); the mouse SDL makes of a
// touch is not one more.
TEST_F(TranslatorTest, ATouchScreensFingersAreFingersOfTheirOwn) {
  // The window is 512 x 384 and its surface 1024 x 768. Mouse positions are therefore doubled (10
  // becomes 20), while a screen finger's fraction is taken of the surface: 0.25 x 1024 = 256 and
  // 0.5 x 768 = 384.
  translator.setSizes(512, 384, 1024, 768);
  SDL_Event fromTouch = mouseButton(true, 100, 100);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  // Finger 901 lands first and gets 0, and the right button always has 1, so 77 gets 2. Once 901
  // has lifted, 5 takes the freed 0. The mouse press marked as coming from a touch gives no line,
  // nor does the motion of 77 after it has lifted.
  EXPECT_EQ(
      feed({screenFinger(SDL_FINGERDOWN, 901, 0.25f, 0.5f), fromTouch, mouseButton(true, 10, 10, SDL_BUTTON_RIGHT),
            screenFinger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), screenFinger(SDL_FINGERMOTION, 77, 0.75f, 0.5f),
            screenFinger(SDL_FINGERUP, 901, 0.25f, 0.25f), screenFinger(SDL_FINGERDOWN, 5, 0.1f, 0.1f),
            screenFinger(SDL_FINGERUP, 77, 0.75f, 0.5f), screenFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f)}),
      (Lines{"touch began 256,384", "finger 1 touch began 20,20", "finger 2 touch began 512,384",
             "finger 2 touch moved 768,384", "touch ended 256,192", "touch began 102,76",
             "finger 2 touch ended 768,384"}));
  // The fingers still down lift in number order, each where it was last seen, and before the
  // background event itself.
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}),
            (Lines{"touch ended 102,76", "finger 1 touch ended 20,20", "background"}))
      << "every finger lifts as the window goes";
}

TEST_F(TranslatorTest, MousePositionsAreTakenToSurfacePixels) {
  // A high-density display: the GL surface has twice the window's pixels.
  translator.setSizes(512, 384, 1024, 768);
  EXPECT_EQ(feed({mouseButton(true, 100, 50), mouseButton(false, 512, 384)}),
            (Lines{"touch began 200,100", "touch ended 1024,768"}));
}

TEST_F(TranslatorTest, EscapeAndBackspaceAreTheBackKeyAndF11TogglesFullScreen) {
  struct Case {
    SDL_Keycode key;
    Lines expected;
  };
  const std::vector<Case> cases = {{SDLK_ESCAPE, {"back"}},    {SDLK_BACKSPACE, {"back"}}, {SDLK_AC_BACK, {"back"}},
                                   {SDLK_F11, {"fullscreen"}}, {SDLK_SPACE, {}},           {SDLK_UP, {}}};
  for (const Case& c : cases) {
    // A press, a repeat and a release go in together and one line at most may come out. The
    // release also leaves the key up for the next case, as all cases share one translator.
    EXPECT_EQ(feed({key(c.key, true), key(c.key, true, true), key(c.key, false)}), c.expected)
        << SDL_GetKeyName(c.key) << ": once per press, not on repeats or release";
  }
}

TEST_F(TranslatorTest, TheArrowKeysTiltWhileHeldAndTheLastPressedWins) {
  // The calls in this test build on each other: the left arrow stays held from here until its
  // release in the last step, so their order matters.
  EXPECT_EQ(feed({key(SDLK_LEFT, true)}), Lines{"tilt -0.5"});
  EXPECT_EQ(feed({key(SDLK_LEFT, true, true)}), Lines{}) << "a key repeat changes nothing";
  EXPECT_EQ(feed({key(SDLK_RIGHT, true)}), Lines{"tilt 0.5"});
  // Releasing the key that won falls back to the one still held rather than to level.
  EXPECT_EQ(feed({key(SDLK_RIGHT, false)}), Lines{"tilt -0.5"}) << "the left arrow is still held";
  EXPECT_EQ(feed({key(SDLK_LEFT, false)}), Lines{"tilt 0"});
  EXPECT_EQ(translator.tilt(), 0);
}

TEST_F(TranslatorTest, LosingFocusOrBeingMinimisedIsTheBackground) {
  // Lost focus and minimising overlap here. Only the first of them reports the background, and the
  // foreground is reported once neither holds: regaining focus is not enough while the window is
  // still minimised.
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}), Lines{"background"});
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_MINIMIZED)}), Lines{}) << "already in the background";
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}), Lines{}) << "still minimised";
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_RESTORED)}), Lines{"foreground"});
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_MINIMIZED)}), Lines{"background"});
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_RESTORED)}), Lines{"foreground"});
  EXPECT_FALSE(translator.inBackground());
}

TEST_F(TranslatorTest, GoingToTheBackgroundLiftsTheFingerAndLevelsTheDevice) {
  // Only sets the state up, with a finger last seen at 30,40 and the right arrow held; the lines
  // it returns are not checked.
  feed({mouseButton(true, 10, 20), mouseMotion(30, 40), key(SDLK_RIGHT, true)});
  // The release and the level tilt come before the background event, because the game takes no
  // touches or samples once it is in the background.
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}), (Lines{"touch ended 30,40", "tilt 0", "background"}));
  EXPECT_FALSE(translator.fingerDown());
  // The button and the key really go up only now, after both were already let go of on the game's
  // behalf.
  EXPECT_EQ(feed({mouseButton(false, 30, 40), key(SDLK_RIGHT, false)}), Lines{})
      << "the release that comes late is not a second one";
}

TEST_F(TranslatorTest, WindowChangesAndQuitAreReported) {
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), windowEvent(SDL_WINDOWEVENT_EXPOSED)}),
            (Lines{"resized", "redraw"}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(feed({quit}), Lines{"quit"});
}

namespace {

// Writes down what the queue hands the game, a frame at a time.
class Log final : public hosts::GameInput {
public:
  // Each call ends its entry with a semicolon, so the string shows how many inputs shared a frame
  // and in what order. An empty string means that the frame brought nothing.
  void touch(TouchPhase phase, engine::Vec2 at, int finger, bool scripted) override {
    frame += std::string(scripted ? "script's " : "") + (finger == 0 ? "" : "finger " + std::to_string(finger) + " ") +
             (phase == TouchPhase::Began   ? "touch"
              : phase == TouchPhase::Moved ? "move"
                                           : "release") +
             " " + hosts::formatNumber(at.x) + "," + hosts::formatNumber(at.y) + ";";
  }
  void back() override { frame += "back;"; }
  void tilt(double x) override { frame += "tilt " + hosts::formatNumber(x) + ";"; }
  void background() override { frame += "background;"; }
  void foreground() override { frame += "foreground;"; }
  void surface() override { frame += "surface;"; }
  void dump() override { frame += "dump;"; }
  std::string frame;
};

// The position is in design points, already past the window and surface conversions. `scripted`
// keeps its default, and a test playing a script's touch sets it afterwards.
desktop::GameEvent touchAt(TouchPhase phase, float x, float y, int finger = 0) {
  desktop::GameEvent e;
  e.kind = desktop::GameEvent::Kind::Touch;
  e.phase = phase;
  e.design = {x, y};
  e.finger = finger;
  return e;
}

desktop::GameEvent simple(desktop::GameEvent::Kind kind) {
  desktop::GameEvent e;
  e.kind = kind;
  return e;
}

// A new Log for each frame keeps one delivery per string. Asking for one frame more than the input
// fills shows, by a final empty string, that nothing was left in the queue.
Lines frames(desktop::InputQueue& queue, int count) {
  Lines out;
  for (int i = 0; i < count; ++i) {
    Log log;
    queue.deliverFrame(log);
    out.push_back(log.frame);
  }
  return out;
}

} // namespace

TEST(InputQueue, EachInputTakesAFrameOfItsOwnAndThePausesTakeNone) {
  desktop::InputQueue queue;
  queue.push(touchAt(TouchPhase::Began, 10, 20));
  queue.push(touchAt(TouchPhase::Moved, 11, 21));
  queue.push(touchAt(TouchPhase::Moved, 12, 22)); // the mouse moved twice within a frame
  queue.push(simple(desktop::GameEvent::Kind::Background));
  queue.push(simple(desktop::GameEvent::Kind::Foreground));
  queue.push(touchAt(TouchPhase::Ended, 12, 22));
  queue.push(simple(desktop::GameEvent::Kind::Dump));
  queue.push(simple(desktop::GameEvent::Kind::Back));
  // The two moves merge into the later one, 12,22. Background and foreground use up no frame, so
  // the release shares theirs, and the dump likewise goes out together with the back key.
  EXPECT_EQ(frames(queue, 5),
            (Lines{"touch 10,20;", "move 12,22;", "background;foreground;release 12,22;", "dump;back;", ""}));
}

TEST(InputQueue, MovesOfTwoFingersWithinAFrameAreEachKept) {
  desktop::InputQueue queue;
  queue.push(touchAt(TouchPhase::Moved, 11, 21));
  queue.push(touchAt(TouchPhase::Moved, 500, 400, 1));
  queue.push(touchAt(TouchPhase::Moved, 501, 401, 1));
  queue.push(touchAt(TouchPhase::Moved, 12, 22));
  // Only neighbouring moves of the same finger merge: 500,400 gives way to 501,401. Finger 0's
  // moves to 11,21 and 12,22 have finger 1's between them, so both stay and the order across
  // fingers is kept.
  EXPECT_EQ(frames(queue, 4), (Lines{"move 11,21;", "finger 1 move 501,401;", "move 12,22;", ""}));
}

TEST(InputQueue, AScriptsTouchesKeepTheirFingersAndAreToldAsTheScripts) {
  desktop::InputQueue queue;
  desktop::GameEvent scripted = touchAt(TouchPhase::Began, 10.5, 20.25, 3);
  scripted.scripted = true;
  queue.push(scripted);
  queue.push(touchAt(TouchPhase::Moved, 11, 21));
  scripted.phase = TouchPhase::Moved;
  scripted.design = {12.125f, 22};
  queue.push(scripted);
  // It replaces the script's waiting move to 12.125,22, and the merged move counts as the
  // person's: the expected line has no "script's" in front.
  queue.push(touchAt(TouchPhase::Moved, 13, 23, 3)); // a person's move of that finger, in the same frame
  EXPECT_EQ(frames(queue, 4),
            (Lines{"script's finger 3 touch 10.5,20.25;", "move 11,21;", "finger 3 move 13,23;", ""}));
}

TEST(InputQueue, AHeldTiltIsSampledEveryFrameThatHasNoOtherInput) {
  desktop::InputQueue queue;
  queue.holdTilt(-0.5);
  queue.push(simple(desktop::GameEvent::Kind::Back));
  // A tilt that has just changed gets a frame of its own ahead of the back key already queued. The
  // held value is then skipped for the back key's frame and sampled again in the next.
  EXPECT_EQ(frames(queue, 3), (Lines{"tilt -0.5;", "back;", "tilt -0.5;"}));
  queue.holdTilt(0.5);
  queue.holdTilt(0);
  // Both changes came before any frame ran, yet each is delivered in turn. Once level has been
  // told, a tilt of 0 is not sampled again, hence the empty third frame.
  EXPECT_EQ(frames(queue, 3), (Lines{"tilt 0.5;", "tilt 0;", ""})) << "a tap shorter than a frame is still felt";
}

TEST(TouchSnapping, TouchesLandOnPointsAScriptLineCarriesExactly) {
  // The engine's own conversion for a 700 x 900 surface.
  const engine::Size frame{700, 900};
  const engine::Size design{1024, 768};
  // Surface pixels count down from the top and design points up from the bottom, so y is flipped.
  // Pixel 350,450 becomes 350 x 1024 / 700 = 512 and (900 - 450) x 768 / 900 = 384.
  const auto toDesign = [&](engine::Vec2 p) {
    return engine::Vec2{p.x * design.width / frame.width, (frame.height - p.y) * design.height / frame.height};
  };
  for (const engine::Vec2 point : {engine::Vec2{0, 0}, engine::Vec2{512.3f, 384.7f}, engine::Vec2{1024, 768},
                                   engine::Vec2{1.0f / 3, 767.9f}, engine::Vec2{-20, 900}}) {
    const hosts::SnappedTouch t = hosts::snapTouch(point, frame, design, toDesign);
    EXPECT_TRUE(t.exact) << point.x << ", " << point.y;
    const engine::Vec2 back = toDesign(t.pixel);
    // Compared exactly, with no tolerance: the pixel handed to the engine has to give the very
    // point that is written down, or a replay would drift from what was played.
    EXPECT_EQ(back.x, t.design.x);
    EXPECT_EQ(back.y, t.design.y);
    EXPECT_EQ(t.design.x * 8, std::round(t.design.x * 8)) << "on the grid of an eighth of a point";
    // Measured from the point clamped to the design, so a touch outside it, such as -20,900, has
    // to land within one point of 0,768.
    EXPECT_LE(std::abs(t.design.x - std::clamp(point.x, 0.0f, 1024.0f)), 1.0f);
    EXPECT_LE(std::abs(t.design.y - std::clamp(point.y, 0.0f, 768.0f)), 1.0f);
    // An eighth needs at most three decimals, so the written number is short and reads back as the
    // same value.
    EXPECT_EQ(hosts::parseNumber(hosts::formatNumber(t.design.x)), static_cast<double>(t.design.x));
  }
}

TEST(TouchSnapping, AScriptsTouchIsFeltWhereTheRunnerFeelsItAndRecordedAsGiven) {
  // A node's centre and a drag's steps fall between whole pixels and off the grid; the runner's
  // game feels them at the engine's reading of its own surface pixel, and so does a window's of
  // the design's shape. A window of another shape has no pixel for some points: the grid's point
  // stands in there. Either way the recorded point replays to what the game felt.
  const engine::Size design{1024, 768};
  // Long decimals spell out the exact value of a float, as computed positions have them. The rest
  // are thirds, a value barely above zero and a point outside the design.
  const std::vector<engine::Vec2> points{{711.66644287109375f, 57},
                                         {713.0f + 1.0f / 3, 219.9f},
                                         {511.99996948242188f, 265},
                                         {0.1f, 767.95f},
                                         {1e-7f, 0.3f},
                                         {-20, 900}};
  // `designsShape` marks the surfaces with the design's 4:3 proportions, such as 2048 x 1536,
  // where each point must have an exact pixel.
  struct Frame {
    engine::Size size;
    bool designsShape;
  };
  for (const Frame frame :
       {Frame{{1024, 768}, true}, Frame{{2048, 1536}, true}, Frame{{700, 900}, false}, Frame{{2560, 1200}, false}}) {
    const auto toDesign = [&](engine::Vec2 p) { return engine::Director::pixelToDesign(p, frame.size, design); };
    for (const engine::Vec2 point : points) {
      const hosts::SnappedTouch t = hosts::scriptTouch(point, frame.size, design, toDesign);
      const std::string where = hosts::formatNumber(point.x) + ", " + hosts::formatNumber(point.y) + " on " +
                                hosts::formatNumber(frame.size.width) + " x " + hosts::formatNumber(frame.size.height);
      // Reads as "a surface of the design's shape implies exact". On the other shapes either
      // outcome is accepted, and the checks below adapt to it.
      EXPECT_TRUE(t.exact || !frame.designsShape) << where;
      if (t.exact) {
        EXPECT_EQ(toDesign(t.pixel), hosts::script::feltPoint(point, design)) << where;
        // An exact touch is recorded as the script gave it, neither moved to the grid nor clamped:
        // -20,900 stays -20,900.
        EXPECT_EQ(t.design, point) << where;
      }
      EXPECT_EQ(toDesign(t.pixel), hosts::script::feltPoint(t.design, design)) << where;
    }
  }
}
