/*
 * Supplies the multiple-choice settings to `TestPageView`, which does the layout and the answer
 * checking.
 */
#include "app/player/screens/movie/TestPageMultipleSelectingView.h"

const TestPageView::Kind& TestPageMultipleSelectingView::kindInfo() {
  // With `multiple` set, taps switch options on and off, and the whole set of choices must match.
  static const Kind kind{kKindName,
                         "多选题:",
                         "testPageImages.bundle/test_page_multiple_unselect.png",
                         "testPageImages.bundle/test_page_multiple_selected.png",
                         201607021738LL,
                         true,
                         false,
                         70};
  return kind;
}

std::shared_ptr<TestPageMultipleSelectingView> TestPageMultipleSelectingView::initWithFrame(CGRect frame) {
  auto view = std::make_shared<TestPageMultipleSelectingView>(frame);
  // `build` calls `shared_from_this`, so it cannot move into the constructor, where no owner
  // exists yet.
  view->build();
  return view;
}

TestPageMultipleSelectingView::TestPageMultipleSelectingView(CGRect frame) : TestPageView(frame, kindInfo()) {}
