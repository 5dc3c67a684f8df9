#include "hosts/desktop/player.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

#include "app/Entries.h"
#include "core/GateGuard.h"
#include "core/PlatformBridge.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "hosts/common/app_identity.h"
#include "hosts/common/scene_walk.h"
#include "hosts/common/script.h"
#include "hosts/common/touch_grid.h"
#include "hosts/desktop/display.h"

#ifndef AIRPORT_DEFAULT_ASSET_DIR
#define AIRPORT_DEFAULT_ASSET_DIR "assets"
#endif

namespace desktop {

namespace {
void say(const std::string& message) {
  std::fprintf(stderr, "airport-trip: %s\n", message.c_str());
}

std::uint64_t framesFor(double seconds) {
  return static_cast<std::uint64_t>(hosts::script::framesFor(seconds));
}

using hosts::script::gateSeedLine;
using hosts::script::lineFor;

// The process's resident memory now, in MiB, from the kernel (0 where it does not say).
double residentMiB() {
  // The first two figures of statm are the total and the resident size, both in pages, so the
  // first is read only to reach the second. 25600 pages of 4096 bytes make 100 MiB.
  std::ifstream status("/proc/self/statm");
  double pages = 0;
  double resident = 0;
  if (!(status >> pages >> resident)) {
    return 0;
  }
  return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's resident memory now and at its peak, from the kernel (empty where it does not say).
std::string memoryFigures() {
  std::ifstream status("/proc/self/status");
  std::string line;
  std::string now;
  std::string peak;
  while (std::getline(status, line)) {
    const auto value = [&line] {
      const auto digits = line.find_first_of("0123456789");
      // The kernel gives these lines in units of 1024 bytes, so one division makes MiB: 204800
      // becomes 200.0.
      return digits == std::string::npos ? 0.0 : std::stod(line.substr(digits)) / 1024.0;
    };
    char text[64];
    // rfind from position 0 can match only at the start of the line, which makes it a prefix test.
    if (line.rfind("VmHWM:", 0) == 0) {
      std::snprintf(text, sizeof text, "%.1f MiB", value());
      peak = text;
    } else if (line.rfind("VmRSS:", 0) == 0) {
      std::snprintf(text, sizeof text, "%.1f MiB", value());
      now = text;
    }
  }
  if (peak.empty()) {
    return {};
  }
  return "memory: peak resident " + peak + ", " + now + " at the end";
}

double millisecondsSince(std::uint64_t start) {
  // The subtraction is done on whole ticks and only the difference becomes a double; `start` must
  // be an earlier reading of the same counter, since the type is unsigned.
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

Player::Player(Options options) : options_(std::move(options)), startedAt_(SDL_GetPerformanceCounter()) {
#ifdef __GLIBC__
  // Pictures come and go with their scenes. Their pixels (and the driver's copies) are large blocks:
  // given back to the system when freed only while such blocks are mapped on their own, which glibc
  // stops doing once a large block has been freed unless the threshold is fixed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // The window keeps showing the last frame presented: a frame that would draw it again is neither
  // drawn nor presented (the game's steps go on all the same).
  renderer_.setSkipsUnchangedFrames(true);
}

Player::~Player() {
  // Covers a player that is destroyed without finish(); after finish() this is a second call.
  teardown();
}

int Player::run() {
  if (start()) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto ticksPerFrame =
        static_cast<std::uint64_t>(static_cast<double>(frequency) * hosts::script::kFrameSeconds);
    std::uint64_t nextFrameAt = SDL_GetPerformanceCounter();
    while (step()) {
      if (options_.fast) {
        continue;
      }
      // The deadline moves a fixed step from the last deadline, not from now, so a small delay
      // shortens the next wait instead of adding up. Up to four frames late, the loop runs without
      // sleeping until it has caught up.
      nextFrameAt += ticksPerFrame;
      const std::uint64_t now = SDL_GetPerformanceCounter();
      if (now < nextFrameAt) {
        SDL_Delay(static_cast<Uint32>((nextFrameAt - now) * 1000 / frequency));
      } else if (now - nextFrameAt > ticksPerFrame * 4) {
        // Far behind (a stall, a debugger): carry on from now rather than rushing to catch up.
        nextFrameAt = now;
      }
    }
  }
  // Called after a failed start as well: it then only tears down and returns the status the
  // failure left.
  return finish();
}

bool Player::start() {
  // The files come first, so a script or trace that cannot be opened is reported before any window
  // appears.
  if (!prepare() || !openWindow()) {
    over_ = true;
    return false;
  }
  startGame();
  // Tells finish() that there is a game to draw and figures to print; a failed start leaves it
  // unset.
  started_ = true;
  return true;
}

int Player::finish() {
  over_ = true;
  if (started_) {
    // Cleared at once, so a second finish() writes no second screenshot and no second set of
    // figures.
    started_ = false;
    if (options_.screenshotAt && !screenshotTaken_ && frame_ < framesFor(*options_.screenshotAt)) {
      say("the run ended before the screenshot's time; it shows the last frame");
    }
    if (!options_.screenshot.empty() && !screenshotTaken_) {
      // The back buffer holds nothing reliable after a swap: draw the scene as it stands.
      redraw();
      writeScreenshot();
    }
    // Printed before teardown, because the figures ask the window and the picture cache.
    if (options_.stats) {
      printFigures();
    }
  }
  teardown();
  return status_;
}

bool Player::prepare() {
  engine::log::setName(hosts::kLogName);
  status_ = 2;
  if (!options_.script.empty()) {
    std::ifstream in(options_.script);
    if (!in) {
      say("cannot read the script " + options_.script);
      return false;
    }
    std::string error;
    script_ = ScriptPlayer::parse(in, &error);
    if (!script_) {
      say("script " + options_.script + ": " + error);
      return false;
    }
  }
  if (!options_.trace.empty()) {
    traceFile_.open(options_.trace, std::ios::trunc);
    if (!traceFile_) {
      say("cannot write the trace " + options_.trace);
      return false;
    }
  }

  settingsPath_ = options_.settings;
  if (settingsPath_.empty()) {
    settingsPath_ = defaultSettingsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (settingsPath_.empty()) {
      say("no home folder: settings are kept for this session only");
    } else {
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(settingsPath_).parent_path(), ec);
      if (ec) {
        say("cannot make the folder for " + settingsPath_ + " (" + ec.message() +
            "): settings are kept for this session only");
        settingsPath_.clear();
      }
    }
  }
  if (!options_.record.empty()) {
    std::string error;
    if (!recorder_.open(options_.record, "airport-trip", settingsPath_, &error)) {
      say(error);
      return false;
    }
  }
  if (options_.assets.empty()) {
    options_.assets = AIRPORT_DEFAULT_ASSET_DIR;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(options_.assets, ec)) {
    say("asset folder " + options_.assets + " not found: pictures, sounds and text are missing");
  }

  trace_.setKeepEvents(false);
  trace_.setSink([this](const engine::Trace::Event& e) {
    if (traceFile_.is_open()) {
      traceFile_ << e.json() << '\n' << std::flush;
      if (!traceFile_) {
        const int why = errno;
        traceFile_.close();
        failWrite("cannot write the trace " + options_.trace + " (" + std::strerror(why) + ")");
      }
    }
    if (e.kind == "bridge") {
      std::string call = e.text("method");
      if (e.has("arg")) {
        call += " " + engine::Trace::quote(e.text("arg"));
      }
      say("platform call " + call + " (nothing opens on the desktop)");
    }
    if (listener_) {
      listener_(e);
    }
  });
  status_ = 0;
  return true;
}

bool Player::openWindow() {
  if (const std::string problem = displayProblem(); !problem.empty()) {
    say(problem);
    status_ = 1;
    return false;
  }
  // A click that gives the window focus is a touch as well: a child does not click twice.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  engine::sdl::WindowOptions w;
  w.title = hosts::kWindowTitle;
  w.width = options_.width;
  w.height = options_.height;
  w.fullscreen = options_.fullscreen;
  w.vsync = !options_.fast;
  // The sound device opens beside the window, the context and the first scene's pictures: a slow or
  // missing one keeps none of them waiting.
  std::string error;
  window_ = engine::sdl::GlWindow::open(w, &error);
  if (!window_) {
    say(error);
    status_ = 1;
    return false;
  }
  startUp_.windowOpen = millisecondsSince(startedAt_);
  if (!options_.mute) {
    sound_.player().openInBackground();
  }
  return true;
}

void Player::startGame() {
  // Pictures are packed as the GL keeps them (none on a software GL storing all at 32 bits a pixel);
  // AIRPORT_PACK_PICTURES=1 or 0 packs them, or not, whatever the GL: for comparing this player's
  // screens with those of a host whose GL packs (the web page's).
  if (const char* pack = std::getenv("AIRPORT_PACK_PICTURES"); pack != nullptr && pack[0] != '\0') {
    renderer_.setPacksPictures(std::strcmp(pack, "0") != 0);
  }
  bridge_ = std::make_unique<RecordingBridge>(&trace_);
  setPlatformBridge(bridge_.get());
  runtime_ = std::make_unique<engine::Runtime>(
      engine::RuntimeConfig{options_.assets, settingsPath_, &renderer_, &sound_, &trace_, hosts::kSettingsHeader});
  if (!renderer_.ready()) {
    say("the GPU cannot run the game's shaders (" + window_->describe() + "): the window stays black");
  }
  int ww = 0;
  int wh = 0;
  int dw = 0;
  int dh = 0;
  window_->windowSize(ww, wh);
  window_->drawableSize(dw, dh);
  translator_.setSizes(ww, wh, dw, dh);
  // The gate asks new questions after every start; a script plays as in the runner (its own
  // gate-seed lines, else the runner's 0). A recording carries the seed, to replay the same.
  const std::uint32_t gateSeed = script_ ? 0 : app::freshSeed();
  app::seedGateAtLaunch(gateSeed);
  recorder_.between(gateSeedLine(gateSeed));
  app::surfaceCreated(dw, dh);
  startUp_.gameLaunched = millisecondsSince(startedAt_);
  // While the first scene's pictures decode on the worker threads.
  renderer_.warmUp();
  startUp_.shadersReady = millisecondsSince(startedAt_);
}

void Player::surfaceResized() {
  int ww = 0;
  int wh = 0;
  int dw = 0;
  int dh = 0;
  window_->windowSize(ww, wh);
  window_->drawableSize(dw, dh);
  // The translator, the renderer and the view each keep a size of their own. If one were left out,
  // touches or the picture would be off scale after a resize.
  translator_.setSizes(ww, wh, dw, dh);
  renderer_.resize(dw, dh);
  engine::Runtime::current().view().setFrameSize({static_cast<float>(dw), static_cast<float>(dh)});
  needsRedraw_ = true;
}

bool Player::playing() const {
  // over_ and quit_ are asked first, so the director is not consulted once the run has ended. With
  // --exit-after 2 the run stops when frame_ reaches 120.
  return !over_ && !quit_ && !engine::director().hasEnded() &&
         (!options_.exitAfter || frame_ < framesFor(*options_.exitAfter));
}

bool Player::step() {
  if (!playing()) {
    return false;
  }
  const std::uint64_t started = SDL_GetPerformanceCounter();
  if (script_ && !script_->finished()) {
    if (auto error = script_->step(scriptInput_)) {
      say("script " + options_.script + ": " + *error);
      status_ = 2;
      over_ = true;
      return false;
    }
  }
  pumpEvents();
  if (quit_) {
    return false;
  }
  if (sound_.player().isOpening() && sound_.player().poll()) {
    startUp_.soundOpen = sound_.player().openingMilliseconds();
  }
  queue_.deliverFrame(*this);
  const std::uint64_t before = renderer_.framesRendered();
  const engine::Scene* sceneBefore = app::launched() ? engine::director().runningScene() : nullptr;
  app::frame();
  const bool sceneChanging =
      app::launched() && (engine::director().runningScene() != sceneBefore || engine::director().isInTransition());
  recorder_.endFrame();
  if (!recorder_.error().empty()) {
    failWrite(recorder_.error());
  }
  ++frame_;
  bool drawn = drewSince(before);
  if (!drawn && needsRedraw_ && !engine::director().hasEnded()) {
    redraw();
    drawn = true;
  }
  needsRedraw_ = false;
  if (options_.screenshotAt && frame_ == framesFor(*options_.screenshotAt)) {
    if (!drawn) {
      redraw();
      drawn = true;
    }
    writeScreenshot();
  }
  if (drawn) {
    window_->swap();
    if (startUp_.firstFrame == 0) {
      startUp_.firstFrame = millisecondsSince(startedAt_);
      startUp_.picturesWaited = engine::textureCache().figures().waitedMs;
    }
  }
  returnFreedMemory();
  countFrame(millisecondsSince(started), drawn, sceneChanging);
  return playing();
}

void Player::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // One window event can become several inputs or none. The list is a member, cleared each time,
    // so its storage is used again.
    translated_.clear();
    translator_.translate(event, translated_);
    for (const auto& e : translated_) {
      handle(e);
    }
  }
}

