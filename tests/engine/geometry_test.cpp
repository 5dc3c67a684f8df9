// Rectangles include their edges (a finger on a piece's border holds it, a piece touching a target's
// border is on it), and transforms compose and undo as the scene graph uses them.
#include <gtest/gtest.h>

#include "engine/geometry.h"

using engine::Rect;
using engine::Transform;
using engine::Vec2;

// The points are the four corners, the middle, and one point just outside each side.
TEST(Rects, HoldThePointsOfTheirEdges) {
  const Rect r(10, 20, 100, 50); // x 10..110, y 20..70
  struct Case {
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {
      {{10, 20}, true},     {{110, 70}, true},      {{10, 70}, true},      {{110, 20}, true},     {{60, 45}, true},
      {{9.99f, 45}, false}, {{110.01f, 45}, false}, {{60, 19.99f}, false}, {{60, 70.01f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  }
  EXPECT_TRUE(Rect(5, 5, 0, 0).containsPoint({5, 5})) << "an empty box still holds its corner";
}

// A box from x = -5 with width 5 ends at 0, right on the edge, and meets r. From -5.5 it ends at
// -0.5 and does not.
TEST(Rects, MeetWhenTheyShareOnlyAnEdgeOrACorner) {
  const Rect r(0, 0, 10, 10);
  struct Case {
    Rect other;
    bool meet;
  };
  const Case cases[] = {
      {{10, 0, 5, 5}, true},     {{-5, 0, 5, 5}, true},     {{0, 10, 5, 5}, true},     {{0, -5, 5, 5}, true},
      {{10, 10, 5, 5}, true},    {{2, 2, 1, 1}, true},      {{-5, -5, 20, 20}, true},  {{10.5f, 0, 5, 5}, false},
      {{0, 10.5f, 5, 5}, false}, {{-5.5f, 0, 5, 5}, false}, {{0, -5.5f, 5, 5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.intersectsRect(c.other), c.meet) << c.other.minX() << "," << c.other.minY();
    EXPECT_EQ(c.other.intersectsRect(r), c.meet) << "either way round";
  }
}

TEST(Transforms, ComposeInnerFirstAndUndo) {
  // Six numbers a, b, c, d, e, f in this order take (x, y) to (a x + c y + e, b x + d y + f).
  const Transform scale{2, 0, 0, 3, 0, 0};
  const Transform move{1, 0, 0, 1, 10, 20};
  const Transform quarterTurn{0, 1, -1, 0, 0, 0}; // (x, y) -> (-y, x)
  // The right-hand transform works first: (1, 1) is scaled to (2, 3), then moved to (12, 23). The
  // other way round it is moved to (11, 21), then scaled to (22, 63).
  EXPECT_EQ((move * scale).apply({1, 1}), Vec2(12, 23)) << "scaled, then moved";
  EXPECT_EQ((scale * move).apply({1, 1}), Vec2(22, 63)) << "moved, then scaled";
  EXPECT_EQ(quarterTurn.apply({1, 0}), Vec2(0, 1));
  EXPECT_EQ((quarterTurn * move).apply({1, 0}), Vec2(-20, 11)) << "moved, then turned";
  const Transform all = move * quarterTurn * scale;
  const Vec2 p = all.apply({3, -4});
  const Vec2 back = all.inverse().apply(p);
  EXPECT_NEAR(back.x, 3, 1e-5);
  EXPECT_NEAR(back.y, -4, 1e-5);
  const Transform flat{0, 0, 0, 0, 5, 5};
  EXPECT_EQ(flat.inverse().apply({1, 2}), Vec2(1, 2)) << "nothing to undo: the identity";
  // The turn takes x 0..4, y 0..2 to x -2..0, y 0..4, and the move takes that to x 8..10, y
  // 20..24.
  EXPECT_EQ((move * quarterTurn).applyToRect(Rect(0, 0, 4, 2)), Rect(8, 20, 2, 4))
      << "the box round the turned corners";
}
