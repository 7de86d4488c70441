/*
 * Carries out toolbar and tap commands on the page view that the host reports for the current
 * page. The page is looked up anew for each command, so nothing here goes stale when the user
 * turns pages. When there is no page view, the page part of a command is skipped.
 */
#include "app/pagebook/screens/content/ReaderPageControls.h"

#include "app/pagebook/screens/content/AnnotationManager.h"
#include "app/pagebook/screens/content/ReaderBookNotes.h"
#include "app/pagebook/screens/content/ReaderScaleView.h"
#include "app/pagenotes/data/records/note_page.h"
#include "platform/ui/UIScrollView.h"

std::shared_ptr<ReaderScaleView> ReaderPageControls::currentScaleView() const {
  const int64_t current = host_.currentPage();
  return current < 0 ? nullptr : host_.scaleViewOfPage(current);
}

void ReaderPageControls::doubleTouch() {
  auto scaler = currentScaleView();
  if (!scaler) return;
  // A zoom of 1 or 1.4 goes to 2, and a zoom of 2 goes back to 1.
  scaler->zoomToScale(scaler->zoomScale() < ReaderScaleView::kMaximumZoom ? ReaderScaleView::kMaximumZoom
                                                                          : ReaderScaleView::kMinimumZoom);
}

// Both the outer content scroller and the page's own scroller must stop, otherwise a pen stroke
// would also drag the page. The outer one is switched even when no page view exists.
void ReaderPageControls::changeNoteEditMode(int32_t mode) {
  const bool drawing = mode == kNoteEditMode;
  host_.contentScrollView()->setScrollEnabled(!drawing);
  if (auto scaler = currentScaleView()) {
    scaler->setScrollEnabled(!drawing);
    scaler->changeAnnotationMode(drawing);
  }
}

void ReaderPageControls::noteTypeDidChange(const note_types& tool) {
  auto scaler = currentScaleView();
  if (!scaler) return;
  // The shared manager takes the tool first, and the page is then given the manager's own object,
  // so both work with the same tool.
  AnnotationManager::sharedAnnotationType().changeAnnotationType(tool);
  scaler->changeAnnotationType(AnnotationManager::sharedAnnotationType().AnnotationType());
}

void ReaderPageControls::clearNotePage(const note_page& page) {
  const int64_t current = host_.currentPage();
  // With page 5 current, pages 4 to 6 pass; a layer further away is left alone.
  if (page.m_page_num < current - 1 || page.m_page_num > current + 1) return;
  if (auto scaler = host_.scaleViewOfPage(page.m_page_num)) scaler->clearAnnotationPage();
}

bool ReaderPageControls::annotationTagShow() {
  auto scaler = currentScaleView();
  return scaler && scaler->annotationTagShow();
}

void ReaderPageControls::setAnnotationViewDisplay() {
  if (host_.notes->dispatchNote(host_.currentPage())) return;
  if (auto scaler = currentScaleView()) scaler->setAnnotationViewDisplay();
}
