#pragma once

#include <string>
#include <vector>

#include "platform/ui/UIRemoteNotificationService.h"

// Keeps the banners the application asks to show, so a test can look at them and
// answer one as a person would: a tap, or one of its actions.
class RecordingNotificationPresenter : public UINotificationPresenter {
 public:
  struct Shown {
    UINotificationBanner banner;
    Response response;
    bool withdrawn = false;
  };

  void presentBanner(const UINotificationBanner& banner, Response response) override {
    shown.push_back({banner, std::move(response), false});
  }
  void withdrawBanner(uint64_t identifier) override {
    for (auto& s : shown) {
      if (s.banner.identifier == identifier) s.withdrawn = true;
    }
  }

  // Answers the last banner: "" taps it, anything else chooses that action.
  void answerLast(const std::string& action = {}) { shown.back().response(action); }

  std::vector<Shown> shown;
};
