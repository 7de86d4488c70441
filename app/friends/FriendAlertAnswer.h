#pragma once

#include <functional>
#include <utility>

#include "platform/ui/UIAlertView.h"

// An alert's answer as a function of the alert and the button index; the screen
// that shows the alert keeps it (alerts hold their delegate weakly).
class FriendAlertAnswer : public UIAlertViewDelegate {
 public:
  using Answer = std::function<void(UIAlertView&, long buttonIndex)>;
  explicit FriendAlertAnswer(Answer answer) : answer_(std::move(answer)) {}
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override {
    if (answer_) answer_(alert, buttonIndex);
  }

 private:
  Answer answer_;
};
