#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextView.h"

class UILabel;

// The note editor's title row: a text view that grows with the title, the grey
// placeholder "标题" while it is empty, and a thin line under it.
class NoteTitleCell : public UITableViewCell, public UITextViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "titleCellId";
  static constexpr const char* kPlaceholder = "标题";
  static constexpr double kFontSize = 17;

  static std::shared_ptr<NoteTitleCell> create();
  NoteTitleCell();

  // Told the title after each change.
  std::function<void(const std::string&)> textViewDidChangedBlock;

  void configureNoteTitleCell(const std::string& title);
  void textFieldBecomeFirstResponder();
  // The row's height for the title in a list `tableWidth` wide.
  static CGFloat heightForRowWithTitle(const std::string& title, CGFloat tableWidth);

  UITextView& textView() const { return *textView_; }
  UILabel& placeholderLabel() const { return *placeholder_; }

  void textViewDidChange(UITextView& text) override;
  void layoutSubviews() override;

 private:
  void setup();

  std::shared_ptr<UITextView> textView_;
  std::shared_ptr<UILabel> placeholder_;
  std::shared_ptr<UIView> line_;
};
