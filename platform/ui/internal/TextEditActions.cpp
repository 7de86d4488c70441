/*
 * Decides whether a named edit action can run on a text buffer and runs it, using the general
 * pasteboard for copied text. Performing an action starts with the same check that answers whether
 * it is possible, so the later steps can rely on a selection or a text being there.
 */
#include "platform/ui/internal/TextEditActions.h"

#include "platform/ui/TextInputBuffer.h"
#include "platform/ui/UIPasteboard.h"

namespace ui_internal {

namespace {
constexpr const char* kCopy = "copy:";
constexpr const char* kCut = "cut:";
constexpr const char* kPaste = "paste:";
constexpr const char* kSelectAll = "selectAll:";
}  // namespace

bool isTextEditAction(const std::string& action) {
  return action == kCopy || action == kCut || action == kPaste || action == kSelectAll;
}

bool canPerformTextEditAction(const TextInputBuffer& buffer, const std::string& action, bool secure) {
  const NSRange selection = buffer.selectedRange();
  if (action == kCopy || action == kCut) return !secure && selection.length > 0;
  if (action == kPaste) {
    const auto text = UIPasteboard::generalPasteboard().string();
    return text && !text->empty();
  }
  // An empty text has nothing to select: 0 < 0 is false.
  if (action == kSelectAll) return selection.length < buffer.text().length();
  return false;
}

bool performTextEditAction(TextInputBuffer& buffer, const std::string& action, bool secure, const NSAttributes& typing) {
  if (!canPerformTextEditAction(buffer, action, secure)) return false;
  if (action == kSelectAll) {
    buffer.setSelectedRange(NSMakeRange(0, buffer.text().length()));
    return true;
  }
  if (action == kPaste) return buffer.insert(UIPasteboard::generalPasteboard().string().value_or(""), typing);
  // Copy and cut both come here; cut deletes afterwards, because the selected text has to be read
  // while the buffer still holds it.
  UIPasteboard::generalPasteboard().setString(buffer.text().substring(buffer.selectedRange()));
  return action == kCopy || buffer.deleteBackward(typing);
}

}  // namespace ui_internal
