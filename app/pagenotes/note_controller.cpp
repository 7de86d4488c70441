/*
 * Holds the note layer's book, page, tool and delegate until the view is first needed, then makes
 * the layer with them and passes later calls on to it.
 */
#include "app/pagenotes/note_controller.h"

void note_controller::loadView() {
  noteView_ = std::make_shared<note_view>(CGRectZero, delegate_, book_, page_, tool_, 0);
  setView(noteView_);
}

note_view* note_controller::m_note_view() {
  loadViewIfNeeded();
  return noteView_.get();
}

void note_controller::add_note_paper(const std::shared_ptr<note_notepaper>& note) {
  m_note_view()->add_note_paper(note);
}

void note_controller::modify_note_paper(int32_t id, const std::shared_ptr<note_notepaper>& note, int32_t action) {
  m_note_view()->modify_note_paper(id, note, action);
}

void note_controller::reLayoutNoteView() {
  // m_note_view() loads the view when needed, so noteView_ is set for the next two lines.
  m_note_view()->setNotePage(page_);
  noteView_->setNeedsLayout();
  noteView_->layoutIfNeeded();
}

bool note_controller::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation) const {
  // Reads the field and not m_note_view(), so that a rotation query does not create the layer.
  if (noteView_) noteView_->rotate_note_view();
  return true;
}
