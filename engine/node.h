// The scene graph node: position, anchor, size, scale, rotation, visibility, z order, tag, colour
// and opacity, children, running actions and schedules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class DrawList;
class Scene;
class Texture;

enum class NodeKind { Node, Sprite, Label, Layer, Menu, Button, Colour, Particles, Scene };

class Node : public Ref {
public:
  static Node* create();

  [[nodiscard]] virtual NodeKind kind() const { return NodeKind::Node; }
  // The name of the kind as the runner's dump writes it.
  [[nodiscard]] const char* kindName() const;

  // --- hierarchy -----------------------------------------------------------------------------
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  // Removing with cleanup stops the child's actions and schedules (and its children's).
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  [[nodiscard]] Node* getChildByTag(int tag) const;
  // Children in the order they were added.
  [[nodiscard]] const std::vector<Node*>& children() const { return children_; }
  // Children in drawing order: by z, and within one z by arrival.
  [[nodiscard]] std::vector<Node*> childrenInDrawingOrder() const { return drawingOrder(); }
  [[nodiscard]] Node* parent() const { return parent_; }
  // The scene this node belongs to (the top of its tree when that is a scene).
  [[nodiscard]] Scene* owningScene() const;

  // Giving a z (even the current one) makes the node the newest arrival of that z.
  void setZOrder(int z);
  [[nodiscard]] int zOrder() const { return z_; }
  [[nodiscard]] std::uint64_t arrival() const { return arrival_; }

  // --- geometry ------------------------------------------------------------------------------
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  [[nodiscard]] Vec2 position() const { return position_; }
  [[nodiscard]] float positionX() const { return position_.x; }
  [[nodiscard]] float positionY() const { return position_.y; }

  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  [[nodiscard]] Vec2 anchorPoint() const { return anchor_; }
  // Layers, scenes and menus keep their lower-left corner at their position while they still scale
  // and turn about their anchor.
  void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
  [[nodiscard]] bool ignoresAnchorForPosition() const { return ignoreAnchorForPosition_; }

  virtual void setContentSize(Size s) { contentSize_ = s; }
  [[nodiscard]] Size contentSize() const { return contentSize_; }

  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  [[nodiscard]] float scale() const { return scaleX_; }
  [[nodiscard]] float scaleX() const { return scaleX_; }
  [[nodiscard]] float scaleY() const { return scaleY_; }

  // Degrees; positive turns clockwise on screen.
  void setRotation(float degrees) { rotation_ = degrees; }
  [[nodiscard]] float rotation() const { return rotation_; }

  void setVisible(bool v) { visible_ = v; }
  [[nodiscard]] bool isVisible() const { return visible_; }
  // Visible itself and every ancestor too.
  [[nodiscard]] bool isVisibleOnScreen() const;

  void setTag(int tag) { tag_ = tag; }
  [[nodiscard]] int tag() const { return tag_; }

  // Opacity and colour belong to what a node draws; they do not pass to children.
  virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
  [[nodiscard]] std::uint8_t opacity() const { return opacity_; }
  virtual void setColor(Color3B c) { color_ = c; }
  [[nodiscard]] Color3B color() const { return color_; }

  [[nodiscard]] Transform nodeToParentTransform() const;
  [[nodiscard]] Transform nodeToWorldTransform() const;
  [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
  [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;
  // The content rectangle carried into the parent's space, as an axis-aligned box.
  [[nodiscard]] Rect boundingBox() const;
  // The same box in design (world) space.
  [[nodiscard]] Rect worldBoundingBox() const;

  // --- actions -------------------------------------------------------------------------------
  // Starts the action on this node. It advances while the node is on screen.
  Action* runAction(Action* action);
  void stopAllActions();
  // Stops the actions of this node and of every node below it. Safe when stopping one releases
  // what takes another node out of the tree meanwhile: each node of the tree as it stood is
  // stopped, and none is touched after it is freed.
  void stopAllActionsInTree();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  [[nodiscard]] Action* getActionByTag(int tag) const;
  [[nodiscard]] int numberOfRunningActions() const;

  // --- schedules -----------------------------------------------------------------------------
  // Calls update(dt) every frame while the node is on screen.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}
  // Calls fn every `interval` seconds (0: every frame), carrying the remainder over. A schedule with
  // the key of an existing one replaces it.
  void schedule(std::function<void(float)> fn, float interval, const std::string& key);
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  [[nodiscard]] bool isScheduled(const std::string& key) const;

  // --- lifecycle -----------------------------------------------------------------------------
  virtual void onEnter();
  virtual void onExit();
  // Stops actions and schedules of this node and its descendants.
  virtual void cleanup();
  [[nodiscard]] bool isRunning() const { return running_; }

  // --- drawing and inspection ----------------------------------------------------------------
  void visit(DrawList& list, const Transform& parentToWorld);
  virtual void draw(DrawList& list, const Transform& toWorld) {}
  // The picture the node shows, as the code named it (empty when none).
  [[nodiscard]] virtual std::string pictureName() const { return {}; }
  // The picture the node shows whole in a box of its own, and that box in the node's space (a
  // sprite's); nullptr for a node that shows none so.
  [[nodiscard]] virtual const Texture* pictureInBox(Rect& box) const { return nullptr; }
  // The text the node shows (labels).
  [[nodiscard]] virtual const std::string* text() const { return nullptr; }

  // Internal: the node's running actions (the action manager's storage).
  std::vector<Action*>& actionSlots() { return actions_; }
  bool inActionList = false;

protected:
  Node();
  ~Node() override;

private:
  void insertChild(Node* child, int z);
  void detachChild(Node* child, bool cleanup);
  static std::uint64_t nextArrival();
  // The children sorted for drawing, sorted again only after a child came, went or was given a z.
  const std::vector<Node*>& drawingOrder() const {
    if (drawingOrderStale_) {
      sortDrawingOrder();
    }
    return drawingOrder_;
  }
  void sortDrawingOrder() const;

  // What drawing reads comes first, so that a node's part of a frame lies in its first two cache
  // lines.
  bool visible_ = true;
  bool ignoreAnchorForPosition_ = false;
  mutable bool drawingOrderStale_ = false;
  bool running_ = false;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  int z_ = 0;
  std::uint8_t opacity_ = 255;
  Color3B color_ = kWhite;
  mutable std::vector<Node*> drawingOrder_;
  std::vector<Node*> children_;
  std::uint64_t arrival_ = 0;
  Node* parent_ = nullptr;
  int tag_ = -1;
  std::vector<Action*> actions_;
};

} // namespace engine
