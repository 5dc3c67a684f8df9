/*
 * Keeps the stack of scenes, runs the game frame by frame and hands input to the scene on top. A
 * change asked while a scene runs is noted in pending_ and normally applied at the start of the
 * next frame(), which then updates actions and the scheduler, advances a fade, draws and drains
 * the release pool. A fade holds the outgoing scene in fade_ until finishFade, and its progress
 * decides when the texture cache drops one scene's pictures and loads the other's. No scene gets
 * input while a change is pending or a fade runs.
 */
#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scheduler.h"
#include "engine/texture.h"

namespace engine {

namespace {
// The pictures a tree's nodes show, where, for the texture cache.
void gatherPicturesInUse(const Node& node, const Transform& parentToWorld, bool hidden,
                         std::vector<PictureInUse>& inUse) {
  hidden = hidden || !node.isVisible();
  const Transform toWorld = parentToWorld * node.nodeToParentTransform();
  Rect box;
  if (const Texture* texture = node.pictureInBox(box); texture != nullptr) {
    inUse.push_back({texture, toWorld.applyToRect(box), hidden});
  }
  for (const Node* child : node.children()) {
    gatherPicturesInUse(*child, toWorld, hidden, inUse);
  }
}

std::vector<PictureInUse> picturesInUse(const Node* tree) {
  std::vector<PictureInUse> inUse;
  if (tree != nullptr) {
    gatherPicturesInUse(*tree, Transform{}, false, inUse);
  }
  return inUse;
}
} // namespace

Director::~Director() {
  teardown();
}

Vec2 Director::pixelToDesign(Vec2 pixel) const {
  return pixelToDesign(pixel, view_ != nullptr ? view_->frameSize() : design_, design_);
}

// Pixels count down from the top, design units up from the bottom. With an 800 by 600 frame and a
// 400 by 300 design, pixel (200, 150) becomes (100, 225). A frame without area gives the pixel
// back unchanged, which avoids dividing by zero.
Vec2 Director::pixelToDesign(Vec2 pixel, Size frame, Size design) {
  if (frame.width <= 0 || frame.height <= 0) {
    return pixel;
  }
  return {pixel.x * design.width / frame.width, (frame.height - pixel.y) * design.height / frame.height};
}

Scene* Director::runningScene() const {
  return stack_.empty() ? nullptr : stack_.back().get();
}

// The first scene enters at once, without waiting for a frame; when one already runs, this is a
// plain replace.
void Director::runWithScene(Scene* scene) {
  if (scene == nullptr || ended_) {
    return;
  }
  if (!stack_.empty()) {
    replaceScene(scene);
    return;
  }
  if (making_ == scene) {
    making_ = nullptr;
  }
  textureCache().loadLater(scene->name());
  stack_.emplace_back(scene);
  started_ = nullptr;
  scene->onEnter();
}

void Director::sceneGone(Scene* scene) {
  if (making_ == scene) {
    making_ = nullptr;
  }
}

// A scene counts as in play only once a frame has ended with it on top: applying a change clears
// started_, and frame() sets it again at its end.
std::optional<std::string> Director::sceneInPlay() const {
  const Scene* running = runningScene();
  if (making_ != nullptr || running == nullptr || running != started_) {
    return std::nullopt;
  }
  return running->name();
}

// Covers scenes off the stack too: the one fading out and the one waiting to come. A scene fading
// out under a pushed one is found twice, so names may repeat.
std::vector<std::string> Director::liveSceneNames() const {
  std::vector<std::string> names;
  for (const Ptr<Scene>& scene : stack_) {
    names.push_back(scene->name());
  }
  if (fade_.from) {
    names.push_back(fade_.from->name());
  }
  if (pending_.scene) {
    names.push_back(pending_.scene->name());
  }
  return names;
}

// Removes one occurrence only, so another live scene of the same name still counts.
std::vector<std::string> Director::liveSceneNamesBut(const Scene& leaving) const {
  std::vector<std::string> names = liveSceneNames();
  if (const auto it = std::find(names.begin(), names.end(), leaving.name()); it != names.end()) {
    names.erase(it);
  }
  return names;
}

void Director::replaceScene(Scene* scene) {
  request(Op::Replace, scene, 0);
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
  request(Op::Replace, scene, std::max(0.0f, fadeSeconds));
}

void Director::pushScene(Scene* scene) {
  request(Op::Push, scene, 0);
}
void Director::pushScene(Scene* scene, float fadeSeconds) {
  request(Op::Push, scene, fadeSeconds);
}

void Director::popScene() {
  // With one scene and a push pending the pop is allowed: request() applies the push first, which
  // makes two.
  if (stack_.size() < 2 && pending_.op != Op::Push) {
    log::error("pop asked with no scene below; ignored");
    return;
  }
  request(Op::Pop, nullptr, 0);
}

void Director::request(Op op, Scene* scene, float fade) {
  if (ended_ || endRequested_ || (op != Op::Pop && scene == nullptr)) {
    return;
  }
  if (onSceneChange) {
    std::string to;
    if (op == Op::Pop) {
      to = stack_.size() >= 2 ? stack_[stack_.size() - 2]->name() : std::string{};
    } else {
      to = scene->name();
    }
    const char* action = op == Op::Replace ? "replace" : op == Op::Push ? "push" : "pop";
    onSceneChange(action, to, fade > 0 ? std::optional<float>(fade) : std::nullopt);
  }
  if (scene != nullptr) {
    if (making_ == scene) {
      making_ = nullptr;
    }
    // What the scene shows later decodes now, beside what it loaded while it was made; coming by a
    // fade in place of another scene, once that scene has faded out and its own pictures have gone,
    // so that the two scenes' pictures are never all held at once.
    if (op != Op::Replace || fade <= 0) {
      textureCache().loadLater(scene->name());
    }
  }
  if (op == Op::Replace && !stack_.empty()) {
    // The scene replaced only fades out now: of its pictures, those it shows are held by its nodes;
    // its later ones go before the next scene's arrive.
    std::vector<std::string> staying = liveSceneNamesBut(*stack_.back());
    // The incoming scene is not in pending_ yet, so its name is added here; otherwise the pictures
    // it loaded while being made could count as unused.
    if (scene != nullptr) {
      staying.push_back(scene->name());
    }
    textureCache().releaseUnused(staying);
  }
  if (pending_.op != Op::None) {
    // Two changes asked within one frame: the earlier one is applied first, so that its scene is
    // entered and left cleanly rather than dropped half-made.
    applyPending();
  }
  pending_ = {op, Ptr<Scene>(scene), fade};
}

void Director::finishFade() {
  if (!fade_.active) {
    return;
  }
  Ptr<Scene> from = fade_.from;
  const bool releases = fade_.releasesFrom;
  const Ptr<Scene> later = fade_.laterDue ? fade_.to : Ptr<Scene>();
  // Cleared before the callbacks: if onExit or cleanup calls back into the director, it finds no
  // fade running and cannot finish this one twice.
  fade_ = {};
  // A scene covered by a push is still on the stack and exited when it was covered, so it must not
  // be exited or cleaned up here.
  if (from && releases) {
    from->onExit();
    from->cleanup();
    sceneLeft();
  }
  // Still due only when the fade ended without passing through swapPicturesHalfway, for instance
  // when another change cut it short.
  if (later) {
    textureCache().loadLater(later->name());
  }
}

int Director::framesBeforeTheIncomingScene() const {
  if (!drawsTheOutgoingScene() || interval_ <= 0) {
    return 0;
  }
  // Frames left until the middle of the fade: 1 second at 0.1 a frame, just begun, gives 0.5 / 0.1
  // = 5. The small amount taken off keeps a quotient rounded just above 5 from becoming 6.
  return std::max(1, static_cast<int>(std::ceil((fade_.duration / 2 - fade_.elapsed) / interval_ - 1e-6)));
}

void Director::swapPicturesHalfway() {
  fade_.laterDue = false;
  // The outgoing scene lives on to the end of the fade, but is drawn no more.
  textureCache().releaseShownOnlyBy(picturesInUse(fade_.from.get()), liveSceneNamesBut(*fade_.from));
  textureCache().loadLater(fade_.to->name());
}

void Director::dropTouches() {
  // A menu that followed one of these touches lets go of it (no press fires); otherwise a scene kept
  // below a pushed one would come back with its button held down and deaf to every later touch.
  std::map<int, Ptr<Menu>> claimed;
  std::map<int, Touch> touches;
  claimed.swap(claimed_);
  touches.swap(touches_);
  for (auto& [id, menu] : claimed) {
    const auto known = touches.find(id);
    menu->touchCancelled(known != touches.end() ? known->second : Touch{id, {}, {}, {}});
  }
}

void Director::applyPending() {
  // Taken out first, so a change asked from an onEnter or onExit below is kept as a new one, not
  // wiped out.
  Pending p = std::move(pending_);
  pending_ = {};
  if (p.op == Op::None) {
    return;
  }
  // A change asked while a fade runs first completes that fade: never two outgoing scenes.
  finishFade();
  started_ = nullptr;
  // Touches in progress belong to the scene that is leaving.
  dropTouches();
  switch (p.op) {
  case Op::Replace: {
    Ptr<Scene> old = stack_.empty() ? Ptr<Scene>() : stack_.back();
    if (!stack_.empty()) {
      stack_.pop_back();
    }
    stack_.push_back(p.scene);
    // The new scene enters before the old one exits; with a fade, the old one's exit waits for
    // finishFade.
    p.scene->onEnter();
    if (old && p.fade > 0) {
      fade_ = {true, old, p.scene, p.fade, 0};
      fade_.laterDue = true;
    } else {
      // request() held the later pictures back for a fade, but with no outgoing scene none runs,
      // so they load now.
      if (p.fade > 0) {
        textureCache().loadLater(p.scene->name());
      }
      if (old) {
        old->onExit();
        old->cleanup();
        sceneLeft();
      }
    }
    break;
  }
  case Op::Push: {
    Ptr<Scene> below = stack_.empty() ? Ptr<Scene>() : stack_.back();
    if (below) {
      below->onExit();
    }
    stack_.push_back(p.scene);
    p.scene->onEnter();
    if (below && p.fade > 0) {
      fade_ = {true, below, p.scene, p.fade, 0, false};
    }
    break;
  }
  case Op::Pop:
    // When two pops are asked in one frame with two scenes, request() applies the first, and the
    // second finds one scene left and does nothing.
    if (stack_.size() >= 2) {
      Ptr<Scene> top = stack_.back();
      stack_.pop_back();
      top->onExit();
      top->cleanup();
      stack_.back()->onEnter();
      sceneLeft();
    }
    break;
  case Op::None:
    break;
  }
}

void Director::frame() {
  if (ended_ || !animating_) {
    return;
  }
  inFrame_ = true;
  applyPending();
  const auto dt = static_cast<float>(interval_);
  // Computed from the frame count rather than summed, so rounding errors do not pile up.
  time_ = static_cast<double>(++frames_) * interval_;
  actionManager().update(dt);
  scheduler().update(dt);
  if (fade_.active) {
    fade_.elapsed += interval_;
    // The tolerance ends the fade on the frame where the summed intervals fall a rounding short of
    // the duration, not one frame later.
    if (fade_.elapsed + 1e-6 >= fade_.duration) {
      finishFade();
    } else if (fade_.laterDue && !(fade_.elapsed < fade_.duration / 2)) {
      // From this frame on the drawing shows the incoming scene alone (buildDrawList).
      swapPicturesHalfway();
    }
  }
  if (renderer().draws() && !endRequested_) {
    drawList_.clear();
    buildDrawList(drawList_);
    renderer().render(drawList_, design_);
  }
  inFrame_ = false;
  started_ = runningScene();
  ReleasePool::drain();
  if (endRequested_) {
    teardown();
    return;
  }
  if (std::exchange(releasePictures_, false)) {
    textureCache().releaseUnused(liveSceneNames());
  }
}

void Director::buildDrawList(DrawList& list) const {
  const Transform identity;
  Scene* shown = runningScene();
  double black = 0;
  // Black rises over the outgoing scene, then falls over the incoming one. In a 2 second fade, 0.5
  // gives half black (alpha 128) over the old scene, 1 gives full black over the new, and 1.5 half
  // again.
  if (fade_.active && fade_.duration > 0) {
    const double half = fade_.duration / 2;
    if (fade_.elapsed < half) {
      shown = fade_.from.get();
      black = fade_.elapsed / half;
    } else {
      black = 1.0 - (fade_.elapsed - half) / half;
    }
  }
  if (shown != nullptr) {
    shown->visit(list, identity);
  }
  if (black > 0) {
    Vertex quad[4];
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(black, 0.0, 1.0) * 255));
    makeQuad(quad, identity, design_.width, design_.height, 0, 0, 1, 1, {0, 0, 0, alpha});
    list.addQuad(nullptr, BlendMode::Normal, quad);
  }
  // Whatever the list draws has its pixels before it is drawn.
  TextureCache& cache = textureCache();
  cache.makeResident(list, cache.followsTheScreen() ? picturesInUse(runningScene()) : std::vector<PictureInUse>{});
}

