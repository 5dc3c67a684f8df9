/*
 * Finds a window pixel that the host's own pixel-to-design conversion maps exactly onto a wanted
 * design point. snapTouch may move the point to a nearby grid value to get there, while
 * scriptTouch holds to the felt point of a script and falls back to snapTouch when no pixel gives
 * it. Both search x and y separately, which relies on the conversion treating each axis
 * independently of the other.
 */
#include "hosts/common/touch_grid.h"

#include <algorithm>
#include <cmath>

#include "hosts/common/script.h"

namespace hosts {

namespace {

// Grid values nearest to `value` first, within [0, limit].
template <typename Try> bool nearestGridFirst(float value, float limit, const Try& attempt) {
  // Steps outward from the nearest grid index: from 10 it tries 10, 11, 9, 12, 8, up to two design
  // units each way.
  const double base = std::round(static_cast<double>(value) * kTouchGrid);
  const int reach = static_cast<int>(kTouchGrid) * 2;
  for (int k = 0; k <= reach; ++k) {
    for (const int sign : {1, -1}) {
      if (k == 0 && sign < 0) {
        continue;
      }
      const double g = (base + sign * k) / kTouchGrid;
      if (g < 0 || g > static_cast<double>(limit)) {
        // Goes on rather than stopping, because near an edge the values on the other side may
        // still be in range.
        continue;
      }
      if (attempt(static_cast<float>(g))) {
        return true;
      }
    }
  }
  return false;
}

// Floats next to the ideal pixel, nearest first.
template <typename Check> bool nearbyPixels(double ideal, const Check& check) {
  // The conversion works in floats and may round the ideal pixel to a neighbouring result, so up
  // to three floats on either side are tried as well.
  float up = static_cast<float>(ideal);
  float down = up;
  for (int step = 0; step < 4; ++step) {
    if (check(up) || check(down)) {
      return true;
    }
    up = std::nextafter(up, HUGE_VALF);
    down = std::nextafter(down, -HUGE_VALF);
  }
  return false;
}

} // namespace

SnappedTouch snapTouch(engine::Vec2 design, engine::Size frame, engine::Size designSize,
                       const PixelToDesign& toDesign) {
  const engine::Vec2 felt = hosts::script::onScreen(design, designSize);
  const float x = felt.x;
  const float y = felt.y;
  SnappedTouch out;
  bool foundX = false;
  bool foundY = false;
  // Keeps the divisions below from meeting a zero size; without a usable frame both axes take the
  // fallback.
  if (frame.width > 0 && frame.height > 0 && designSize.width > 0 && designSize.height > 0) {
    foundX = nearestGridFirst(x, designSize.width, [&](float gx) {
      const double ideal = static_cast<double>(gx) * frame.width / designSize.width;
      return nearbyPixels(ideal, [&](float px) {
        // Exact equality is intended: the pair is kept only if this pixel reproduces the grid
        // value bit for bit.
        if (toDesign({px, 0}).x != gx) {
          return false;
        }
        out.design.x = gx;
        out.pixel.x = px;
        return true;
      });
    });
    foundY = nearestGridFirst(y, designSize.height, [&](float gy) {
      // Pixels count y from the top: in a frame 384 high showing 768 units, y 300 gives 384 - 150
      // = 234.
      const double ideal =
          static_cast<double>(frame.height) - static_cast<double>(gy) * frame.height / designSize.height;
      return nearbyPixels(ideal, [&](float py) {
        if (toDesign({0, py}).y != gy) {
          return false;
        }
        out.design.y = gy;
        out.pixel.y = py;
        return true;
      });
    });
  }
  // An axis without a match gets the rounded grid value and its proportional pixel, and `exact`
  // turns false even if the other axis matched.
  if (!foundX) {
    out.design.x = std::round(x * kTouchGrid) / kTouchGrid;
    out.pixel.x = out.design.x * frame.width / std::max(designSize.width, 1.0f);
  }
  if (!foundY) {
    out.design.y = std::round(y * kTouchGrid) / kTouchGrid;
    out.pixel.y = frame.height - out.design.y * frame.height / std::max(designSize.height, 1.0f);
  }
  out.exact = foundX && foundY;
  return out;
}

SnappedTouch scriptTouch(engine::Vec2 design, engine::Size frame, engine::Size designSize,
                         const PixelToDesign& toDesign) {
  const auto onTheGrid = [&] {
    SnappedTouch grid = snapTouch(design, frame, designSize, toDesign);
    // A grid match is still not the script's own point, so it is not reported as exact here.
    grid.exact = false;
    return grid;
  };
  if (frame.width <= 0 || frame.height <= 0 || designSize.width <= 0 || designSize.height <= 0) {
    return onTheGrid();
  }
  const engine::Vec2 felt = hosts::script::feltPoint(design, designSize);
  SnappedTouch out;
  out.design = design;
  const bool foundX = nearbyPixels(static_cast<double>(felt.x) * frame.width / designSize.width, [&](float px) {
    // Stored before the comparison, so a failed search leaves the last pixel tried; that is
    // harmless only because the failure path returns a fresh result from onTheGrid.
    out.pixel.x = px;
    return toDesign({px, 0}).x == felt.x;
  });
  const bool foundY =
      nearbyPixels(static_cast<double>(frame.height) - static_cast<double>(felt.y) * frame.height / designSize.height,
                   [&](float py) {
                     out.pixel.y = py;
                     return toDesign({0, py}).y == felt.y;
                   });
  if (!foundX || !foundY) {
    return onTheGrid();
  }
  out.exact = true;
  return out;
}

} // namespace hosts
