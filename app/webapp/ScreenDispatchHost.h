#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/webapp/FunctionDispatcher.h"
#include "app/widgets/HintLayer.h"

class MessageView;
class UIView;
class UIViewController;

// A screen's part in its function dispatcher, for list screens that keep a hint
// layer (`MessageView`) over their view: the hints, pushing with the bottom bar
// hidden on the screen's navigation stack, presenting, the network check and the
// sign-in scanner. Holds the screen and the layer weakly; main thread.
class ScreenDispatchHost : public FunctionDispatcherHost {
 public:
  static constexpr const char* kSignInTitle = "签到";
  static constexpr const char* kCodeSignPhoneIdKey = "codeSignPhoneID";

  ScreenDispatchHost(std::weak_ptr<UIViewController> screen, std::weak_ptr<MessageView> hints);

  // Held until dismissed, at the bottom; touches are caught meanwhile.
  void showMessage(const std::string& text) override;
  void dismissMessageWithNoAnimate() override;
  void dismissMessageView();
  // Two seconds near the bottom, touches pass.
  void displayMessageAtBottom(const std::string& text) override;
  void displayMessage(const std::string& text) override;
  void fadeOutMessage(double seconds, std::function<void()> done) override;
  void pushScreen(const std::shared_ptr<UIViewController>& screen, bool hideTabBar) override;
  void presentScreen(const std::shared_ptr<UIViewController>& screen) override;
  bool checkNetWork() override;
  // Fills the device's sign-in id when missing and presents the scanner in
  // sign-in mode.
  void showQianDaoComponent() override;

 private:
  std::weak_ptr<UIViewController> screen_;
  HintLayer hints_;
};
