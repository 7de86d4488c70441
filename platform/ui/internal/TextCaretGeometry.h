#pragma once

// Private to platform/ui: caret and selection rectangles of the text that a label
// draws, taken from the very layout the label draws with.

#include <memory>

#include "platform/core/CGGeometry.h"
#include "platform/ui/TextLayout.h"

class UILabel;
class UIView;

namespace ui_internal {

class TextCaretGeometry {
 public:
  static constexpr CGFloat kCaretWidth = 2;

  // Rectangles come out in the coordinates of `view` (an ancestor of the label).
  TextCaretGeometry(const UILabel& label, const UIView& view);

  // The caret before the character at `index` (UTF-16 of the label's text): on the
  // last line that starts at or before it, as high as that line.
  CGRect caretRect(size_t index) const;
  // The part of [start, end) on the line of `start`: from the caret at `start` to the
  // caret at `end`, or to the line's end when the range goes on below.
  CGRect firstRect(size_t start, size_t end) const;

 private:
  size_t lineFor(size_t index) const;
  CGRect lineSlice(size_t line, CGFloat x0, CGFloat x1) const;

  const UILabel& label_;
  const UIView& view_;
  std::shared_ptr<const TextLayout> layout_;
  CGPoint origin_;
};

}  // namespace ui_internal
