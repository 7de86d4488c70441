#pragma once

#include <memory>
#include <string>

#include "app/course/data/records/CourseScreenRequests.h"
#include "app/webapp/screens/QMJSBridge.h"
#include "app/course/data/service/CoursePageCalls.h"
#include "app/widgets/QMViewController.h"

class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;

// One page of the course service in the app (a chapter's homework, a statistics
// or homework row of the course home, an exam): title bar, the page in a web
// view joined by the page bridge, and the bridge event "CLIENT_OPEN_URL" with which
// the page opens or calls other addresses (load type 1 a web-app screen, 2 the
// system browser, 3 a background call answered to the page, else this screen).
// The page is loaded anew each time the screen shows.
class ChapterWorkViewController : public QMViewController, public QMJSBridgeDelegate {
 public:
  static constexpr const char* kScreenName = ChapterWorkRequest::kScreen;
  static constexpr const char* kOpenUrlEvent = "CLIENT_OPEN_URL";
  static constexpr const char* kRefreshNotification = "shouldRefreshCurIndexHomeWork";
  static constexpr const char* kUnknownNetworkError = CoursePageCalls::kUnknownNetworkError;
  static constexpr const char* kHomeworkTitle = "作业";
  static constexpr const char* kBackText = "返回";
  static constexpr double kLoadTimeout = 30;
  static constexpr double kCallTimeout = CoursePageCalls::kCallTimeout;

  ChapterWorkViewController();
  ~ChapterWorkViewController() override;
  // The maker registered by name: {"workUrl", "worktitle", "refreshHomeWork"}.
  static void install();

  void setWorkUrl(const std::string& url) { workUrl_ = url; }
  const std::string& workUrl() const { return workUrl_; }
  void setWorktitle(const std::string& title) { worktitle_ = title; }
  const std::string& worktitle() const { return worktitle_; }
  bool isGoBackController() const { return isGoBackController_; }
  void refreshHomeWork();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void loadWebPageWithTitle(const std::string& title, const std::string& url);
  void openNewWebpageWithUserInfor(const Json& info);
  void closeWebView();
  void goBack();
  bool jsBridgeIsReady();

  void didReceivedNotificationName(QMJSBridge& bridge, const std::string& name, const Json& userInfo,
                                   UIWebView& webView) override;
  void webViewDidFinishLoad(UIWebView&) override;
  void didFailLoadWithError(UIWebView&, const NSError&) override;

  // The web-app screen's toolbar type for a page's "toolbarType" (null: missing).
  static int64_t webAppToolbarType(const Json& toolbarType);

  UIWebView& webView() const { return *webView_; }
  QMJSBridge& jsBridge() const { return *jsBridge_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  UIButton& backButton() const { return *backButton_; }
  // Load-type-3 calls answered to the page so far (tests).
  int callsAnswered() const { return callsAnswered_; }

 private:
  std::string workUrl_;
  std::string worktitle_;
  bool isGoBackController_ = false;
  int callsAnswered_ = 0;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<QMJSBridge> jsBridge_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
