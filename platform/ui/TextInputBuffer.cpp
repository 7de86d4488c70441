/*
 * Edits committed text, selection and composition, and tells the client of changes. Typing,
 * deleting and committing a composition end in `replace`, which asks the client before it touches
 * the text. The composition is held apart from the committed text and joined to it only for
 * display, at the selection's start, so the selection counts committed units alone.
 */
#include "platform/ui/TextInputBuffer.h"

#include <algorithm>

#include "platform/core/Strings.h"

void TextInputBuffer::setText(const NSAttributedString& text) {
  text_.setAttributedString(text);
  marked_.clear();
  selection_ = NSMakeRange(text_.length(), 0);
}

void TextInputBuffer::setSelectedRange(NSRange range) {
  const size_t n = text_.length();
  // The location is cut first, so the subtraction below cannot wrap: in a text of 5 units {7, 2}
  // becomes {5, 0} and {3, 10} becomes {3, 2}.
  range.location = std::min(range.location, n);
  range.length = std::min(range.length, n - range.location);
  selection_ = range;
}

NSRange TextInputBuffer::markedTextRange() const {
  if (marked_.empty()) return NSMakeRange(NSNotFound, 0);
  return NSMakeRange(selection_.location, Strings::utf16Length(marked_));
}

bool TextInputBuffer::replace(NSRange range, const std::string& text, const NSAttributes& typing) {
  if (!client_->shouldChangeText(range, text)) return false;
  NSMutableAttributedString inserted(NSAttributedString(text, typing));
  text_.replaceCharactersInRange(range, "");
  text_.insertAttributedString(inserted, range.location);
  // Set before the client is told, so that a selection read in `textDidChange` already stands
  // behind the new text.
  selection_ = NSMakeRange(range.location + Strings::utf16Length(text), 0);
  client_->textDidChange();
  return true;
}

bool TextInputBuffer::insert(const std::string& text, const NSAttributes& typing) {
  if (!marked_.empty()) {
    marked_.clear();
    client_->markedTextDidChange();
  }
  if (text.empty()) return false;
  return replace(selection_, text, typing);
}

bool TextInputBuffer::deleteBackward(const NSAttributes& typing) {
  if (!marked_.empty()) {
    size_t units = Strings::utf16Length(marked_);
    marked_ = Strings::substringToIndex(marked_, units - 1);
    client_->markedTextDidChange();
    return true;
  }
  NSRange range = selection_;
  if (range.length == 0) {
    if (range.location == 0) {
      // Nothing to delete, but the client hears of the key as of any change.
      client_->shouldChangeText(range, "");
      return false;
    }
    const std::string& s = text_.string();
    size_t start = Strings::byteOffsetToUtf16Index(s, Strings::utf16IndexToByteOffset(s, range.location - 1));
    // The length follows from the start found, so the range ends at the caret even where the
    // character takes more than one unit.
    range = NSMakeRange(start, range.location - start);
  }
  return replace(range, "", typing);
}

void TextInputBuffer::setMarked(const std::string& text) {
  if (selection_.length > 0 && marked_.empty() && !text.empty()) {
    // Composing over a selection: the selection goes away as the input method starts.
    text_.replaceCharactersInRange(selection_, "");
    selection_.length = 0;
    client_->textDidChange();
  }
  marked_ = text;
  client_->markedTextDidChange();
}

bool TextInputBuffer::unmark(const NSAttributes& typing) {
  if (marked_.empty()) return false;
  std::string committed = std::move(marked_);
  marked_.clear();
  // The composition is gone before `replace` asks the client; a refusal leaves the committed text
  // as it was and does not bring the composition back.
  client_->markedTextDidChange();
  return replace(selection_, committed, typing);
}

void TextInputBuffer::clearMarked() {
  if (marked_.empty()) return;
  marked_.clear();
  client_->markedTextDidChange();
}

NSAttributedString TextInputBuffer::displayedText(const NSAttributes& typing) const {
  if (marked_.empty()) return text_;
  NSMutableAttributedString shown(text_);
  NSAttributes attributes = typing;
  attributes[NSUnderlineStyleAttributeName] = 1.0;
  shown.insertAttributedString(NSAttributedString(marked_, attributes), selection_.location);
  return shown;
}

size_t TextInputBuffer::displayedIndex(size_t index) const {
  index = std::min(index, text_.length());
  // With the caret at 3 and a composition of 2 units, 2 stays 2 and 3 becomes 5.
  if (marked_.empty() || index < selection_.location) return index;
  return index + Strings::utf16Length(marked_);
}