void Director::end() {
  if (ended_) {
    return;
  }
  endRequested_ = true;
  if (!inFrame_) {
    teardown();
  }
}

void Director::teardown() {
  if (ended_) {
    return;
  }
  const bool wasRequested = endRequested_;
  // Set before anything exits, so a scene's callback that calls end() returns at once and its
  // requests for changes are refused.
  ended_ = true;
  pending_ = {};
  // A replaced scene that is fading out is no longer on the stack; finishing the fade is what
  // gives it its exit and cleanup.
  finishFade();
  dropTouches();
  while (!stack_.empty()) {
    Ptr<Scene> top = stack_.back();
    stack_.pop_back();
    // Scenes below the top exited when they were covered and must not exit again, but they still
    // need their cleanup.
    if (top->isRunning()) {
      top->onExit();
    }
    top->cleanup();
  }
  ReleasePool::drain();
  // The destructor can come here without end() having been called, and then onEnd is not told.
  if (wasRequested && onEnd) {
    onEnd();
  }
}

// Fills both lists in the order of the walk, parents before children and siblings in drawing
// order, so callers go through them backwards to reach the topmost first.
void Director::collectReceivers(Node* node, std::vector<Menu*>& menus, std::vector<Layer*>& layers) const {
  if (node->kind() == NodeKind::Menu) {
    menus.push_back(static_cast<Menu*>(node));
  } else if ((node->kind() == NodeKind::Layer || node->kind() == NodeKind::Colour) &&
             static_cast<Layer*>(node)->isRunning()) {
    layers.push_back(static_cast<Layer*>(node));
  }
  for (Node* child : node->childrenInDrawingOrder()) {
    collectReceivers(child, menus, layers);
  }
}

