/*
 * Ties the 单选题 settings to `TestPageView`; create it through `initWithFrame`, because the
 * constructor alone leaves the page without its subviews.
 */
#pragma once

#include <memory>

#include "app/player/screens/movie/TestPageView.h"

// The 单选题 view of the in-video quiz.
class TestPageSingleSelectingView : public TestPageView {
 public:
  static constexpr const char* kKindName = "TestPageSingleSelectingView";
  static const Kind& kindInfo();
  static std::shared_ptr<TestPageSingleSelectingView> initWithFrame(CGRect frame);
  explicit TestPageSingleSelectingView(CGRect frame);
};
