/*
 * Turns rectangles into quads and collects them in drawing order, opening a new batch when the
 * texture or blend mode differs from the previous quad's.
 */
#include "engine/renderer.h"

namespace engine {

void DrawList::addQuad(Texture* texture, BlendMode blend, const Vertex (&corners)[4]) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend) {
    // quadCount() is read before the corners are stored, so it is the new quad's own index: with 8
    // vertices already held, firstQuad is 2.
    batches_.push_back({texture, blend, quadCount(), 0});
  }
  ++batches_.back().quadCount;
  vertices_.insert(vertices_.end(), corners, corners + 4);
}

void DrawList::clear() {
  vertices_.clear();
  batches_.clear();
}

void makeQuad(Vertex (&out)[4], const Transform& toWorld, float w, float h, float u0, float v0, float u1, float v1,
              Color4B c) {
  const Vec2 p0 = toWorld.apply({0, 0});
  const Vec2 p1 = toWorld.apply({w, 0});
  const Vec2 p2 = toWorld.apply({0, h});
  const Vec2 p3 = toWorld.apply({w, h});
  // Texture rows run from the top: the node's bottom edge takes the rectangle's lower v.
  out[0] = {p0.x, p0.y, u0, v1, c.r, c.g, c.b, c.a};
  out[1] = {p1.x, p1.y, u1, v1, c.r, c.g, c.b, c.a};
  out[2] = {p2.x, p2.y, u0, v0, c.r, c.g, c.b, c.a};
  out[3] = {p3.x, p3.y, u1, v0, c.r, c.g, c.b, c.a};
}

} // namespace engine
