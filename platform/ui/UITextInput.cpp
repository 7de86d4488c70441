#include "platform/ui/UITextInput.h"

#include <algorithm>

UITextRange UITextInput::selectedTextRange() const {
  const NSRange r = selectedRange();
  return {{r.location}, {NSMaxRange(r)}};
}

void UITextInput::setSelectedTextRange(const UITextRange& range) {
  setSelectedRange(NSMakeRange(range.start.offset, range.end.offset - range.start.offset));
}

std::optional<UITextPosition> UITextInput::positionFromPosition(UITextPosition position, long offset) const {
  const long moved = static_cast<long>(position.offset) + offset;
  if (moved < 0 || moved > static_cast<long>(documentLength())) return std::nullopt;
  return UITextPosition{static_cast<size_t>(moved)};
}

long UITextInput::offsetFromPosition(UITextPosition from, UITextPosition to) const {
  return static_cast<long>(to.offset) - static_cast<long>(from.offset);
}

std::optional<UITextRange> UITextInput::textRangeFromPosition(UITextPosition from, UITextPosition to) const {
  if (std::max(from, to).offset > documentLength()) return std::nullopt;
  return UITextRange{std::min(from, to), std::max(from, to)};
}
