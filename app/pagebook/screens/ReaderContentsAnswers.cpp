/*
 * Forwards a contents panel's events to the reader through the functions in Host. Page choices end
 * in openPage, while note calls go to the content area and do nothing while there is none. The
 * content and inRange functions are called untested and must be set; panel, closed and
 * bookmarkRemoved may be empty.
 */
#include "app/pagebook/screens/ReaderContentsAnswers.h"

#include "app/pagebook/screens/content/ReaderContentViewController.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagenotes/data/records/note_info.h"
#include "platform/ui/UIView.h"

void ReaderContentsAnswers::catalogueExit() {
  auto catalogue = host_.panel ? host_.panel() : nullptr;
  if (!catalogue) return;
  std::weak_ptr<ReaderContentsAnswers> weak = weak_from_this();
  // The panel is captured strongly to live until the slide ends, this object only weakly. If it
  // has gone by then, the panel is still taken off its parent.
  UIView::animateWithDuration(
      ContentsPanel::kAnimationDuration, [catalogue] { catalogue->dismissContentView(); },
      [weak, catalogue](bool) {
        if (auto answers = weak.lock(); answers && answers->host_.closed) answers->host_.closed();
        catalogue->panelView()->removeFromSuperview();
      });
}

void ReaderContentsAnswers::openPage(int64_t index) {
  if (ReaderContentViewController* content = host_.content()) content->thumbToPage(index, false);
}

void ReaderContentsAnswers::selectPage(int page) {
  // Page 1 is index 0; page 0 becomes -1 and is left to inRange to refuse.
  if (host_.inRange(page - 1)) openPage(page - 1);
}

void ReaderContentsAnswers::categoryChange(const std::shared_ptr<category_info>& category) {
  if (category) selectPage(category->m_n_page_num_in_book);
}

void ReaderContentsAnswers::PDGBookmarkDidRemovedWithPage(int) {
  if (host_.bookmarkRemoved) host_.bookmarkRemoved();
}

std::shared_ptr<note_info> ReaderContentsAnswers::noteInfoForBook() {
  ReaderContentViewController* content = host_.content();
  return content ? content->notes().noteInfo() : nullptr;
}

void ReaderContentsAnswers::PDGNoteDidChanged(const std::shared_ptr<note_info>& notes) {
  if (ReaderContentViewController* content = host_.content()) content->notes().notesDidChange(notes);
}

void ReaderContentsAnswers::PDGNoteNeedReloadCurrentPage(const std::shared_ptr<note_page>& page) {
  ReaderContentViewController* content = host_.content();
  if (content && page) content->pageControls().clearNotePage(*page);
}
