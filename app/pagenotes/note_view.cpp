#include "app/pagenotes/note_view.h"

#include "app/pagenotes/base_note_object.h"
#include "app/pagenotes/note_page.h"

note_view::note_view(CGRect frame, std::weak_ptr<note_delegate> delegate, std::shared_ptr<book_info> book,
                     std::shared_ptr<note_page> page, std::shared_ptr<note_types> tool, int64_t pageNumber)
    : UIView(frame),
      delegate_(std::move(delegate)),
      book_(std::move(book)),
      page_(std::move(page)),
      tool_(std::move(tool)),
      pageNumber_(pageNumber) {
  setBackgroundColor(UIColor::clearColor());
  setOpaque(false);
}

void note_view::clearAllNote() {
  ++clears_;
  if (page_) page_->m_notes_array.clear();
}

void note_view::add_note_paper(const std::shared_ptr<note_notepaper>& note) {
  if (!note) return;
  if (!page_) page_ = std::make_shared<note_page>();
  page_->m_notes_array.push_back(note);
}

void note_view::modify_note_paper(int32_t id, const std::shared_ptr<note_notepaper>& note, int32_t action) {
  if (!page_) return;
  // The id counts the page's sticky notes from 1.
  int32_t seen = 0;
  auto& shapes = page_->m_notes_array;
  for (auto it = shapes.begin(); it != shapes.end(); ++it) {
    if ((*it)->m_note_shape_id != base_note_object::kNotePaper || ++seen != id) continue;
    if (action == 2) shapes.erase(it);
    else if (action == 1 && note) *it = note;
    return;
  }
}
