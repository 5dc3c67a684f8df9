/*
 * Shows a picture, or a rectangle cut from one, as a node. Paths are looked up in the texture
 * cache, and the ways of setting a picture meet in show(), which keeps texture, rectangle, name
 * and content size in step. draw() then turns that state into one quad. A picture that can't be
 * had leaves an empty rectangle but keeps its name.
 */
#include "engine/sprite.h"

#include "engine/runtime.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, Rect rect, std::string name)
    : texture_(texture), rect_(rect), name_(std::move(name)) {}

SpriteFrame* SpriteFrame::create(const std::string& path, Rect rect) {
  Texture* texture = textureCache().get(path);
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
    // Null entries are skipped, so the animation can hold fewer frames than it was given.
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

void Sprite::show(Texture* texture, Rect rect, const std::string& name) {
  texture_ = texture;
  rect_ = texture != nullptr ? rect : Rect{};
  pictureName_ = name;
  // Takes the size from rect_, not the argument, so a missing texture also shrinks the node to
  // zero.
  setContentSize(rect_.size);
}

void Sprite::initWithFile(const std::string& path) {
  Texture* texture = textureCache().get(path);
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

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  // A null frame clears picture, name and size. Opacity and colour stay as they are here, unlike
  // in initWithSpriteFrame(), so swapping frames keeps a tint or fade.
  if (frame == nullptr) {
    show(nullptr, {}, {});
    return;
  }
  show(frame->texture(), frame->rect(), frame->pictureName());
}

SpriteFrame* Sprite::displayFrame() const {
  // A name without a texture still yields a frame, so a missing picture can be told from no
  // picture. Each call makes a new autoreleased frame: compare contents, not pointers, and retain
  // it to keep it past the pool's drain.
  if (pictureName_.empty() && !texture_) {
    return nullptr;
  }
  return SpriteFrame::createWithTexture(texture_.get(), rect_, pictureName_);
}

void Sprite::draw(DrawList& list, const Transform& toWorld) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) {
    return;
  }
  const float tw = texture_->size().width;
  const float th = texture_->size().height;
  // Turns the pixel rectangle into fractions of the texture: x 50 and width 100 in a texture 200
  // wide give u 0.25 to 0.75. A horizontal flip swaps them to 0.75 and 0.25, mirroring the picture
  // while the corners stay put.
  float u0 = rect_.minX() / tw;
  float u1 = rect_.maxX() / tw;
  float v0 = rect_.minY() / th;
  float v1 = rect_.maxY() / th;
  if (flipX_) {
    std::swap(u0, u1);
  }
  if (flipY_) {
    std::swap(v0, v1);
  }
  const Color3B c = color();
  Vertex quad[4];
  makeQuad(quad, toWorld, rect_.size.width, rect_.size.height, u0, v0, u1, v1, {c.r, c.g, c.b, opacity()});
  list.addQuad(texture_.get(), blend_, quad);
}

} // namespace engine
