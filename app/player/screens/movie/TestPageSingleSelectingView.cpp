/*
 * Supplies the single-choice settings to `TestPageView`, which does the layout and the answer
 * checking.
 */
#include "app/player/screens/movie/TestPageSingleSelectingView.h"

const TestPageView::Kind& TestPageSingleSelectingView::kindInfo() {
  // Neither flag is set: a tap replaces the earlier choice, and options show name and description.
  static const Kind kind{kKindName,
                         "单选题:",
                         "testPageImages.bundle/test_page_single_unselect.png",
                         "testPageImages.bundle/test_page_single_selected.png",
                         201607011738LL,
                         false,
                         false,
                         70};
  return kind;
}

std::shared_ptr<TestPageSingleSelectingView> TestPageSingleSelectingView::initWithFrame(CGRect frame) {
  auto view = std::make_shared<TestPageSingleSelectingView>(frame);
  // `build` needs the `shared_ptr` made above, because it calls `shared_from_this` for its button
  // handlers.
  view->build();
  return view;
}

TestPageSingleSelectingView::TestPageSingleSelectingView(CGRect frame) : TestPageView(frame, kindInfo()) {}
