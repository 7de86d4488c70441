/*
 * Ties the 判断题 settings to `TestPageView`; create it through `initWithFrame`, because the
 * constructor alone adds no subviews.
 */
#pragma once

#include <memory>

#include "app/player/screens/movie/TestPageView.h"

// The 判断题 view of the in-video quiz.
class TestPageJudgmentView : public TestPageView {
 public:
  static constexpr const char* kKindName = "TestPageJudgmentView";
  static const Kind& kindInfo();
  static std::shared_ptr<TestPageJudgmentView> initWithFrame(CGRect frame);
  explicit TestPageJudgmentView(CGRect frame);
};
