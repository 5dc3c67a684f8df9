// The director runs one scene at a time: it replaces scenes (directly or through a fade through
// black), pushes a scene over the running one and pops back, advances every frame by the animation
// interval, hands input to the scene on screen and draws it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/ref.h"
#include "engine/renderer.h"

namespace engine {

// The surface the game is drawn on, in pixels.
class View {
public:
  void setFrameSize(Size pixels) { frame_ = pixels; }
  [[nodiscard]] Size frameSize() const { return frame_; }

private:
  Size frame_{1024, 768};
};

class Director {
public:
  Director() = default;
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;
  ~Director();

  // --- display -------------------------------------------------------------------------------
  void setView(View* view) { view_ = view; }
  [[nodiscard]] View* view() const { return view_; }
  // The whole design space is stretched over the surface in both directions (exact fit).
  void setDesignResolution(Size design) { design_ = design; }
  [[nodiscard]] Size designSize() const { return design_; }
  // A surface pixel (origin top-left) as a design point (origin lower-left).
  [[nodiscard]] Vec2 pixelToDesign(Vec2 pixel) const;
  // The same for a surface of `frame` pixels and a design space of `design` points.
  [[nodiscard]] static Vec2 pixelToDesign(Vec2 pixel, Size frame, Size design);
  void setDisplayStats(bool show) { displayStats_ = show; }
  [[nodiscard]] bool displayStats() const { return displayStats_; }
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  [[nodiscard]] double animationInterval() const { return interval_; }

  // --- scenes --------------------------------------------------------------------------------
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  // Through black: the old scene darkens over half the time, the new one brightens over the rest.
  // The new scene enters (its actions start) when the fade starts; the old one leaves at its end.
  void replaceScene(Scene* scene, float fadeSeconds);
  // The running scene stays alive, paused, below the new one.
  void pushScene(Scene* scene);
  // As pushScene, through black like a faded replace; the scene below pauses when the fade starts
  // and stays alive when it ends.
  void pushScene(Scene* scene, float fadeSeconds);
  // Back to the scene below, at once.
  void popScene();
  // The scene on screen, or the one a fade is bringing in.
  [[nodiscard]] Scene* runningScene() const;
  [[nodiscard]] bool isInTransition() const { return fade_.active; }
  // Whether a fade still draws its outgoing scene (its first half, to black).
  [[nodiscard]] bool drawsTheOutgoingScene() const {
    return fade_.active && fade_.duration > 0 && fade_.elapsed < fade_.duration / 2;
  }
  // The frames, this one among them, before a fade draws its incoming scene (0 when it draws it,
  // or no fade runs): the frames the incoming scene's pictures on the screen have to reach the GPU.
  [[nodiscard]] int framesBeforeTheIncomingScene() const;
  [[nodiscard]] std::size_t stackDepth() const { return stack_.size(); }

  // --- the loop ------------------------------------------------------------------------------
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  [[nodiscard]] bool isAnimating() const { return animating_; }
  // Ends the main loop and releases the scenes (at the end of the frame when asked during one).
  void end();
  [[nodiscard]] bool hasEnded() const { return ended_; }
  // One frame: pending scene changes, actions and schedules advance by the animation interval,
  // then the frame is drawn. Nothing happens while the animation is stopped.
  void frame();
  [[nodiscard]] double gameTime() const { return time_; }
  [[nodiscard]] std::uint64_t frameCount() const { return frames_; }
  // The draw list of the last frame (for renderers and inspection).
  [[nodiscard]] const DrawList& drawList() const { return drawList_; }
  // Builds the draw list of what is on screen now (the runner's screenshots use it too).
  void buildDrawList(DrawList& list) const;

