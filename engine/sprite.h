// Sprites, the frames they show (rectangles of pictures) and frame animations.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

// A rectangle of a picture, in pixels measured from the picture's top-left corner.
class SpriteFrame : public Ref {
public:
  // nullptr-free: a frame of a missing picture is empty (size 0) but still names the file.
  static SpriteFrame* create(const std::string& path, Rect rect);
  // The whole picture.
  static SpriteFrame* create(const std::string& path);
  static SpriteFrame* createWithTexture(Texture* texture, Rect rect, const std::string& name);

  [[nodiscard]] Texture* texture() const { return texture_.get(); }
  [[nodiscard]] const Rect& rect() const { return rect_; }
  [[nodiscard]] const std::string& pictureName() const { return name_; }

private:
  SpriteFrame(Texture* texture, Rect rect, std::string name);
  Ptr<Texture> texture_;
  Rect rect_;
  std::string name_;
};

class Animation : public Ref {
public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
  [[nodiscard]] const std::vector<Ptr<SpriteFrame>>& frames() const { return frames_; }
  [[nodiscard]] float delayPerFrame() const { return delay_; }
  [[nodiscard]] double duration() const { return static_cast<double>(delay_) * static_cast<double>(frames_.size()); }

private:
  Animation(const std::vector<SpriteFrame*>& frames, float delay);
  std::vector<Ptr<SpriteFrame>> frames_;
  float delay_;
};

class Sprite : public Node {
public:
  // An empty sprite: no picture, size 0.
  static Sprite* create();
  static Sprite* create(const std::string& path);
  static Sprite* create(const std::string& path, Rect rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);

  [[nodiscard]] NodeKind kind() const override { return NodeKind::Sprite; }

  // Re-initialising replaces picture, rectangle and content size and returns opacity and colour to
  // opaque white; position, scale, rotation, visibility, anchor, z, tag and children stay.
  void initWithFile(const std::string& path);
  void initWithFile(const std::string& path, Rect rect);
  void initWithSpriteFrame(SpriteFrame* frame);
  // Shows another frame and keeps everything else (what animations do).
  void setDisplayFrame(SpriteFrame* frame);
  // The frame now shown (a new frame object; nullptr for an empty sprite).
  [[nodiscard]] SpriteFrame* displayFrame() const;

  [[nodiscard]] Texture* texture() const { return texture_.get(); }
  [[nodiscard]] const Rect& textureRect() const { return rect_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  void setFlipY(bool flip) { flipY_ = flip; }
  [[nodiscard]] bool isFlipX() const { return flipX_; }
  [[nodiscard]] bool isFlipY() const { return flipY_; }
  void setBlendMode(BlendMode mode) { blend_ = mode; }
  [[nodiscard]] BlendMode blendMode() const { return blend_; }

  [[nodiscard]] std::string pictureName() const override { return pictureName_; }
  [[nodiscard]] const Texture* pictureInBox(Rect& box) const override;
  void draw(DrawList& list, const Transform& toWorld) override;

protected:
  Sprite() { setAnchorPoint({0.5f, 0.5f}); }

private:
  void show(Texture* texture, Rect rect, const std::string& name);

  // What drawing reads first, the name last.
  Ptr<Texture> texture_;
  Rect rect_;
  // The rectangle in texture coordinates, for the texture's size when they were worked out (a
  // texture made from pixels may be given others of another size).
  float u0_ = 0, v0_ = 0, u1_ = 0, v1_ = 0;
  int uvWidth_ = 0, uvHeight_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  BlendMode blend_ = BlendMode::Normal;
  std::string pictureName_;
};

} // namespace engine
