// Layers take input; scenes are the roots the director runs; colour layers are plain rectangles.
#pragma once

#include <string>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

// A layer spans the design size and is placed by its lower-left corner. Touch, back-key and
// accelerometer handlers run only when enabled and only while the layer's scene is on screen.
class Layer : public Node {
public:
  static Layer* create();
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Layer; }

  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
  void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
  [[nodiscard]] bool isKeypadEnabled() const { return keypadEnabled_; }
  void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
  [[nodiscard]] bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

  // Touches that no menu took.
  virtual void touchesBegan(const TouchSet& touches) {}
  virtual void touchesMoved(const TouchSet& touches) {}
  virtual void touchesEnded(const TouchSet& touches) {}
  virtual void touchesCancelled(const TouchSet& touches) { touchesEnded(touches); }
  // The Android back key.
  virtual void keyBackClicked() {}
  virtual void didAccelerate(const Acceleration& acceleration) {}

protected:
  Layer();

private:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
  bool accelerometerEnabled_ = false;
};

// A rectangle of one colour and opacity (by default the design size).
class ColorLayer : public Layer {
public:
  static ColorLayer* create(Color4B colour);
  static ColorLayer* create(Color4B colour, float width, float height);
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Colour; }
  void draw(DrawList& list, const Transform& toWorld) override;

protected:
  ColorLayer(Color4B colour, float width, float height);
};

class Scene : public Node {
public:
  static Scene* create();
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Scene; }
  // The class name of the screen the scene shows (for traces and the platform's event log).
  void setName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& name() const { return name_; }
  // True for the fade that passes from one scene to the next.
  [[nodiscard]] virtual bool isTransition() const { return false; }

protected:
  Scene();
  ~Scene() override;

private:
  std::string name_;
};

} // namespace engine