  // --- input ---------------------------------------------------------------------------------
  // Touches in design space. Nothing (touches, the back key, samples) is delivered while a change
  // of scene is asked for and not yet made, nor during its fade: the scene leaving and the one
  // coming answer none of it, so one back press is one change of scene.
  void dispatchTouches(TouchPhase phase, const std::vector<Touch>& touches);
  void dispatchBackKey();
  void dispatchAcceleration(const Acceleration& acceleration);
  // The finger of that id is on the screen for the running scene (it began there and has not ended;
  // during the dispatch of its end it still is).
  [[nodiscard]] bool isTouchDown(int id) const { return touches_.contains(id); }
  // Some finger is on the screen for the running scene.
  [[nodiscard]] bool anyTouchDown() const { return !touches_.empty(); }
  // Every touch still on the screen ends as cancelled, where it last was: menus let go of their
  // buttons without firing them and layers get touchesCancelled. During a fade the menus only let
  // go.
  void cancelTouches();

  // --- pictures ------------------------------------------------------------------------------
  // A scene is being made (from its creation until it is handed to the director, or freed): what it
  // loads meanwhile is part of making it.
  void sceneMade(Scene* scene) { making_ = scene; }
  void sceneGone(Scene* scene);
  // The scene in play: it has had its first frame and no other is being made. A picture it loads
  // now is one it shows in the middle of play (the texture cache counts those).
  [[nodiscard]] std::optional<std::string> sceneInPlay() const;
  // Every scene alive: on the stack, fading out, or asked for and not yet entered.
  [[nodiscard]] std::vector<std::string> liveSceneNames() const;
  // The same, less one entry of the scene leaving (it stays alive a while, but not for its pictures).
  [[nodiscard]] std::vector<std::string> liveSceneNamesBut(const Scene& leaving) const;

  // Told of every change of scene asked for: "replace", "push" or "pop", the class name of the
  // scene that will run, and the fade length when there is one.
  std::function<void(const std::string& action, const std::string& to, std::optional<float> fade)> onSceneChange;
  std::function<void()> onEnd;

private:
  enum class Op { None, Replace, Push, Pop };
  struct Pending {
    Op op = Op::None;
    Ptr<Scene> scene;
    float fade = 0;
  };
  struct Fade {
    bool active = false;
    Ptr<Scene> from;
    Ptr<Scene> to;
    double duration = 0;
    double elapsed = 0;
    // A replace releases the outgoing scene at the end; a push keeps it below.
    bool releasesFrom = true;
    // A replace's outgoing scene, faded out halfway, is no longer drawn: the pictures only it
    // shows go then, and the incoming scene's later pictures decode after them.
    bool laterDue = false;
  };
  void request(Op op, Scene* scene, float fade);
  void applyPending();
  void dropTouches();
  void finishFade();
  void teardown();
  void collectReceivers(Node* node, std::vector<Menu*>& menus, std::vector<Layer*>& layers) const;
  // Hands the back key or a sample to each running layer of the input scene that `takes` it, the
  // topmost first; each is held meanwhile, as a layer may remove another or change the scene.
  void dispatchToLayers(bool (Layer::*takes)() const, const std::function<void(Layer&)>& deliver);
  // The scene that input reaches now, or nullptr while none does (changing scenes, ended).
  [[nodiscard]] Scene* inputScene() const;
  // A scene left: the pictures only it needed go.
  void sceneLeft() { releasePictures_ = true; }
  // Halfway through a replacing fade: the outgoing scene's own pictures go, the incoming scene's
  // later ones come.
  void swapPicturesHalfway();

  View* view_ = nullptr;
  Size design_{1024, 768};
  bool displayStats_ = false;
  double interval_ = 1.0 / 60.0;
  bool animating_ = true;
  bool inFrame_ = false;
  bool endRequested_ = false;
  bool ended_ = false;
  double time_ = 0;
  std::uint64_t frames_ = 0;
  std::vector<Ptr<Scene>> stack_;
  Pending pending_;
  Fade fade_;
  DrawList drawList_;
  std::map<int, Touch> touches_;
  std::map<int, Ptr<Menu>> claimed_;
  Scene* making_ = nullptr;
  // The running scene once it has had a frame (cleared on every change of the stack).
  const Scene* started_ = nullptr;
  bool releasePictures_ = false;
};

} // namespace engine
