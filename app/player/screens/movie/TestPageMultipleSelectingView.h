/*
 * Ties the 多选题 settings to `TestPageView`; create it through `initWithFrame`, because the
 * constructor alone leaves the page without its subviews.
 */
#pragma once

#include <memory>

#include "app/player/screens/movie/TestPageView.h"

// The 多选题 view of the in-video quiz.
class TestPageMultipleSelectingView : public TestPageView {
 public:
  static constexpr const char* kKindName = "TestPageMultipleSelectingView";
  static const Kind& kindInfo();
  static std::shared_ptr<TestPageMultipleSelectingView> initWithFrame(CGRect frame);
  explicit TestPageMultipleSelectingView(CGRect frame);
};
