/*
 * Shows a sticky note's text for reading or editing, and on saving or deleting hands the result to
 * the delegate and removes itself from its superview.
 */
#include "app/pagenotes/note_paper_content_view.h"

#include "app/pagenotes/base_note_object.h"
#include "platform/ui/UITextView.h"

note_paper_content_view::note_paper_content_view(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(241, 240, 235));
  textView_ = std::make_shared<UITextView>();
  // Leaves 10 points at the left, top and right and 20 at the bottom: a height of 200 gives a text
  // view of 170.
  textView_->setFrame(CGRectMake(10, 10, frame.size.width - 20, frame.size.height - 30));
  textView_->setBackgroundColor(UIColor::clearColor());
  addSubview(textView_);
}

void note_paper_content_view::set_text(const std::string& text) { textView_->setText(text); }

std::string note_paper_content_view::text() const { return textView_->text(); }

void note_paper_content_view::edit_mode_swich(bool editing) {
  editing_ = editing;
  textView_->setEditable(editing);
}

void note_paper_content_view::save_changes() {
  auto note = std::make_shared<note_notepaper>();
  note->m_note_shape_id = base_note_object::kNotePaper;
  note->m_text = text();
  note->m_shape_size = CGSizeMake(30, 30);
  // An edited note keeps its place; one without an earlier record starts at (50, 60), the origin
  // of the icon's default frame.
  note->m_start_point = note_ ? note_->m_start_point : CGPointMake(50, 60);
  if (auto delegate = delegate_.lock()) {
    // Id 0 means a note that does not exist yet; a change is sent with action 1, a deletion with
    // 2. Without a delegate the text is dropped and the view still closes.
    if (id_ != 0) delegate->modify_exists_note(id_, note, 1);
    else delegate->new_notepaper(note);
  }
  removeFromSuperview();
}

void note_paper_content_view::delete_note() {
  if (auto delegate = delegate_.lock()) delegate->modify_exists_note(id_, note_, 2);
  removeFromSuperview();
}
