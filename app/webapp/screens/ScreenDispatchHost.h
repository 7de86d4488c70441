#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/widgets/HintLayer.h"

class MessageView;
class UIView;
class UIViewController;

// A screen's part in its function dispatcher, for list screens that keep a hint
// layer (`MessageView`) over their view: the hints, pushing with the bottom bar
// hidden on the screen's navigation stack, presenting, the network check and the
// sign-in scanner, whose codes come back to the host. Holds the screen and the layer
// weakly; made shared (the scanner holds the host weakly); main thread.
class ScreenDispatchHost : public FunctionDispatcherHost,
                           public ScanResultDelegate,
                           public std::enable_shared_from_this<ScreenDispatchHost> {
 public:
  static constexpr const char* kSignInTitle = "签到";
  static constexpr const char* kCodeSignPhoneIdKey = "codeSignPhoneID";
  static constexpr const char* kNotSignCodeText = "亲，这不是签到二维码哦！";
  static constexpr const char* kSignErrorText = "签到出错！";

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
  // sign-in mode, answering to this host.
  void showQianDaoComponent() override;
  // The scanner's text in sign-in mode: a JSON object with "signId" and "time"
  // presents the check result over the scanner, once per scanner shown; text that is
  // no object, or holds only one of the two, gets its toast.
  bool answersScanSignCodeComplete() const override { return true; }
  void scanSignCodeComplete(const std::string& code) override;
  void showInternetErrorMsg() override;
  bool canSign() const { return isCanSign_; }

 private:
  std::weak_ptr<UIViewController> screen_;
  HintLayer hints_;
  bool isCanSign_ = false;  // a scanner of this screen is up and has given no result yet
};
