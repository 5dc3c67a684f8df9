/*
 * Keeps the tree of nodes and carries entering, leaving, cleanup and drawing down through it. A
 * parent holds one reference to each child from insertChild until detachChild or its own
 * destructor, while parent_ is a plain pointer back. World transforms, bounding boxes and drawing
 * all build on nodeToParentTransform. Actions and timed calls are handed to the action manager and
 * the scheduler together with the node they belong to. Removing a child runs its exit, then the
 * cleanup if asked for, and only then unlinks it.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/scheduler.h"

namespace engine {

Node* Node::create() {
  auto* node = new Node();
  node->autorelease();
  return node;
}

Node::Node() {
  arrival_ = nextArrival();
}

Node::~Node() {
  // Children outlive nothing of ours: detach them without cleanup callbacks into a dying parent.
  for (Node* child : children_) {
    // A child held elsewhere outlives this release; a stale parent_ would make addChild refuse it
    // and send walks up the tree into freed memory.
    child->parent_ = nullptr;
    child->release();
  }
  // A node may be destroyed when no runtime is active, and then there is no schedule to clear.
  if (Runtime::active()) {
    scheduler().unscheduleAll(this);
  }
  for (Action* action : actions_) {
    // The list can hold empty slots, which getActionByTag and numberOfRunningActions skip too.
    if (action != nullptr) {
      action->release();
    }
  }
}

std::uint64_t Node::nextArrival() {
  // One counter serves all nodes, so a later arrival has the higher number whichever parent it
  // joins.
  static std::uint64_t counter = 0;
  return ++counter;
}

const char* Node::kindName() const {
  switch (kind()) {
  case NodeKind::Sprite:
    return "sprite";
  case NodeKind::Label:
    return "label";
  case NodeKind::Layer:
  case NodeKind::Scene:
    return "layer";
  case NodeKind::Menu:
    return "menu";
  case NodeKind::Button:
    return "button";
  case NodeKind::Colour:
    return "colour";
  case NodeKind::Particles:
    return "particles";
  case NodeKind::Node:
    break;
  }
  return "node";
}

void Node::addChild(Node* child) {
  // A z given by setZOrder before the node was added is kept.
  addChild(child, child != nullptr ? child->z_ : 0);
}

void Node::addChild(Node* child, int z) {
  if (child == nullptr || child == this) {
    return;
  }
  // To move a node, remove it from its old parent first, with cleanup false if its actions and
  // schedules are to go on.
  if (child->parent_ != nullptr) {
    log::error("node added to a second parent; ignored");
    return;
  }
  insertChild(child, z);
}

void Node::addChild(Node* child, int z, int tag) {
  // A child that already has a parent keeps its old tag, since the add below refuses it.
  if (child != nullptr && child->parent_ == nullptr) {
    child->tag_ = tag;
  }
  addChild(child, z);
}

void Node::insertChild(Node* child, int z) {
  child->retain();
  child->parent_ = this;
  child->z_ = z;
  // A fresh number puts a node that is added again above its siblings of the same z.
  child->arrival_ = nextArrival();
  children_.push_back(child);
  // Comes last, so that onEnter finds the child fully linked. Under a parent not yet running, the
  // child enters later, from the parent's own onEnter.
  if (running_) {
    child->onEnter();
  }
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child == nullptr || child->parent_ != this) {
    return;
  }
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // The parent's reference may be the last one, and the child is still used after the hooks below.
  const Ptr<Node> keep(child);
  if (child->running_) {
    child->onExit();
  }
  if (cleanup) {
    child->cleanup();
  }
  // Looked up only after onExit and cleanup, which may have changed children_ or already removed
  // this child; in that case the reference is not released twice.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::removeChildByTag(int tag, bool cleanup) {
  removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // The list is read afresh each round because the hooks may change it; a child added by one of
  // them is removed as well.
  while (!children_.empty()) {
    detachChild(children_.back(), cleanup);
  }
}

void Node::removeFromParent(bool cleanup) {
  if (parent_ != nullptr) {
    parent_->removeChild(this, cleanup);
  }
}

Node* Node::getChildByTag(int tag) const {
  // Looks at direct children only, and the first one added wins. Tags start at -1, so asking for
  // -1 finds a child that was never tagged.
  for (Node* child : children_) {
    if (child->tag_ == tag) {
      return child;
    }
  }
  return nullptr;
}

std::vector<Node*> Node::childrenInDrawingOrder() const {
  std::vector<Node*> sorted = children_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Node* l, const Node* r) {
    // Nodes with (z, arrival) of (0, 5), (0, 3) and (-1, 9) come out as (-1, 9), (0, 3), (0, 5).
    return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
  });
  return sorted;
}

Scene* Node::owningScene() const {
  const Node* n = this;
  while (n->parent_ != nullptr) {
    n = n->parent_;
  }
  return n->kind() == NodeKind::Scene ? static_cast<Scene*>(const_cast<Node*>(n)) : nullptr;
}

void Node::setZOrder(int z) {
  z_ = z;
  arrival_ = nextArrival();
}

bool Node::isVisibleOnScreen() const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (!n->visible_) {
      return false;
    }
  }
  return true;
}

Transform Node::nodeToParentTransform() const {
  const Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  Vec2 pivot = position_;
  if (ignoreAnchorForPosition_) {
    // For a size of 100 by 40, a centred anchor and position (10, 20), the pivot becomes (60, 40)
    // and the lower-left corner lands on (10, 20). Without the flag the pivot stays at (10, 20)
    // and the corner lands on (-40, 0).
    pivot += anchorPoints;
  }
  const math::SinCos turned = math::sinCosDegrees(rotation_);
  const auto cosR = static_cast<float>(turned.cos);
  const auto sinR = static_cast<float>(turned.sin);
  Transform t;
  // With y pointing up, these signs turn clockwise: at 90 degrees a is 0 and b is -1, so the
  // node's x axis points down.
  t.a = cosR * scaleX_;
  t.b = -sinR * scaleX_;
  t.c = sinR * scaleY_;
  t.d = cosR * scaleY_;
  // Chosen so that the anchor lands on the pivot whatever the scale and rotation.
  t.tx = pivot.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
  t.ty = pivot.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
  return t;
}

Transform Node::nodeToWorldTransform() const {
  Transform t = nodeToParentTransform();
  for (const Node* p = parent_; p != nullptr; p = p->parent_) {
    // The parent goes on the left, so a point passes through the child's transform first and the
    // root's last.
    t = p->nodeToParentTransform() * t;
  }
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
  return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
  return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
  // A turned node gets a larger box than its content: 100 by 40 at 45 degrees gives about 99 by
  // 99, so a point in the box may lie outside the drawn rectangle.
  return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
  return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Action* Node::runAction(Action* action) {
  return actionManager().add(action, this);
}

void Node::stopAllActions() {
  actionManager().removeAll(this);
}

void Node::stopAllActionsInTree() {
  // The whole tree is gathered and held before anything stops: a stopped action is released, and
  // with it whatever its call-backs held, which may take nodes out of the tree.
  std::vector<Ptr<Node>> tree{Ptr<Node>(this)};
  // The list grows while it is walked, which reaches every level; an index stays valid when
  // emplace_back moves the storage, an iterator would not.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (Node* child : tree[i]->children_) {
      tree.emplace_back(child);
    }
  }
  for (const Ptr<Node>& node : tree) {
    node->stopAllActions();
  }
}

void Node::stopAction(Action* action) {
  actionManager().remove(action, this);
}

void Node::stopActionByTag(int tag) {
  actionManager().removeByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  for (Action* action : actions_) {
    if (action != nullptr && action->tag() == tag && !action->isDone()) {
      return action;
    }
  }
  return nullptr;
}

int Node::numberOfRunningActions() const {
  return static_cast<int>(
      std::count_if(actions_.begin(), actions_.end(), [](const Action* a) { return a != nullptr && !a->isDone(); }));
}

void Node::scheduleUpdate() {
  // The key "update" is shared with schedule and scheduleOnce, so using it there replaces this
  // call.
  scheduler().schedule(
      this, "update", 0, Scheduler::kForever, 0, [this](float dt) { update(dt); }, true);
}

void Node::unscheduleUpdate() {
  scheduler().unschedule(this, "update");
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
  scheduler().schedule(this, key, interval, Scheduler::kForever, 0, std::move(fn), false);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
  scheduler().schedule(this, key, 0, 0, delay, std::move(fn), false);
}

void Node::unschedule(const std::string& key) {
  scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
  scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
  return scheduler().isScheduled(this, key);
}

void Node::onEnter() {
  // Set before the children enter, so a child added by one of their hooks is entered by
  // insertChild, and the running_ test below keeps it from entering twice. An override must call
  // this version, or the subtree never starts running.
  running_ = true;
  const std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot) {
    if (child->parent_ == this && !child->running_) {
      child->onEnter();
    }
  }
}

void Node::onExit() {
  // Cleared first, so a child added during the exit is not entered.
  running_ = false;
  const std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot) {
    if (child->parent_ == this && child->running_) {
      child->onExit();
    }
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  const std::vector<Node*> snapshot = children_;
  // Goes to children whether running or not, and leaves the tree itself as it is.
  for (Node* child : snapshot) {
    child->cleanup();
  }
}

void Node::visit(DrawList& list, const Transform& parentToWorld) {
  // Hides the whole subtree, as the children are visited only from here.
  if (!visible_) {
    return;
  }
  const Transform toWorld = parentToWorld * nodeToParentTransform();
  const std::vector<Node*> ordered = childrenInDrawingOrder();
  std::size_t i = 0;
  // Children with a negative z are drawn behind the node's own picture, the rest in front: with z
  // of -2, -1, 0 and 3, two come before draw and two after.
  for (; i < ordered.size() && ordered[i]->z_ < 0; ++i) {
    ordered[i]->visit(list, toWorld);
  }
  draw(list, toWorld);
  for (; i < ordered.size(); ++i) {
    ordered[i]->visit(list, toWorld);
  }
}

} // namespace engine
