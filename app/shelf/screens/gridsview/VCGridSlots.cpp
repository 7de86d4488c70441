/*
 * Turns a shown index into a slot position and a drag offset into a new index, by plain arithmetic
 * on width and column count. The constructor raises the column count to at least 1, which keeps
 * the divisions valid.
 */
#include "app/shelf/screens/gridsview/VCGridSlots.h"

#include <algorithm>

#include "app/foundation/Device.h"
#include "platform/core/DeviceProfile.h"

bool VCGridSlots::isPad() { return DeviceProfile::current().isPad(); }

// The number taken off is twice leftMargin. A width of 320 without the iPhone 6 case gives (320 -
// 18) / 3, about 100.67.
CGFloat VCGridSlots::phoneCellWidth() const { return (width_ - (Device::isIphone6() ? 40 : 18)) / 3; }

CGFloat VCGridSlots::leftMargin() const {
  if (isPad()) return 15;
  return Device::isIphone6() ? 20 : 9;
}

CGSize VCGridSlots::halfSize() const {
  return isPad() ? CGSizeMake(73, 89.5) : CGSizeMake(phoneCellWidth() / 2, 92.5);
}

CGFloat VCGridSlots::rowPitch() const {
  return isPad() ? kPadRowPitch : kPhoneRowPitch;
}

// Index 4 in 3 columns is row 1, column 1; on a phone its y is 185.
CGPoint VCGridSlots::getOriginPointWithIndex(int64_t index) const {
  const CGFloat pitch = isPad() ? kPadPitch : phoneCellWidth();
  return CGPointMake(leftMargin() + static_cast<CGFloat>(index % columns_) * pitch,
                     static_cast<CGFloat>(index / columns_) * rowPitch());
}

CGPoint VCGridSlots::getCenterPointWithIndex(int64_t index) const {
  const CGPoint origin = getOriginPointWithIndex(index);
  const CGSize half = halfSize();
  return CGPointMake(origin.x + half.width, origin.y + half.height);
}

std::optional<int64_t> VCGridSlots::moveTargetFor(int64_t index, int64_t count, CGFloat ox, CGFloat oy) const {
  const int64_t columns = columns_;
  const int64_t last = count - 1;
  const CGSize half = halfSize();
  const bool level = -half.height < oy && oy < half.height;
  int64_t target = index;
  // Sideways moves need a level drag and never cross a row's end.
  if (index % columns != 0 && ox < -half.width && level) target = index - 1;
  else if (index % columns != columns - 1 && index != last && ox > half.width && level) target = index + 1;
  else if (oy < -half.height) target = index - columns;
  else if (oy > half.height) target = std::min(index + columns, last);
  // With 7 cells in 3 columns, index 4 dragged down gives min(7, 6) = 6, the last cell, so it
  // stays.
  if (target < 0 || target >= last || target == index) return std::nullopt;
  return target;
}
