#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/CGGeometry.h"

// Where the grid's cells sit: slots left to right in rows of `columns`, on a phone
// three to a page's width, on a pad at a fixed pitch; and the rules by which a
// dragged cell, let go off its slot, takes a neighbouring one. No view: the grid
// makes one for its width and column count whenever it asks.
class VCGridSlots {
 public:
  static constexpr CGFloat kPhoneRowPitch = 185;
  static constexpr CGFloat kPadPitch = 146;
  static constexpr CGFloat kPadRowPitch = 179;

  static bool isPad();
  VCGridSlots(CGFloat width, int64_t columns) : width_(width), columns_(columns < 1 ? 1 : columns) {}

  CGFloat phoneCellWidth() const;
  CGFloat leftMargin() const;
  // Half a cell: a slot's centre lies this far from its origin.
  CGSize halfSize() const;
  CGFloat rowPitch() const;

  // The slot centre and origin of a shown index.
  CGPoint getCenterPointWithIndex(int64_t index) const;
  CGPoint getOriginPointWithIndex(int64_t index) const;
  // Where the dragged cell at `index` of `count` shown cells, whose frame origin lies
  // (ox, oy) off its slot, goes; nothing when it stays. The last shown cell (the
  // add tile) is never passed.
  std::optional<int64_t> moveTargetFor(int64_t index, int64_t count, CGFloat ox, CGFloat oy) const;

 private:
  CGFloat width_;
  int64_t columns_;
};
