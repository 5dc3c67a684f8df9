// What the engine hands a renderer: textured quads in design space, in drawing order, already
// grouped into runs that share a texture and a blend mode (one draw call each).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry.h"
#include "engine/image.h"

namespace engine {

class Texture;

enum class BlendMode : std::uint8_t { Normal, Additive };

struct Vertex {
  float x, y; // design space
  float u, v; // texture coordinates, 0..1 from the picture's top-left
  std::uint8_t r, g, b, a;
};

struct DrawBatch {
  Texture* texture; // nullptr: untextured (plain colour)
  BlendMode blend;
  std::size_t firstQuad;
  std::size_t quadCount;
};

class DrawList {
public:
  // Corners in the order lower-left, lower-right, upper-left, upper-right.
  void addQuad(Texture* texture, BlendMode blend, const Vertex (&corners)[4]);
  // The same, the corners written in place afterwards: the four vertices returned, which stay
  // where they are until the next quad is added.
  Vertex* addQuad(Texture* texture, BlendMode blend);
  void clear();
  [[nodiscard]] std::span<const Vertex> vertices() const { return {vertices_.data(), used_}; }
  [[nodiscard]] const std::vector<DrawBatch>& batches() const { return batches_; }
  [[nodiscard]] std::size_t quadCount() const { return used_ / 4; }
  // Whether one of the batch's quads lies, at least in part, on a screen of the design size.
  [[nodiscard]] bool onScreen(const DrawBatch& batch, Size design) const;

private:
  void grow();
  // Room for vertices, of which the first used_ are the list's: a list made every frame keeps its
  // room, and a quad added takes four of it without initialising them first.
  std::vector<Vertex> vertices_;
  std::size_t used_ = 0;
  std::vector<DrawBatch> batches_;
};

// Fills a quad for the rectangle (0, 0, w, h) of a node's local space carried to design space.
void makeQuad(Vertex* out, const Transform& toWorld, float w, float h, float u0, float v0, float u1, float v1,
              Color4B colour);

class Renderer {
public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  virtual ~Renderer() = default;

  // False for renderers that draw nothing: the engine then neither decodes pixels it only needs
  // for sizes nor builds draw lists.
  [[nodiscard]] virtual bool draws() const = 0;
  // Whether it takes pictures packed 16 bits a pixel (packForScreen) as well as in 8 bits a channel.
  [[nodiscard]] virtual bool takesPackedPictures() const { return false; }
  // Makes the GPU copy of a texture (or refreshes it after a reload).
  virtual void uploadTexture(Texture& texture, const Image& image) = 0;
  virtual void releaseTexture(Texture& texture) = 0;
  // Draws one frame of the design space (1024 x 768 points) stretched to the surface.
  virtual void render(const DrawList& list, Size designSize) = 0;
  // The graphics context was lost and made anew: forget every old GPU object, rebuild the shaders
  // and default state. The texture cache then uploads every texture again.
  virtual void contextRecreated() = 0;
  // The surface (window) size in pixels changed.
  virtual void resize(int widthPixels, int heightPixels) {}
};

} // namespace engine