Scene* Director::inputScene() const {
  if (fade_.active || pending_.op != Op::None || ended_ || endRequested_) {
    return nullptr;
  }
  return runningScene();
}

// Menus come first: a touch claimed at Began goes to that menu until it ends, and not to layers.
// The others go together to each running, touch-enabled layer, topmost first.
void Director::dispatchTouches(TouchPhase phase, const std::vector<Touch>& touches) {
  Scene* scene = inputScene();
  if (scene == nullptr) {
    return;
  }
  const Ptr<Scene> keep(scene);
  std::vector<Menu*> menus;
  std::vector<Layer*> layers;
  collectReceivers(scene, menus, layers);
  // Keeps the collected nodes alive through the callbacks, which may take them out of the tree;
  // the raw pointers alone would not.
  std::vector<Ptr<Node>> held(menus.begin(), menus.end());
  held.insert(held.end(), layers.begin(), layers.end());

  std::vector<Touch*> forLayers;
  std::vector<int> finished;
  for (const Touch& given : touches) {
    auto known = touches_.find(given.id);
    if (phase == TouchPhase::Began) {
      Touch t = given;
      t.previousLocation = t.startLocation = t.location;
      known = touches_.insert_or_assign(given.id, t).first;
      // The topmost menu with a button under the finger takes the touch.
      for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        if ((*it)->touchBegan(known->second)) {
          claimed_[given.id] = *it;
          break;
        }
      }
    } else {
      if (known == touches_.end()) {
        continue; // began before this scene came, or during a fade
      }
      known->second.previousLocation = known->second.location;
      known->second.location = given.location;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
      finished.push_back(given.id);
    }
    const auto claim = claimed_.find(given.id);
    if (claim != claimed_.end()) {
      if (phase != TouchPhase::Began) {
        // Copies, because the callback may change scenes, and dropTouches would then empty the
        // maps these come from.
        const Ptr<Menu> menu = claim->second;
        const Touch t = known->second;
        if (phase == TouchPhase::Moved) {
          menu->touchMoved(t);
        } else if (phase == TouchPhase::Ended) {
          menu->touchEnded(t);
        } else {
          menu->touchCancelled(t);
        }
      }
      continue;
    }
    forLayers.push_back(&known->second);
  }
  if (!forLayers.empty()) {
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
      Layer* layer = *it;
      if (!layer->isTouchEnabled() || !layer->isRunning() || runningScene() != scene || fade_.active) {
        continue;
      }
      switch (phase) {
      case TouchPhase::Began:
        layer->touchesBegan(forLayers);
        break;
      case TouchPhase::Moved:
        layer->touchesMoved(forLayers);
        break;
      case TouchPhase::Ended:
        layer->touchesEnded(forLayers);
        break;
      case TouchPhase::Cancelled:
        layer->touchesCancelled(forLayers);
        break;
      }
    }
  }
  // Erased last: forLayers points into touches_, so the layers must be told before the entries go.
  for (int id : finished) {
    touches_.erase(id);
    claimed_.erase(id);
  }
}