void Player::handle(const engine::sdl::InputEvent& e) {
  using Kind = engine::sdl::InputEvent::Kind;
  GameEvent g;
  switch (e.kind) {
  case Kind::Touch:
    g.kind = GameEvent::Kind::Touch;
    g.phase = e.phase;
    g.finger = e.finger;
    g.design = engine::director().pixelToDesign({e.x, e.y});
    queue_.push(g);
    return;
  case Kind::Back:
    g.kind = GameEvent::Kind::Back;
    queue_.push(g);
    return;
  case Kind::Tilt:
    queue_.holdTilt(e.tilt);
    return;
  case Kind::Background:
    g.kind = GameEvent::Kind::Background;
    queue_.push(g);
    return;
  case Kind::Foreground:
    g.kind = GameEvent::Kind::Foreground;
    queue_.push(g);
    return;
  case Kind::Resized:
    surfaceResized();
    return;
  case Kind::ToggleFullscreen:
    window_->toggleFullscreen();
    surfaceResized();
    return;
  case Kind::Redraw:
    needsRedraw_ = true;
    return;
  case Kind::Quit:
    quit_ = true;
    return;
  }
}

void Player::redraw() {
  // The director draws only while it runs; a window shown again while the game is in the
  // background still shows the scene as it stands. Drawn whatever the frame before drew: what was
  // presented is gone from the buffer drawn into.
  renderer_.invalidate();
  engine::DrawList list;
  engine::director().buildDrawList(list);
  renderer_.render(list, engine::director().designSize());
  engine::ReleasePool::drain();
}

