// What the window's events become for the game: the mouse as one finger, keys as the back key and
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

SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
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
  switch (e.kind) {
  case Kind::Touch: {
    const char* phase = e.phase == TouchPhase::Began ? "began" : e.phase == TouchPhase::Moved ? "moved" : "ended";
    return std::string("touch ") + phase + " " + std::to_string(static_cast<int>(e.x)) + "," +
           std::to_string(static_cast<int>(e.y));
  }
  case Kind::Back:
    return "back";
  case Kind::Tilt:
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

class TranslatorTest : public ::testing::Test {
protected:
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

TEST_F(TranslatorTest, TheLeftButtonIsOneFingerAndOtherButtonsAreNothing) {
  EXPECT_EQ(feed({mouseMotion(5, 5)}), Lines{}) << "a mouse that is not pressed touches nothing";
  EXPECT_EQ(feed({mouseButton(true, 10, 20), mouseMotion(30, 40), mouseMotion(30, 40), mouseButton(true, 1, 1),
                  mouseButton(false, 50, 60)}),
            (Lines{"touch began 10,20", "touch moved 30,40", "touch ended 50,60"}));
  EXPECT_EQ(feed({mouseButton(true, 10, 20, SDL_BUTTON_RIGHT), mouseMotion(30, 40),
                  mouseButton(false, 10, 20, SDL_BUTTON_RIGHT)}),
            Lines{});
  EXPECT_EQ(feed({mouseButton(false, 50, 60)}), Lines{}) << "a release without a press";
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
    EXPECT_EQ(feed({key(c.key, true), key(c.key, true, true), key(c.key, false)}), c.expected)
        << SDL_GetKeyName(c.key) << ": once per press, not on repeats or release";
  }
}

TEST_F(TranslatorTest, TheArrowKeysTiltWhileHeldAndTheLastPressedWins) {
  EXPECT_EQ(feed({key(SDLK_LEFT, true)}), Lines{"tilt -0.5"});
  EXPECT_EQ(feed({key(SDLK_LEFT, true, true)}), Lines{}) << "a key repeat changes nothing";
  EXPECT_EQ(feed({key(SDLK_RIGHT, true)}), Lines{"tilt 0.5"});
  EXPECT_EQ(feed({key(SDLK_RIGHT, false)}), Lines{"tilt -0.5"}) << "the left arrow is still held";
  EXPECT_EQ(feed({key(SDLK_LEFT, false)}), Lines{"tilt 0"});
  EXPECT_EQ(translator.tilt(), 0);
}

TEST_F(TranslatorTest, LosingFocusOrBeingMinimisedIsTheBackground) {
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}), Lines{"background"});
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_MINIMIZED)}), Lines{}) << "already in the background";
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}), Lines{}) << "still minimised";
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_RESTORED)}), Lines{"foreground"});
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_MINIMIZED)}), Lines{"background"});
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_RESTORED)}), Lines{"foreground"});
  EXPECT_FALSE(translator.inBackground());
}

TEST_F(TranslatorTest, GoingToTheBackgroundLiftsTheFingerAndLevelsTheDevice) {
  feed({mouseButton(true, 10, 20), mouseMotion(30, 40), key(SDLK_RIGHT, true)});
  EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}), (Lines{"touch ended 30,40", "tilt 0", "background"}));
  EXPECT_FALSE(translator.fingerDown());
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
class Log final : public desktop::GameInput {
public:
  void touch(TouchPhase phase, engine::Vec2 at, bool /*scripted*/) override {
    frame += std::string(phase == TouchPhase::Began   ? "touch"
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

desktop::GameEvent touchAt(TouchPhase phase, float x, float y) {
  desktop::GameEvent e;
  e.kind = desktop::GameEvent::Kind::Touch;
  e.phase = phase;
  e.design = {x, y};
  return e;
}

desktop::GameEvent simple(desktop::GameEvent::Kind kind) {
  desktop::GameEvent e;
  e.kind = kind;
  return e;
}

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
  EXPECT_EQ(frames(queue, 5),
            (Lines{"touch 10,20;", "move 12,22;", "background;foreground;release 12,22;", "dump;back;", ""}));
}

TEST(InputQueue, AHeldTiltIsSampledEveryFrameThatHasNoOtherInput) {
  desktop::InputQueue queue;
  queue.holdTilt(-0.5);
  queue.push(simple(desktop::GameEvent::Kind::Back));
  EXPECT_EQ(frames(queue, 3), (Lines{"tilt -0.5;", "back;", "tilt -0.5;"}));
  queue.holdTilt(0.5);
  queue.holdTilt(0);
  EXPECT_EQ(frames(queue, 3), (Lines{"tilt 0.5;", "tilt 0;", ""})) << "a tap shorter than a frame is still felt";
}

TEST(TouchSnapping, TouchesLandOnPointsAScriptLineCarriesExactly) {
  // The engine's own conversion for a 700 x 900 surface.
  const engine::Size frame{700, 900};
  const engine::Size design{1024, 768};
  const auto toDesign = [&](engine::Vec2 p) {
    return engine::Vec2{p.x * design.width / frame.width, (frame.height - p.y) * design.height / frame.height};
  };
  for (const engine::Vec2 point : {engine::Vec2{0, 0}, engine::Vec2{512.3f, 384.7f}, engine::Vec2{1024, 768},
                                   engine::Vec2{1.0f / 3, 767.9f}, engine::Vec2{-20, 900}}) {
    const hosts::SnappedTouch t = hosts::snapTouch(point, frame, design, toDesign);
    EXPECT_TRUE(t.exact) << point.x << ", " << point.y;
    const engine::Vec2 back = toDesign(t.pixel);
    EXPECT_EQ(back.x, t.design.x);
    EXPECT_EQ(back.y, t.design.y);
    EXPECT_EQ(t.design.x * 8, std::round(t.design.x * 8)) << "on the grid of an eighth of a point";
    EXPECT_LE(std::abs(t.design.x - std::clamp(point.x, 0.0f, 1024.0f)), 1.0f);
    EXPECT_LE(std::abs(t.design.y - std::clamp(point.y, 0.0f, 768.0f)), 1.0f);
    EXPECT_EQ(hosts::parseNumber(hosts::formatNumber(t.design.x)), static_cast<double>(t.design.x));
  }
}

TEST(TouchSnapping, AScriptsTouchIsFeltWhereTheRunnerFeelsItAndRecordedAsGiven) {
  // A node's centre and a drag's steps fall between whole pixels and off the grid; the runner's
  // game feels them at the engine's reading of its own surface pixel, and so does a window's of
  // the design's shape. A window of another shape has no pixel for some points: the grid's point
  // stands in there. Either way the recorded point replays to what the game felt.
  const engine::Size design{1024, 768};
  const std::vector<engine::Vec2> points{{711.66644287109375f, 57},
                                         {713.0f + 1.0f / 3, 219.9f},
                                         {511.99996948242188f, 265},
                                         {0.1f, 767.95f},
                                         {1e-7f, 0.3f},
                                         {-20, 900}};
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
      EXPECT_TRUE(t.exact || !frame.designsShape) << where;
      if (t.exact) {
        EXPECT_EQ(toDesign(t.pixel), hosts::script::feltPoint(point, design)) << where;
        EXPECT_EQ(t.design, point) << where;
      }
      EXPECT_EQ(toDesign(t.pixel), hosts::script::feltPoint(t.design, design)) << where;
    }
  }
}
