#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextView.h"

// A text block of the note editor: a text view that grows with its text. Form
// feeds become line feeds; delete at the very start (nothing selected) tells the
// editor, which may offer to delete the picture before the block.
class NoteTextCell : public UITableViewCell, public UITextViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "textCellId";
  static constexpr double kFontSize = 16;

  static std::shared_ptr<NoteTextCell> create();
  NoteTextCell();

  std::function<void(UITextView&)> textViewBeginEditBlock;
  std::function<void(const std::string&)> textViewDidChangedBlock;
  std::function<void()> textViewDeletePreImageBlock;

  void configureNoteTextCell(const std::string& text);
  // The caret after the last character, or before the first; editing starts.
  void configureCursor();
  void configureDefaultCursor();
  // The caret, then the shared edit menu at it.
  void longPress();
  void showMenuController();
  static CGFloat heightForRowWithText(const std::string& text, CGFloat tableWidth);

  UITextView& contentText() const { return *contentText_; }

  void textViewDidBeginEditing(UITextView& text) override;
  bool shouldChangeTextInRange(UITextView& text, NSRange range, const std::string& replacement) override;
  void textViewDidChange(UITextView& text) override;
  void layoutSubviews() override;

 private:
  void setup();

  std::shared_ptr<UITextView> contentText_;
};
