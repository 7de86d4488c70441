/*
 * Answers where carets and selected text lie by asking a label's layout for offsets, adding the
 * text's origin and converting the result to a view's coordinates. The layout is taken once at
 * construction, while label and view are kept by reference and must outlive the object.
 */
#include "platform/ui/internal/TextCaretGeometry.h"

#include <algorithm>

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

namespace ui_internal {

TextCaretGeometry::TextCaretGeometry(const UILabel& label, const UIView& view)
    : label_(label), view_(view), layout_(label.layoutForBounds(label.bounds(), label.numberOfLines())) {
  origin_ = UILabel::textOriginInRect(label.bounds(), *layout_);
  // An empty text measures as nothing; its caret line is centred as a line would be.
  if (layout_->size().height == 0 && !layout_->lines().empty()) origin_.y -= layout_->lines().front().rect.size.height / 2;
}

size_t TextCaretGeometry::lineFor(size_t index) const {
  const auto& lines = layout_->lines();
  size_t found = 0;
  for (size_t i = 0; i < lines.size() && lines[i].range.location <= index; ++i) found = i;
  return found;
}

CGRect TextCaretGeometry::lineSlice(size_t line, CGFloat x0, CGFloat x1) const {
  const auto& lines = layout_->lines();
  CGRect box = line < lines.size() ? lines[line].rect : CGRectZero;
  // Without any line the font's line height stands in, so a caret keeps a height.
  if (lines.empty()) {
    const UIFontPtr& font = label_.font();
    box.size.height = font ? font->lineHeight() : 0;
  }
  CGRect r = CGRectMake(origin_.x + x0, origin_.y + box.origin.y, std::max<CGFloat>(0, x1 - x0), box.size.height);
  return label_.convertRectToView(r, &view_);
}

CGRect TextCaretGeometry::caretRect(size_t index) const {
  const size_t line = lineFor(index);
  const CGFloat x = layout_->caretOffset(line, index);
  return lineSlice(line, x, x + kCaretWidth);
}

CGRect TextCaretGeometry::firstRect(size_t start, size_t end) const {
  if (end < start) std::swap(start, end);
  const size_t line = lineFor(start);
  const auto& lines = layout_->lines();
  const CGFloat x0 = layout_->caretOffset(line, start);
  // For a line covering 0 to 10, an end of 10 is measured as a caret, while an end of 15 stops at
  // the line's right edge.
  CGFloat x1 = line < lines.size() ? lines[line].origin.x + lines[line].width : x0;
  if (line >= lines.size() || end <= NSMaxRange(lines[line].range)) x1 = layout_->caretOffset(line, end);
  return lineSlice(line, x0, x1);
}

}  // namespace ui_internal
