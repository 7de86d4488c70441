/*
 * Wraps a note view in a controller and passes calls down to it and its events up to a weakly held
 * delegate. The book, page and tool have to be set before the view loads, since loadView builds
 * the note view from them. Calls from the page go through m_note_view, which loads the view on
 * demand, while the rotation callbacks leave an unloaded view alone. Page changes and undo state
 * reach the delegate later on the main queue; the other events are passed on at once.
 */
#include "app/pagenotes/screens/note_controller.h"

#include "platform/core/DispatchQueue.h"

std::shared_ptr<NoteLayer> NoteLayer::make(std::shared_ptr<book_info> book, std::shared_ptr<note_page> page,
                                           std::shared_ptr<note_types> tool,
                                           std::weak_ptr<note_control_delegate> delegate) {
  auto layer = std::make_shared<note_controller>();
  layer->setM_book_info(std::move(book));
  layer->setDelegate(std::move(delegate));
  layer->setM_note_type(std::move(tool));
  layer->setM_note_page(std::move(page));
  return layer;
}

note_view* note_controller::m_note_view() {
  // Called for its side effect: it runs loadView if needed, and noteView_ is null before that.
  view();
  return noteView_.get();
}

std::shared_ptr<UIView> note_controller::layerView() { return sharedViewHandle(); }

void note_controller::loadView() {
  auto self = std::static_pointer_cast<note_controller>(sharedController());
  // No frame: the page view sizes the layer when it lays it over the page image.
  noteView_ = note_view::create(CGRectZero, std::weak_ptr<note_delegate>(self), book_, page_, tool_, 0);
  setView(noteView_);
}

void note_controller::set_note_view_screen_mode(bool mode) {
  screenMode_ = mode;
  note_view* layer = m_note_view();
  layer->setM_screen_mode(mode ? 1 : 0);
  layer->set_note_view_screen_mode(mode ? 1 : 0);
}

void note_controller::reLayoutNoteView() {
  note_view* layer = m_note_view();
  // Hands over the current page again, in case it was replaced after the view was made.
  layer->setM_note_page(page_);
  layer->setNeedsLayout();
  // Lays out now instead of waiting for the next pass.
  layer->layoutIfNeeded();
}

void note_controller::add_note_paper(const std::shared_ptr<note_notepaper>& note) {
  m_note_view()->add_note_paper(note);
}

void note_controller::modify_note_paper(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) {
  m_note_view()->modify_note_paper(iconId, note, action);
}

bool note_controller::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const {
  (void)orientation;
  // The question itself turns the note view, whatever the answer is used for.
  if (noteView_) noteView_->rotate_note_view();
  return true;
}

void note_controller::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) {
  (void)orientation;
  (void)duration;
  if (noteView_) noteView_->rotate_note_view();
}

// The note view saves on its queue; the page view hears of it on the main thread.
void note_controller::note_page_change(int64_t page, const std::shared_ptr<note_page>& info) {
  // The block captures this copy and not the controller, so it can run after the controller is
  // gone. The page object is shared, not copied, so later changes to it show in what the delegate
  // reads.
  std::weak_ptr<note_control_delegate> weak = delegate_;
  DispatchQueue::main().async([weak, page, info] {
    if (auto d = weak.lock()) d->note_page_change(page, info);
  });
}

void note_controller::note_undobutton_state_changed(bool enabled) {
  std::weak_ptr<note_control_delegate> weak = delegate_;
  DispatchQueue::main().async([weak, enabled] {
    // The delegate is looked up when the block runs; if it has gone by then, the change is
    // dropped.
    if (auto d = weak.lock()) d->note_undobutton_state_changed(enabled);
  });
}

void note_controller::disappear_notepaper_content_view() {
  // Runs directly on the caller's thread, without the hop to the main queue used above.
  if (auto d = delegate()) d->disappear_notepaper_content_view();
}

void note_controller::note_page_display_note_paper(
    const std::vector<std::vector<std::shared_ptr<base_note_object>>>& shapes) {
  if (auto d = delegate()) d->note_page_display_note_paper(shapes);
}

void note_controller::note_view_new_note_paper(CGPoint point) {
  if (auto d = delegate()) d->note_view_new_note_paper(point);
}
