/*
 * Shows a rectangle of a texture as a node, and provides the frames and animations that swap such
 * pictures. File and frame initialisers alike end in show, which records the picture and sizes the
 * node to it. Drawing then derives texture coordinates from that rectangle and reuses them until
 * the picture or the texture's dimensions change. A picture without a texture keeps its name but
 * has an empty rectangle and draws nothing.
 */
#include "engine/sprite.h"

#include "engine/runtime.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, Rect rect, std::string name)
    : texture_(texture), rect_(rect), name_(std::move(name)) {}

SpriteFrame* SpriteFrame::create(const std::string& path, Rect rect) {
  Texture* texture = textureCache().get(path);
  // A frame is returned even when the texture is null; it keeps the path as its name.
  auto* frame = new SpriteFrame(texture, texture != nullptr ? rect : Rect{}, path);
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& path) {
  Texture* texture = textureCache().get(path);
  const Rect whole = texture != nullptr ? Rect{0, 0, texture->size().width, texture->size().height} : Rect{};
  auto* frame = new SpriteFrame(texture, whole, path);
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, Rect rect, const std::string& name) {
  auto* frame = new SpriteFrame(texture, texture != nullptr ? rect : Rect{}, name);
  frame->autorelease();
  return frame;
}

Animation::Animation(const std::vector<SpriteFrame*>& frames, float delay) : delay_(delay) {
  for (SpriteFrame* f : frames) {
    // Null frames are skipped, so the animation can hold fewer frames than it was given.
    if (f != nullptr) {
      frames_.emplace_back(f);
    }
  }
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
  auto* animation = new Animation(frames, delayPerFrame);
  animation->autorelease();
  return animation;
}

Sprite* Sprite::create() {
  auto* sprite = new Sprite();
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::create(const std::string& path) {
  Sprite* sprite = create();
  sprite->initWithFile(path);
  return sprite;
}

Sprite* Sprite::create(const std::string& path, Rect rect) {
  Sprite* sprite = create();
  sprite->initWithFile(path, rect);
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = create();
  sprite->initWithSpriteFrame(frame);
  return sprite;
}

// Common end of every picture change. Zeroing the remembered texture dimensions makes the next
// draw recompute the coordinates, which would otherwise still belong to the old rectangle.
void Sprite::show(Texture* texture, Rect rect, const std::string& name) {
  texture_ = texture;
  rect_ = texture != nullptr ? rect : Rect{};
  uvWidth_ = uvHeight_ = 0;
  pictureName_ = name;
  setContentSize(rect_.size);
}

void Sprite::initWithFile(const std::string& path) {
  Texture* texture = textureCache().get(path);
  // The whole texture is used, measured by size(), the same units draw divides by.
  show(texture, texture != nullptr ? Rect{0, 0, texture->size().width, texture->size().height} : Rect{}, path);
  setOpacity(255);
  setColor(kWhite);
}

void Sprite::initWithFile(const std::string& path, Rect rect) {
  show(textureCache().get(path), rect, path);
  setOpacity(255);
  setColor(kWhite);
}

void Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  setDisplayFrame(frame);
  setOpacity(255);
  setColor(kWhite);
}

// Changes the picture and content size but leaves opacity and colour alone, unlike
// initWithSpriteFrame; null clears the picture and its name.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (frame == nullptr) {
    show(nullptr, {}, {});
    return;
  }
  show(frame->texture(), frame->rect(), frame->pictureName());
}

// Builds a new pooled frame on each call, so compare its contents rather than its address, and
// retain it to keep it past the pool's next drain. A named picture with no texture still yields a
// frame.
SpriteFrame* Sprite::displayFrame() const {
  if (pictureName_.empty() && !texture_) {
    return nullptr;
  }
  return SpriteFrame::createWithTexture(texture_.get(), rect_, pictureName_);
}

// The box starts at the sprite's own origin, not at the rectangle's place in the texture, and is
// filled in even when null is returned.
const Texture* Sprite::pictureInBox(Rect& box) const {
  box = {0, 0, rect_.size.width, rect_.size.height};
  return texture_.get();
}

void Sprite::draw(DrawList& list, const Transform& toWorld) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) {
    return;
  }
  // The texture may change dimensions while the sprite holds it, so the cached coordinates are
  // tied to its width and height.
  if (uvWidth_ != texture_->width() || uvHeight_ != texture_->height()) {
    uvWidth_ = texture_->width();
    uvHeight_ = texture_->height();
    const float tw = texture_->size().width;
    const float th = texture_->size().height;
    // A rectangle from 32 to 64 across a texture 128 wide gives 0.25 to 0.5.
    u0_ = rect_.minX() / tw;
    u1_ = rect_.maxX() / tw;
    v0_ = rect_.minY() / th;
    v1_ = rect_.maxY() / th;
  }
  const Color3B c = color();
  // The quad is written straight into the list's storage, so it must be filled before another is
  // added. Flipping swaps the texture coordinates and leaves the corners in place.
  makeQuad(list.addQuad(texture_.get(), blend_), toWorld, rect_.size.width, rect_.size.height, flipX_ ? u1_ : u0_,
           flipY_ ? v1_ : v0_, flipX_ ? u0_ : u1_, flipY_ ? v0_ : v1_, {c.r, c.g, c.b, opacity()});
}

} // namespace engine
