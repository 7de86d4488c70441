/*
 * Wraps one text view that does not scroll in a table row and passes its editing events to whoever
 * set the three callbacks. A change runs through textViewDidChange, which cleans the text, reports
 * it and only then lets the row follow the new size. The height calculation and the layout must
 * agree on the side margins, or text wraps differently from the height reserved for it.
 */
#include "app/notes/screens/editor/NoteTextCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/editor/NoteEditorRows.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIMenuController.h"

// The delegate is taken from the cell's shared handle, which does not exist during construction,
// so setup runs once make_shared has returned.
std::shared_ptr<NoteTextCell> NoteTextCell::create() {
  auto cell = std::make_shared<NoteTextCell>();
  cell->setup();
  return cell;
}

NoteTextCell::NoteTextCell() : UITableViewCell(UITableViewCellStyleDefault, kReuseIdentifier) {}

void NoteTextCell::setup() {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  contentText_ = std::make_shared<UITextView>(CGRectMake(9, 0, 0, 0));
  contentText_->setScrollEnabled(false);
  contentText_->setFont(getDefaultFontWithSize(kFontSize));
  contentText_->setDelegate(std::dynamic_pointer_cast<UITextViewDelegate>(sharedView()));
  contentView().addSubview(contentText_);
}

void NoteTextCell::configureNoteTextCell(const std::string& text) {
  contentText_->setFont(getDefaultFontWithSize(kFontSize));
  contentText_->setText(text);
}

void NoteTextCell::configureCursor() {
  contentText_->becomeFirstResponder();
  // Ranges count UTF-16 units while the text is a std::string, so its byte size would put the
  // caret too far after non-ASCII characters.
  contentText_->setSelectedRange(NSMakeRange(Strings::utf16Length(contentText_->text()), 0));
}

void NoteTextCell::configureDefaultCursor() {
  contentText_->becomeFirstResponder();
  contentText_->setSelectedRange(NSMakeRange(0, 0));
}

void NoteTextCell::longPress() {
  configureCursor();
  showMenuController();
}

void NoteTextCell::showMenuController() {
  UIMenuController& menu = UIMenuController::sharedMenuController();
  // The text view's own edit actions, each shown while it can be done.
  menu.setMenuItems({{"剪切", "cut:"}, {"拷贝", "copy:"}, {"粘贴", "paste:"}, {"全选", "selectAll:"}});
  menu.setTargetRect(NoteEditorRows::caretRect(*contentText_), contentText_.get());
  menu.setMenuVisible(true, true);
}

// The 18 is the 9 points layoutSubviews leaves on each side: a table 320 wide measures text at
// 302.
CGFloat NoteTextCell::heightForRowWithText(const std::string& text, CGFloat tableWidth) {
  return NoteTool::textViewContentSize(text, CGSizeMake(tableWidth - 18, MAXFLOAT), getDefaultFontWithSize(kFontSize))
      .height;
}

void NoteTextCell::textViewDidBeginEditing(UITextView& text) {
  if (textViewBeginEditBlock) textViewBeginEditBlock(text);
}

bool NoteTextCell::shouldChangeTextInRange(UITextView&, NSRange range, const std::string& replacement) {
  // A backspace that removes a character has length 1 or more, so an empty range at 0 means there
  // was nothing left to delete.
  if (range.location == 0 && range.length == 0 && replacement.empty() && textViewDeletePreImageBlock)
    textViewDeletePreImageBlock();
  return true;
}

void NoteTextCell::textViewDidChange(UITextView& text) {
  if (text.text().find('\f') != std::string::npos) {
    // One character replaces one character, so the selection saved before setText still marks the
    // same place afterwards.
    const NSRange selection = text.selectedRange();
    text.setText(Strings::replaceAll(text.text(), "\f", "\n"));
    text.setSelectedRange(selection);
  }
  if (textViewDidChangedBlock) textViewDidChangedBlock(text.text());
  NoteEditorRows::followTextChange(*this, text);
}

void NoteTextCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect area = bounds();
  contentText_->setFrame(CGRectMake(9, 0, area.size.width - 18, area.size.height));
}
