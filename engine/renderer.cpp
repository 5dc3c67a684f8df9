/*
 * Collects a frame's quads in drawing order and groups neighbours that can share a draw call.
 * Vertices lie in one array, four per quad, and each batch names a range of quads in it. Callers
 * reserve a quad and fill it, often with makeQuad, and clear starts the next list while keeping
 * the storage.
 */
#include "engine/renderer.h"

#include <algorithm>

namespace engine {

void DrawList::addQuad(Texture* texture, BlendMode blend, const Vertex (&corners)[4]) {
  std::copy_n(corners, 4, addQuad(texture, blend));
}

Vertex* DrawList::addQuad(Texture* texture, BlendMode blend) {
  // Only the latest batch is extended, which preserves drawing order: textures A, A, B, A make
  // three batches.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend) {
    // quadCount() still excludes the new quad, so it is this quad's index: with 8 vertices used,
    // the batch starts at quad 2.
    batches_.push_back({texture, blend, quadCount(), 0});
  }
  ++batches_.back().quadCount;
  if (used_ + 4 > vertices_.size()) {
    grow();
  }
  Vertex* corners = vertices_.data() + used_;
  used_ += 4;
  return corners;
}

void DrawList::grow() {
  // Doubling keeps regrowth rare, from a first size of 256 vertices, or 64 quads. Resizing may
  // move the array and so invalidates pointers returned earlier.
  vertices_.resize(std::max<std::size_t>(vertices_.size() * 2, 256));
}

bool DrawList::onScreen(const DrawBatch& batch, Size design) const {
  for (std::size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
    const Vertex* corners = &vertices_[q * 4];
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (int k = 1; k < 4; ++k) {
      minX = std::min(minX, corners[k].x);
      maxX = std::max(maxX, corners[k].x);
      minY = std::min(minY, corners[k].y);
      maxY = std::max(maxY, corners[k].y);
    }
    // Compares the quad's upright bounding box; touching an edge counts.
    if (maxX >= 0 && minX <= design.width && maxY >= 0 && minY <= design.height) {
      return true;
    }
  }
  return false;
}

void DrawList::clear() {
  // vertices_ keeps its size, so old contents remain beyond used_.
  used_ = 0;
  batches_.clear();
}

void makeQuad(Vertex* out, const Transform& toWorld, float w, float h, float u0, float v0, float u1, float v1,
              Color4B c) {
  // The corners as Transform::apply gives them, its products by zero left out.
  const Transform& t = toWorld;
  const float aw = t.a * w;
  const float bw = t.b * w;
  const float ch = t.c * h;
  const float dh = t.d * h;
  const Vec2 p0{t.tx, t.ty};
  const Vec2 p1{aw + t.tx, bw + t.ty};
  const Vec2 p2{ch + t.tx, dh + t.ty};
  const Vec2 p3{aw + ch + t.tx, bw + dh + t.ty};
  // Texture rows run from the top: the node's bottom edge takes the rectangle's lower v.
  out[0] = {p0.x, p0.y, u0, v1, c.r, c.g, c.b, c.a};
  out[1] = {p1.x, p1.y, u1, v1, c.r, c.g, c.b, c.a};
  out[2] = {p2.x, p2.y, u0, v0, c.r, c.g, c.b, c.a};
  out[3] = {p3.x, p3.y, u1, v0, c.r, c.g, c.b, c.a};
}

} // namespace engine
