#pragma once

#include <memory>
#include <string>

class MessageCenterView;

// The application's own hint box (200 by 60, 135 points above the bottom of the
// screen, kept in place when the screen turns), on the window from the first alert
// of the application on; the push messages show their fetching and failure in it.
// Held by the application's delegate; main thread.
class AppHintView {
 public:
  AppHintView();
  ~AppHintView();

  void createHintView();
  const std::shared_ptr<MessageCenterView>& hintView() const { return hintView_; }
  void displayMessage(const std::string& text);
  void dismissMessageViewAfterDelay(double seconds);
  void dismiss();

 private:
  std::shared_ptr<MessageCenterView> hintView_;
};
