// Points, sizes, rectangles, affine transforms and colours of the design space.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A point or an offset, in floats.
struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2() = default;
  // Not explicit, so a braced pair converts to a point; the operators below and Rect::center()
  // return their results that way.
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares exactly, without tolerance: two results that differ by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// An axis-aligned rectangle by its lower-left corner and size. Tests include the edges.
struct Rect {
  // The size is expected not to be negative: with a negative width maxX() falls below minX() and
  // containsPoint() matches nothing.
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  [[nodiscard]] constexpr float minX() const { return origin.x; }
  [[nodiscard]] constexpr float minY() const { return origin.y; }
  [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
  [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
  [[nodiscard]] constexpr float midX() const { return origin.x + size.width / 2; }
  [[nodiscard]] constexpr float midY() const { return origin.y + size.height / 2; }
  [[nodiscard]] constexpr Vec2 center() const { return {midX(), midY()}; }
  [[nodiscard]] constexpr bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  [[nodiscard]] constexpr bool intersectsRect(const Rect& o) const {
    // Two rectangles miss each other only if one ends before the other begins on some axis. Spans
    // 0 to 10 and 10 to 20 share an edge, so they count as meeting.
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  // The defaults are the identity, which leaves points where they are.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  [[nodiscard]] constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This transform applied after `inner`.
  [[nodiscard]] constexpr Transform operator*(const Transform& inner) const {
    // Order matters. A scale by 2 applied after a shift of 3 along x gives tx = 2 * 3 = 6, so x =
    // 1 lands on 8; the shift applied after the scale would give 5.
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  [[nodiscard]] Transform inverse() const {
    const float det = a * d - b * c;
    // A zero determinant, as from a scale of 0, means the plane is flattened and cannot be undone.
    // The identity is returned then, and nothing in the result tells the caller so.
    if (det == 0) {
      return {};
    }
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is carried through the inverted matrix and negated. For a scale of 2 with tx
    // = 6, ia is 0.5 and the new tx is -3, so 8 goes back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Gives the upright box around the transformed corners, not the turned shape itself. A 10 by 10
  // square turned by 45 degrees yields a box about 14.14 wide, so applying the inverse afterwards
  // does not restore the original.
  [[nodiscard]] Rect applyToRect(const Rect& r) const {
    const Vec2 p1 = apply({r.minX(), r.minY()});
    const Vec2 p2 = apply({r.maxX(), r.minY()});
    const Vec2 p3 = apply({r.minX(), r.maxY()});
    const Vec2 p4 = apply({r.maxX(), r.maxY()});
    // All four corners are compared because a rotation or a mirroring can make a different one the
    // leftmost or lowest; the resulting size is therefore never negative for finite input.
    const float x0 = std::min({p1.x, p2.x, p3.x, p4.x});
    const float x1 = std::max({p1.x, p2.x, p3.x, p4.x});
    const float y0 = std::min({p1.y, p2.y, p3.y, p4.y});
    const float y1 = std::max({p1.y, p2.y, p3.y, p4.y});
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

struct Color3B {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

// Alpha defaults to 255, so a colour given only its first three components is opaque.
struct Color4B {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

// Components from 0 to 1 (particle colours); values outside saturate when drawn.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color4F&) const = default;
};

inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};

} // namespace engine
