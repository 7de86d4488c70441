/*
 * Fits a table row to its text view after the text has changed. followTextChange sets the text
 * view's height first, then scrolls the enclosing table if the caret lies outside its visible
 * part, and lastly has the table measure its rows again. A row that stands in no table just gets
 * its text view resized.
 */
#include "app/notes/screens/editor/NoteEditorRows.h"

#include <algorithm>

#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"

UITableView* NoteEditorRows::enclosingTable(UIView& row) {
  for (UIView* view = row.superview(); view; view = view->superview())
    if (auto* table = dynamic_cast<UITableView*>(view)) return table;
  return nullptr;
}

CGFloat NoteEditorRows::offsetShowingCaret(CGRect frame, CGFloat offsetY, CGRect caret) {
  const CGFloat visibleTop = offsetY;
  const CGFloat visibleBottom = offsetY + frame.size.height;
  const CGFloat caretTop = caret.origin.y;
  const CGFloat caretBottom = caret.origin.y + caret.size.height;
  if (caretTop >= visibleTop && caretBottom <= visibleBottom) return offsetY;
  // With a height of 400 and an offset of 100, 100 to 500 is visible. A caret from 510 to 530
  // gives a delta of 30 and the offset 130; one from 40 to 60 takes the second branch, -60, and
  // gives 40.
  CGFloat delta = caretBottom - visibleBottom;
  if (delta < 0 && caretTop < visibleTop) delta = caretTop - visibleTop;
  return std::max<CGFloat>(0, offsetY + delta);
}

CGRect NoteEditorRows::caretRect(UITextView& text) {
  if (!text.isFirstResponder()) return CGRectZero;
  return text.caretRectForPosition(UITextPosition{text.selectedRange().location});
}

void NoteEditorRows::followTextChange(UIView& row, UITextView& text) {
  CGRect frame = text.frame();
  frame.size.height = text.sizeThatFits(CGSizeMake(frame.size.width, MAXFLOAT)).height;
  text.setFrame(frame);
  UITableView* table = enclosingTable(row);
  if (!table) return;
  const CGRect caret = table->convertRectFromView(caretRect(text), &text);
  const CGPoint offset = table->contentOffset();
  const CGFloat shown = offsetShowingCaret(table->frame(), offset.y, caret);
  if (shown != offset.y) table->setContentOffset(CGPointMake(offset.x, shown), false);
  // An empty update block makes the table ask for its row heights again while the cells stay in
  // place, so the text view keeps the focus.
  table->beginUpdates();
  table->endUpdates();
}
