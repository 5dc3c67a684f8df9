/*
 * Turns touches into button presses. Menu::touchBegan finds the topmost enabled button under the
 * finger and takes the touch; touchMoved passes the selected state from button to button,
 * touchEnded fires the one the finger lifts over, and touchCancelled lets go without firing. A
 * menu follows one touch at a time, with tracking_ set from the touch it takes until that touch
 * ends or is cancelled. Buttons choose their picture from their enabled and selected state, and a
 * toggle hands both on to its state items, which are also its children.
 */
#include "engine/menu.h"

namespace engine {

namespace {
// A button shrunk to nothing (popping in later, or shrunk away), by its own scale or a parent's, is
// no button under any finger, though its empty box still holds its own centre. A button of no size
// (its picture missing) is still pressed there, so that a game without pictures can be played.
bool shrunkToNothing(const Node* node) {
  for (const Node* n = node; n != nullptr; n = n->parent()) {
    // One flat axis is enough: a scale of (1, 0) leaves a line with no area.
    if (n->scaleX() == 0 || n->scaleY() == 0) {
      return true;
    }
  }
  return false;
}
} // namespace

MenuItem::MenuItem() {
  setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
  if (enabled_ && callback_) {
    // The call-back may take the button out of its menu; without this reference that could free
    // the button, and callback_ with it, while the call is still running.
    const Ptr<Node> keep(this);
    callback_(this);
  }
}

ImageButton::ImageButton() = default;

ImageButton* ImageButton::create(const std::string& normal, const std::string& pressed, Callback callback) {
  return createWithFrames(SpriteFrame::create(normal), SpriteFrame::create(pressed), nullptr, std::move(callback));
}

ImageButton* ImageButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                 Callback callback) {
  return createWithFrames(SpriteFrame::create(normal), SpriteFrame::create(pressed),
                          disabled.empty() ? nullptr : SpriteFrame::create(disabled), std::move(callback));
}

ImageButton* ImageButton::createWithFrames(SpriteFrame* normal, SpriteFrame* pressed, SpriteFrame* disabled,
                                           Callback callback) {
  auto* button = pooled(new ImageButton());
  button->setFrames(normal, pressed, disabled);
  button->setCallback(std::move(callback));
  return button;
}

void ImageButton::setFrames(SpriteFrame* normal, SpriteFrame* pressed, SpriteFrame* disabled) {
  normal_ = normal;
  pressed_ = pressed;
  disabled_ = disabled;
  // The box to hit follows the normal picture alone, so a pressed picture of another size does not
  // change where the finger counts as over the button.
  setContentSize(normal_ ? normal_->rect().size : Size{});
}

void ImageButton::setNormalImage(const std::string& path) {
  normal_ = SpriteFrame::create(path);
  setContentSize(normal_->rect().size);
}

void ImageButton::setPressedImage(const std::string& path) {
  pressed_ = SpriteFrame::create(path);
}

void ImageButton::setDisabledImage(const std::string& path) {
  disabled_ = path.empty() ? nullptr : SpriteFrame::create(path);
}

SpriteFrame* ImageButton::shownFrame() const {
  // Disabled is tested before selected, so a button disabled in the middle of a press stops
  // showing its pressed picture at once.
  if (!isEnabled()) {
    return disabled_ ? disabled_.get() : normal_.get();
  }
  if (isSelected() && pressed_) {
    return pressed_.get();
  }
  return normal_.get();
}

std::string ImageButton::pictureName() const {
  const SpriteFrame* frame = shownFrame();
  return frame != nullptr ? frame->pictureName() : std::string{};
}

void ImageButton::draw(DrawList& list, const Transform& toWorld) {
  const SpriteFrame* frame = shownFrame();
  if (frame == nullptr || frame->texture() == nullptr) {
    return;
  }
  const Rect& r = frame->rect();
  const Size t = frame->texture()->size();
  // The texture's size divides below, so zero must not get through.
  if (r.size.width <= 0 || r.size.height <= 0 || t.width <= 0 || t.height <= 0) {
    return;
  }
  const Color3B c = color();
  Vertex quad[4];
  // Texture coordinates are fractions of the whole texture: a frame 32 wide starting at x 64 in a
  // texture 256 wide runs from 0.25 to 0.375.
  makeQuad(quad, toWorld, r.size.width, r.size.height, r.minX() / t.width, r.minY() / t.height, r.maxX() / t.width,
           r.maxY() / t.height, {c.r, c.g, c.b, opacity()});
  list.addQuad(frame->texture(), BlendMode::Normal, quad);
}