void Director::cancelTouches() {
  std::vector<Touch> onScreen;
  onScreen.reserve(touches_.size());
  for (const auto& [id, touch] : touches_) {
    onScreen.push_back(touch);
  }
  if (!onScreen.empty()) {
    dispatchTouches(TouchPhase::Cancelled, onScreen);
  }
  // What a fade kept from the scenes is let go all the same.
  dropTouches();
}

// The test is read just before each delivery, so a layer switched off by an earlier one is passed
// over. Delivery does not stop at the first taker: each running layer that passes gets it, topmost
// first.
void Director::dispatchToLayers(bool (Layer::*takes)() const, const std::function<void(Layer&)>& deliver) {
  Scene* scene = inputScene();
  if (scene == nullptr) {
    return;
  }
  const Ptr<Scene> keep(scene);
  std::vector<Menu*> menus;
  std::vector<Layer*> layers;
  collectReceivers(scene, menus, layers);
  std::vector<Ptr<Node>> held(layers.begin(), layers.end());
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    if (((*it)->*takes)() && (*it)->isRunning()) {
      deliver(**it);
    }
  }
}

void Director::dispatchBackKey() {
  dispatchToLayers(&Layer::isKeypadEnabled, [](Layer& layer) { layer.keyBackClicked(); });
}

void Director::dispatchAcceleration(const Acceleration& acceleration) {
  dispatchToLayers(&Layer::isAccelerometerEnabled, [&](Layer& layer) { layer.didAccelerate(acceleration); });
}

} // namespace engine
