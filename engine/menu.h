// Menus of buttons. A touch that begins on an enabled, visible button (not shrunk to nothing by its
// own scale or a parent's) belongs to that button's menu: the button shows its pressed picture
// while the touch is over it and fires when the touch ends over it; such a touch never reaches the
// layers' own handlers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace engine {

class MenuItem : public Node {
public:
  using Callback = std::function<void(Node* sender)>;

  [[nodiscard]] NodeKind kind() const override { return NodeKind::Button; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool isEnabled() const { return enabled_; }
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  [[nodiscard]] bool isSelected() const { return selected_; }
  // Fires the call-back (what a finished press does).
  virtual void activate();

protected:
  MenuItem();
  Callback callback_;

private:
  bool enabled_ = true;
  bool selected_ = false;
};

// A button of pictures: normal, pressed and (optionally) disabled. Its size is the normal picture's.
class ImageButton : public MenuItem {
public:
  static ImageButton* create(const std::string& normal, const std::string& pressed, Callback callback);
  static ImageButton* create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                             Callback callback);
  static ImageButton* createWithFrames(SpriteFrame* normal, SpriteFrame* pressed, SpriteFrame* disabled,
                                       Callback callback);

  void setNormalImage(const std::string& path);
  void setPressedImage(const std::string& path);
  void setDisabledImage(const std::string& path);
  // The frame shown now: pressed while selected, disabled (or normal) while disabled.
  [[nodiscard]] SpriteFrame* shownFrame() const;
  [[nodiscard]] std::string pictureName() const override;
  void draw(DrawList& list, const Transform& toWorld) override;

protected:
  ImageButton();

private:
  void setFrames(SpriteFrame* normal, SpriteFrame* pressed, SpriteFrame* disabled);
  Ptr<SpriteFrame> normal_;
  Ptr<SpriteFrame> pressed_;
  Ptr<SpriteFrame> disabled_;
};

// A button with states; each press moves to the next state before the call-back runs.
class ToggleButton : public MenuItem {
public:
  static ToggleButton* create(const std::vector<MenuItem*>& states, Callback callback);
  [[nodiscard]] int selectedIndex() const { return index_; }
  void setSelectedIndex(int index);
  [[nodiscard]] MenuItem* selectedItem() const;
  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  [[nodiscard]] std::string pictureName() const override;

protected:
  ToggleButton() = default;

private:
  std::vector<MenuItem*> states_;
  int index_ = 0;
};

class Menu : public Layer {
public:
  static Menu* create();
  static Menu* create(const std::vector<MenuItem*>& items);
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Menu; }
  void addItem(MenuItem* item);
  void setEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool isEnabled() const { return enabled_; }

  // Touch handling by the dispatcher; touchBegan answers whether the menu takes the touch.
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled(const Touch& touch);
  [[nodiscard]] bool isTracking() const { return tracking_; }

protected:
  Menu();

private:
  [[nodiscard]] MenuItem* itemAt(Vec2 designPoint) const;
  bool enabled_ = true;
  bool tracking_ = false;
  Ptr<MenuItem> selected_;
};

} // namespace engine