ToggleButton* ToggleButton::create(const std::vector<MenuItem*>& states, Callback callback) {
  auto* toggle = pooled(new ToggleButton());
  for (MenuItem* state : states) {
    if (state == nullptr) {
      // Null entries take no index: of {a, null, b}, b is state 1.
      continue;
    }
    // states_ holds plain pointers; the reference addChild takes is what keeps an item alive, so a
    // state must stay a child of the toggle.
    toggle->states_.push_back(state);
    toggle->addChild(state);
    // With its corner on the toggle's own corner, the shown state exactly fills the toggle's box,
    // which setSelectedIndex gives the same size.
    state->setAnchorPoint({0, 0});
    state->setPosition(0, 0);
  }
  toggle->setCallback(std::move(callback));
  toggle->setSelectedIndex(0);
  return toggle;
}

void ToggleButton::setSelectedIndex(int index) {
  if (states_.empty()) {
    return;
  }
  // Wraps in both directions. As % keeps the sign in C++, the size is added before the second %:
  // with 3 states, 3 becomes 0, and -1 becomes -1 + 3 = 2.
  index_ = ((index % static_cast<int>(states_.size())) + static_cast<int>(states_.size())) %
           static_cast<int>(states_.size());
  for (std::size_t i = 0; i < states_.size(); ++i) {
    states_[i]->setVisible(static_cast<int>(i) == index_);
  }
  setContentSize(states_[static_cast<std::size_t>(index_)]->contentSize());
}

MenuItem* ToggleButton::selectedItem() const {
  return states_.empty() ? nullptr : states_[static_cast<std::size_t>(index_)];
}

void ToggleButton::activate() {
  // MenuItem::activate tests this as well, but only after the index would have moved on.
  if (!isEnabled()) {
    return;
  }
  setSelectedIndex(index_ + 1);
  MenuItem::activate();
}

void ToggleButton::selected() {
  MenuItem::selected();
  if (MenuItem* item = selectedItem()) {
    item->selected();
  }
}

void ToggleButton::unselected() {
  MenuItem::unselected();
  // Reaches only the state shown now, so it has to run before the index changes; Menu::touchEnded
  // therefore unselects before it activates.
  if (MenuItem* item = selectedItem()) {
    item->unselected();
  }
}

void ToggleButton::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  // Hidden states are set too, so whichever is shown next already has the right look.
  for (MenuItem* state : states_) {
    state->setEnabled(enabled);
  }
}

std::string ToggleButton::pictureName() const {
  const MenuItem* item = selectedItem();
  return item != nullptr ? item->pictureName() : std::string{};
}

Menu::Menu() {
  setPosition(0, 0);
  setAnchorPoint({0.5f, 0.5f});
}

Menu* Menu::create() {
  return pooled(new Menu());
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
  Menu* menu = create();
  for (MenuItem* item : items) {
    menu->addItem(item);
  }
  return menu;
}

void Menu::addItem(MenuItem* item) {
  if (item != nullptr) {
    addChild(item);
  }
}

MenuItem* Menu::itemAt(Vec2 designPoint) const {
  // A menu hidden or taken off the screen while a finger rests on it has no button under the finger.
  if (!isRunning() || !isVisibleOnScreen()) {
    return nullptr;
  }
  // Bounding boxes of the children are in the menu's space, so the point is brought there once.
  const Vec2 local = convertToNodeSpace(designPoint);
  const std::vector<Node*> ordered = childrenInDrawingOrder();
  // Walks from the last drawn to the first, so where two buttons overlap the one on top gets the
  // touch.
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
    Node* child = *it;
    if (child->kind() != NodeKind::Button || !child->isVisible()) {
      continue;
    }
    auto* item = static_cast<MenuItem*>(child);
    // A disabled button does not block: the search goes on to an enabled one beneath it.
    if (item->isEnabled() && item->boundingBox().containsPoint(local) && !shrunkToNothing(item)) {
      return item;
    }
  }
  return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
  if (tracking_ || !enabled_ || !isRunning() || !isVisibleOnScreen()) {
    return false;
  }
  MenuItem* item = itemAt(touch.location);
  if (item == nullptr) {
    return false;
  }
  tracking_ = true;
  selected_ = item;
  item->selected();
  return true;
}

void Menu::touchMoved(const Touch& touch) {
  // Null when the finger is over no button, which unselects the old one while the menu keeps
  // tracking; sliding back selects again.
  MenuItem* item = itemAt(touch.location);
  if (item == selected_.get()) {
    return;
  }
  if (selected_) {
    selected_->unselected();
  }
  selected_ = item;
  if (selected_) {
    selected_->selected();
  }
}

void Menu::touchEnded(const Touch& touch) {
  touchMoved(touch); // it fires only when the finger lifts over it
  tracking_ = false;
  // The menu is back at rest before the call-back runs, so that code may change the menu or start
  // anew. The local reference keeps the button alive meanwhile, and no member of the menu is read
  // afterwards.
  const Ptr<MenuItem> item = selected_;
  selected_.reset();
  if (item) {
    item->unselected();
    item->activate();
  }
}

void Menu::touchCancelled(const Touch& touch) {
  tracking_ = false;
  if (selected_) {
    selected_->unselected();
  }
  selected_.reset();
}

} // namespace engine
