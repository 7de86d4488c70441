/*
 * Shows the form shared by the composers and keeps its texts readable whether or not the view
 * exists. Until viewDidLoad the texts live in rows_ and bodyText_; from then on the text fields
 * and the body view hold what the user types, and the getters read from them. The setters write to
 * both places. The bar buttons just call the two callbacks given at construction.
 */
#include "platform/kits/compose/internal/ComposeFormController.h"

#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

ComposeFormController::ComposeFormController(std::string title, std::vector<Row> rows, std::function<void()> cancel,
                                             std::function<void()> send)
    : rows_(std::move(rows)), cancel_(std::move(cancel)), send_(std::move(send)) {
  setTitle(title);
  navigationItem().setTitle(title);
  navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
      kCancelTitle, UIBarButtonItemStylePlain, [this](UIBarButtonItem&) {
        if (cancel_) cancel_();
      }));
  navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
      kSendTitle, UIBarButtonItemStyleDone, [this](UIBarButtonItem&) {
        if (send_) send_();
      }));
}

void ComposeFormController::viewDidLoad() {
  UIView* root = view();
  root->setBackgroundColor(UIColor::whiteColor());
  const CGFloat width = root->bounds().size.width;
  CGFloat y = 64;
  const UIFontPtr font = UIFont::systemFontOfSize(15);
  for (size_t i = 0; i < rows_.size(); ++i) {
    auto caption = std::make_shared<UILabel>(CGRectMake(10, y, 70, kRowHeight));
    caption->setText(rows_[i].caption);
    caption->setFont(font);
    caption->setTextColor(UIColor::colorWithRGB255(142, 142, 147));
    root->addSubview(caption);
    auto field = std::make_shared<UITextField>(CGRectMake(80, y, width - 90, kRowHeight));
    field->setFont(font);
    field->setText(rows_[i].text);
    field->setAutocorrectionType(UITextAutocorrectionTypeNo);
    field->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
    root->addSubview(field);
    // Kept in row order, so an index into rows_ also finds its field.
    fields_.push_back(field);
    auto line = std::make_shared<UIView>(CGRectMake(10, y + kRowHeight - 0.5, width - 10, 0.5));
    line->setBackgroundColor(UIColor::colorWithRGB255(200, 199, 204));
    root->addSubview(line);
    y += kRowHeight;
  }
  // The body takes the height that is left. With one row y is 64 + 44 = 108, so it starts at 113
  // and ends 5 above the bottom.
  body_ = std::make_shared<UITextView>(CGRectMake(5, y + 5, width - 10, root->bounds().size.height - y - 10));
  body_->setFont(font);
  // Applies what setBodyText stored before the view was loaded.
  body_->setText(bodyText_);
  body_->setEditable(bodyEditable_);
  body_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root->addSubview(body_);
}

std::string ComposeFormController::rowText(size_t row) const {
  // Once the field exists it wins, since rows_ does not follow the user's typing. A row out of
  // range reads as empty.
  if (row < fields_.size()) return fields_[row]->text();
  return row < rows_.size() ? rows_[row].text : std::string();
}

void ComposeFormController::setRowText(size_t row, const std::string& text) {
  if (row < rows_.size()) rows_[row].text = text;
  if (row < fields_.size()) fields_[row]->setText(text);
}

std::string ComposeFormController::bodyText() const { return body_ ? body_->text() : bodyText_; }

void ComposeFormController::setBodyText(const std::string& text, bool editable) {
  bodyText_ = text;
  bodyEditable_ = editable;
  if (body_) {
    body_->setText(text);
    body_->setEditable(editable);
  }
}

void ComposeFormController::setSending(bool sending) {
  // Both buttons are off while a mail or message is being handed over, so it cannot be cancelled
  // halfway.
  if (auto item = navigationItem().rightBarButtonItem()) item->setEnabled(!sending);
  if (auto item = navigationItem().leftBarButtonItem()) item->setEnabled(!sending);
}

// Null before the view is loaded as well as for a row out of range.
UITextField* ComposeFormController::field(size_t row) const {
  return row < fields_.size() ? fields_[row].get() : nullptr;
}