void Player::writeScreenshot() {
  // Set before the attempt, so a screenshot that fails is reported once and finish() does not try
  // again.
  screenshotTaken_ = true;
  const engine::Image image = renderer_.readPixels();
  if (image.rgba.empty()) {
    say("cannot read the window's pixels for " + options_.screenshot);
    return;
  }
  const auto bytes = engine::encodePng(image);
  std::ofstream out(options_.screenshot, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Catches a file that could not be opened as well: writing to a failed stream does nothing and
  // leaves it failed.
  if (!out) {
    say("cannot write the screenshot " + options_.screenshot);
  }
}

void Player::returnFreedMemory() {
#ifdef __GLIBC__
  // After a scene change let its pictures go, the smaller blocks freed with them go back too.
  const std::size_t released = engine::textureCache().figures().released;
  // Trimming walks the heap, so it is done only when the count of released pictures has changed,
  // not every frame.
  if (released != releasedSeen_) {
    releasedSeen_ = released;
    malloc_trim(0);
  }
#endif
}

void Player::countFrame(double ms, bool drawn, bool sceneChanging) {
  figures_.frames += 1;
  figures_.totalMs += ms;
  figures_.maxMs = std::max(figures_.maxMs, ms);
  if (options_.stats) {
    if (const double resident = residentMiB(); resident > figures_.peakResidentMiB) {
      figures_.peakResidentMiB = resident;
      figures_.peakFrame = figures_.frames;
      const engine::Scene* scene = engine::director().runningScene();
      figures_.peakScene = scene != nullptr ? scene->name() : "";
      figures_.peakPictureMiB = static_cast<double>(engine::textureCache().figures().residentBytes) / (1024.0 * 1024.0);
    }
  }
  if (figures_.frames > 1) {
    figures_.frameMs.push_back(static_cast<float>(ms));
    if (drawn) {
      figures_.drawnFrameMs.push_back(static_cast<float>(ms));
    }
    const auto changeFrame = [this](double frameMs) {
      if (frameMs > figures_.slowestChangeMs) {
        figures_.slowestChangeMs = frameMs;
        const engine::Scene* scene = engine::director().runningScene();
        figures_.slowestChangeScene = scene != nullptr ? scene->name() : "";
      }
    };
    if (sceneChanging) {
      if (changeFramesLeft_ == 0) {
        // The frame before built the incoming scene (a touch or a schedule asked for it).
        figures_.sceneChanges += 1;
        changeFrame(lastFrameMs_);
      }
      changeFramesLeft_ = 3;
    }
    if (changeFramesLeft_ > 0) {
      changeFrame(ms);
      changeFramesLeft_ -= 1;
    }
    lastFrameMs_ = ms;
    figures_.longFrames += ms > 1000.0 / 60.0 ? 1 : 0;
    if (ms > figures_.slowestMs) {
      figures_.slowestMs = ms;
      figures_.slowestFrame = figures_.frames;
      const engine::Scene* scene = engine::director().runningScene();
      figures_.slowestScene = scene != nullptr ? scene->name() : "";
    }
  }
  if (drawn) {
    const engine::gles::FrameStats& s = renderer_.lastFrame();
    figures_.drawnFrames += 1;
    figures_.drawCalls += s.drawCalls;
    figures_.maxDrawCalls = std::max<std::uint64_t>(figures_.maxDrawCalls, s.drawCalls);
    figures_.stateChanges += s.stateChanges;
    figures_.quads += s.quads;
  }
}

void Player::printFigures() const {
  const Figures& f = figures_;
  const double frames = static_cast<double>(std::max<std::uint64_t>(f.frames, 1));
  const double drawn = static_cast<double>(std::max<std::uint64_t>(f.drawnFrames, 1));
  char line[512];
  std::snprintf(line, sizeof line,
                "%llu frames (%llu drawn): %.3f ms a frame on average, %.3f at most; %.2f draw calls a drawn "
                "frame (at most %llu) for %.2f texture or blend changes and %.1f quads",
                static_cast<unsigned long long>(f.frames), static_cast<unsigned long long>(f.drawnFrames),
                f.totalMs / frames, f.maxMs, static_cast<double>(f.drawCalls) / drawn,
                static_cast<unsigned long long>(f.maxDrawCalls), static_cast<double>(f.stateChanges) / drawn,
                static_cast<double>(f.quads) / drawn);
  say(line);
  std::snprintf(
      line, sizeof line, "after the first frame: %llu frames over 16.7 ms; the slowest %.3f ms (frame %llu, in %s)",
      static_cast<unsigned long long>(f.longFrames), f.slowestMs, static_cast<unsigned long long>(f.slowestFrame),
      f.slowestScene.empty() ? "no scene" : f.slowestScene.c_str());
  say(line);
  const auto median = [](std::vector<float> ms) {
    if (ms.empty()) {
      return 0.0;
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    return static_cast<double>(ms[ms.size() / 2]);
  };
  std::snprintf(line, sizeof line,
                "frames through scene changes: %llu changes, the longest %.3f ms (in %s); the median frame %.3f ms, "
                "drawn frame %.3f ms",
                static_cast<unsigned long long>(f.sceneChanges), f.slowestChangeMs,
                f.slowestChangeScene.empty() ? "no scene" : f.slowestChangeScene.c_str(), median(f.frameMs),
                median(f.drawnFrameMs));
  say(line);
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  std::snprintf(line, sizeof line, "cpu: %.2f s (user %.2f s, system %.2f s, every thread) over %.2f s",
                seconds(use.ru_utime) + seconds(use.ru_stime), seconds(use.ru_utime), seconds(use.ru_stime),
                millisecondsSince(startedAt_) / 1000.0);
  say(line);
  const StartUp& u = startUp_;
  char sound[64] = "not opened (muted)";
  if (!options_.mute) {
    std::snprintf(sound, sizeof sound,
                  u.soundOpen > 0 ? "opened or refused in %.1f ms beside the rest" : "still opening", u.soundOpen);
  }
  std::snprintf(line, sizeof line,
                "start-up: window and GL context %.1f ms, game launched %.1f ms, shaders ready %.1f ms, first frame "
                "presented %.1f ms (%.1f after the context; %.1f of it waiting for pictures); sound device %s",
                u.windowOpen, u.gameLaunched, u.shadersReady, u.firstFrame, u.firstFrame - u.windowOpen,
                u.picturesWaited, sound);
  say(line);
  if (engine::Runtime::active()) {
    const engine::PictureFigures& p = engine::textureCache().figures();
    constexpr double kMiB = 1024.0 * 1024.0;
    std::snprintf(
        line, sizeof line,
        "pictures: %zu loaded (%zu decoded on worker threads), %zu let go on scene changes, %zu loaded in "
        "play; %zu left undecoded until shown near the screen, %zu decoded as they came near, %zu let go as "
        "they went far; frames waited %zu times for pictures, %.1f ms in all; picture memory at most %.1f MiB, "
        "%.1f MiB now",
        p.loads, p.decodes, p.released, p.lateLoads, p.deferred, p.streamedIn, p.streamedOut, p.waits, p.waitedMs,
        static_cast<double>(p.mostResidentBytes) / kMiB, static_cast<double>(p.residentBytes) / kMiB);
    say(line);
  }
  if (const std::string memory = memoryFigures(); !memory.empty()) {
    say(memory);
    std::snprintf(line, sizeof line,
                  "memory after a frame at most %.1f MiB (frame %llu, in %s, %.1f MiB of pictures cached then)",
                  f.peakResidentMiB, static_cast<unsigned long long>(f.peakFrame),
                  f.peakScene.empty() ? "no scene" : f.peakScene.c_str(), f.peakPictureMiB);
    say(line);
  }
  if (window_) {
    say("renderer: " + window_->describe());
  }
}

void Player::failWrite(const std::string& message) {
  // Said once: the run ends at the frame's end, with the status of a file that cannot be used.
  if (writeFailed_) {
    return;
  }
  writeFailed_ = true;
  say(message);
  status_ = 2;
  over_ = true;
}

void Player::teardown() {
  if (recorder_.isOpen()) {
    recorder_.finish();
    if (!recorder_.error().empty()) {
      failWrite(recorder_.error());
    }
  }
  // The game's textures go while their context is still there.
  runtime_.reset();
  if (platformBridge() == bridge_.get()) {
    setPlatformBridge(nullptr);
  }
  bridge_.reset();
  if (window_) {
    renderer_.releaseGlObjects();
  }
  sound_.player().close();
  window_.reset();
  if (traceFile_.is_open()) {
    traceFile_.close();
  }
  SDL_Quit();
}

// --- what reaches the game --------------------------------------------------------------------

void Player::touch(engine::TouchPhase phase, engine::Vec2 design, int finger, bool scripted) {
  const engine::Size frame = engine::Runtime::current().view().frameSize();
  const auto toDesign = [](engine::Vec2 p) { return engine::director().pixelToDesign(p); };
  const hosts::SnappedTouch t = scripted ? hosts::scriptTouch(design, frame, engine::director().designSize(), toDesign)
                                         : hosts::snapTouch(design, frame, engine::director().designSize(), toDesign);
  app::touches(phase, {{finger, t.pixel.x, t.pixel.y}});
  recorder_.input(hosts::script::touchLine(phase, t.design, finger));
}

void Player::back() {
  app::backKey();
  recorder_.input(lineFor(hosts::script::Verb::Back));
}

void Player::tilt(double x) {
  app::acceleration(x, 0, -1);
  recorder_.input(lineFor(hosts::script::Verb::Tilt, {}, x));
}

void Player::background() {
  app::enteredBackground();
  // between() is for events that take no frame of their own, input() for touches, the back key and
  // tilts. This follows the same split as deliverFrame.
  recorder_.between(lineFor(hosts::script::Verb::Background));
}

void Player::foreground() {
  app::willEnterForeground();
  recorder_.between(lineFor(hosts::script::Verb::Foreground));
  // The game may not draw by itself in the frame of its return, so one drawing is asked for.
  needsRedraw_ = true;
}

void Player::dump() {
  // Before launch there is no scene to ask the director for, and the dump is written with none.
  hosts::writeDump(trace_, app::launched() ? engine::director().runningScene() : nullptr);
  // The replay writes the same dump at the same moment.
  recorder_.between(lineFor(hosts::script::Verb::Dump));
}

void Player::surface() {
  std::string error;
  // The new context has to exist before the game is told of it. If it cannot be made, the run ends
  // with status 1 and no surface line is recorded.
  if (!window_->recreateContext(&error)) {
    say(error);
    status_ = 1;
    quit_ = true;
    return;
  }
  int dw = 0;
  int dh = 0;
  window_->drawableSize(dw, dh);
  // The same entry that launched the game in startGame, called again with the size of the new
  // surface.
  app::surfaceCreated(dw, dh);
  recorder_.between(lineFor(hosts::script::Verb::Surface));
  needsRedraw_ = true;
}

// --- a script's input -------------------------------------------------------------------------

// A window's mouse has whole pixels only: a script's point between them (a drag's small steps, a
// node's centre) would reach the game elsewhere than in the runner, and a move within a pixel not at
// all. Its touches, of every finger, go to the game's queue as they are, with their finger ids.
void Player::ScriptInput::touch(engine::TouchPhase phase, engine::Vec2 design, int finger, bool scripted) {
  GameEvent g;
  g.kind = GameEvent::Kind::Touch;
  g.phase = phase;
  g.design = design;
  g.finger = finger;
  g.scripted = scripted;
  player_.queue_.push(g);
}

void Player::ScriptInput::back() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = player_.window_->id();
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  // SDL copies a pushed event, so the same one can be changed and sent again as the key's release.
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void Player::ScriptInput::gateSeed(std::uint32_t seed) {
  GateGuard::seedQuestions(seed);
  player_.recorder_.between(gateSeedLine(seed));
}

void Player::ScriptInput::push(GameEvent::Kind kind, double tilt) {
  GameEvent g;
  g.kind = kind;
  g.tilt = tilt;
  // Goes into the queue at once, while window events pushed by the script wait for pumpEvents
  // later in the same step.
  player_.queue_.push(g);
}

// A tilt of any strength has no key of its own: it goes straight to the queue, as do the app's
// pauses and a new graphics context, which no window event can stand for.
void Player::ScriptInput::tilt(double x) {
  // Uses push and not holdTilt: a script's tilt is a single sample and does not go on in later
  // frames.
  push(GameEvent::Kind::Tilt, x);
}
void Player::ScriptInput::background() {
  push(GameEvent::Kind::Background);
}
void Player::ScriptInput::foreground() {
  push(GameEvent::Kind::Foreground);
}
void Player::ScriptInput::surface() {
  push(GameEvent::Kind::Surface);
}
void Player::ScriptInput::dump() {
  push(GameEvent::Kind::Dump);
}

std::vector<engine::Vec2> Player::ScriptInput::pictureCentres(const std::string& picture) {
  std::vector<engine::Vec2> centres;
  if (app::launched()) {
    // The centres keep the drawing order of the walk, which pictureTap counts K in. Before launch
    // the list is empty, and a tap is refused as having no such node.
    for (const engine::Node* n : hosts::visibleNodesShowing(engine::director().runningScene(), picture)) {
      centres.push_back(n->worldBoundingBox().center());
    }
  }
  return centres;
}

} // namespace desktop
