#pragma once

#include <functional>
#include <utility>

#include "platform/ui/UIAlertView.h"

// An alert's answer as a function of the button tapped (and of the alert, for an
// answer that reads its field or its buttons); whoever shows the alert keeps it,
// since alerts hold their delegate weakly.
class AlertAnswer : public UIAlertViewDelegate {
 public:
  using Answer = std::function<void(UIAlertView&, long buttonIndex)>;
  using ByIndex = std::function<void(long buttonIndex)>;

  explicit AlertAnswer(Answer answer) : answer_(std::move(answer)) {}
  explicit AlertAnswer(ByIndex answer)
      : answer_([answer = std::move(answer)](UIAlertView&, long buttonIndex) {
          if (answer) answer(buttonIndex);
        }) {}

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override {
    if (answer_) answer_(alert, buttonIndex);
  }

 private:
  Answer answer_;
};
