#pragma once

#include <algorithm>

// A rectangle of floats, left, top, right, bottom; a new one is all zero. The area
// scalers weigh a source pixel by the surface its cell shares with a destination
// pixel's footprint.
class FV_Rect2 {
 public:
  float left = 0, top = 0, right = 0, bottom = 0;

  FV_Rect2() = default;
  FV_Rect2(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  float Surface() const { return Width() * Height(); }
  // The overlap, or the all-zero rectangle when there is none; touching edges give an
  // empty rectangle that is kept.
  FV_Rect2 CrossSection(const FV_Rect2& other) const {
    const float l = std::max(left, other.left), t = std::max(top, other.top);
    const float r = std::min(right, other.right), b = std::min(bottom, other.bottom);
    if (l > r || t > b) return {};
    return {l, t, r, b};
  }
};
