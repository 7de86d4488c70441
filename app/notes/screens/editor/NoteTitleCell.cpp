/*
 * Shows the title in a growing text view, with a placeholder and a rule under it that are kept in
 * step by hand. Filling the cell and typing both refresh the placeholder; typing then reports the
 * title before the row is resized, so the owner's copy is current when heights are asked for
 * again.
 */
#include "app/notes/screens/editor/NoteTitleCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/editor/NoteEditorRows.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

// Setup needs the shared handle for the delegate, so it follows make_shared instead of running in
// the constructor.
std::shared_ptr<NoteTitleCell> NoteTitleCell::create() {
  auto cell = std::make_shared<NoteTitleCell>();
  cell->setup();
  return cell;
}

NoteTitleCell::NoteTitleCell() : UITableViewCell(UITableViewCellStyleDefault, kReuseIdentifier) {}

void NoteTitleCell::setup() {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  textView_ = std::make_shared<UITextView>(CGRectMake(10, 4, 0, 0));
  textView_->setScrollEnabled(false);
  textView_->setFont(getDefaultFontWithSize(kFontSize));
  textView_->setDelegate(std::dynamic_pointer_cast<UITextViewDelegate>(sharedView()));
  placeholder_ = std::make_shared<UILabel>(CGRectMake(5, 4, 160, 25));
  placeholder_->setText(kPlaceholder);
  placeholder_->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  placeholder_->setFont(getDefaultFontWithSize(16));
  // As a child of the text view, the label moves with it and needs no frame of its own in
  // layoutSubviews.
  textView_->addSubview(placeholder_);
  contentView().addSubview(textView_);
  line_ = std::make_shared<UIView>(CGRectZero);
  line_->setBackgroundColor(UIColor::colorWithRGB255(153, 204, 255));
  contentView().addSubview(line_);
}

void NoteTitleCell::configureNoteTitleCell(const std::string& title) {
  textView_->setFont(getDefaultFontWithSize(kFontSize));
  textView_->setText(title);
  // A reused cell still carries the state of its previous title, so this is set both ways, not
  // just hidden.
  placeholder_->setHidden(!title.empty());
}

void NoteTitleCell::textFieldBecomeFirstResponder() { textView_->becomeFirstResponder(); }

// Mirrors layoutSubviews: 10 points off each side and 4 above. Text 30 high gives a row of 34, of
// which the text view gets 30 back.
CGFloat NoteTitleCell::heightForRowWithTitle(const std::string& title, CGFloat tableWidth) {
  return NoteTool::textViewContentSize(title, CGSizeMake(tableWidth - 20, MAXFLOAT), getDefaultFontWithSize(kFontSize))
             .height +
         4;
}

void NoteTitleCell::textViewDidChange(UITextView& text) {
  placeholder_->setHidden(!text.text().empty());
  if (textViewDidChangedBlock) textViewDidChangedBlock(text.text());
  NoteEditorRows::followTextChange(*this, text);
}

void NoteTitleCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect area = bounds();
  textView_->setFrame(CGRectMake(10, 4, area.size.width - 20, area.size.height - 4));
  line_->setFrame(CGRectMake(10, area.size.height - 0.5, area.size.width - 20, 0.5));
}
