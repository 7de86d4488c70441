/*
 * Supplies the true-or-false settings to `TestPageView`, which does the layout and the answer
 * checking.
 */
#include "app/player/screens/movie/TestPageJudgmentView.h"

const TestPageView::Kind& TestPageJudgmentView::kindInfo() {
  // One answer is chosen, and the options show their description without a name in front.
  static const Kind kind{kKindName,
                         "判断题:",
                         "testPageImages.bundle/test_page_single_unselect.png",
                         "testPageImages.bundle/test_page_single_selected.png",
                         201607031738LL,
                         false,
                         true,
                         30};
  return kind;
}

std::shared_ptr<TestPageJudgmentView> TestPageJudgmentView::initWithFrame(CGRect frame) {
  auto view = std::make_shared<TestPageJudgmentView>(frame);
  // `build` calls `shared_from_this`, so it has to wait until `make_shared` has finished.
  view->build();
  return view;
}

TestPageJudgmentView::TestPageJudgmentView(CGRect frame) : TestPageView(frame, kindInfo()) {}
