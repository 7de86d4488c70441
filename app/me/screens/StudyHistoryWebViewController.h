#pragma once

#include <memory>
#include <string>

#include "app/forwarding/data/records/ShareSheetRequest.h"
#include "app/webapp/screens/QMJSBridge.h"
#include "app/widgets/QMViewController.h"

class ToolbarWithTitle;
class UIActivityIndicatorView;

// "学习历程": the service's learning-record page in a web view joined by the page
// bridge; the page's CLIENT_SHARE_ITEM lays the share sheet over it (one at a time). Pages
// off the service hosts are not heard (the bridge's trust).
class StudyHistoryWebViewController : public QMViewController,
                                      public QMJSBridgeDelegate,
                                      public ShareListViewDelegate {
 public:
  static constexpr const char* kScreenName = "StudyHistoryWebViewController";
  static constexpr const char* kTitle = "学习历程";
  static constexpr const char* kShareCommand = "CLIENT_SHARE_ITEM";

  StudyHistoryWebViewController();
  ~StudyHistoryWebViewController() override;

  void setRemoteUrl(const std::string& address) { remoteUrl_ = address; }
  const std::string& RemoteUrl() const { return remoteUrl_; }

  // The shared page's link with the product and share ids: "&..." when its last "?"
  // follows its last "/", "?..." otherwise.
  static std::string sharedLink(const std::string& url);

  void viewDidLoad() override;
  void GoBack();
  void showShareView(const Json& item);

  void didReceivedNotificationName(QMJSBridge& bridge, const std::string& name, const Json& userInfo,
                                   UIWebView& webView) override;
  void webViewDidStartLoad(UIWebView&) override;
  void webViewDidFinishLoad(UIWebView&) override;
  void didFailLoadWithError(UIWebView&, const NSError&) override;

  void triggerShareListQuiteEvent() override;
  void pushShareComponentViewController(std::shared_ptr<UIViewController> screen) override;
  void popShareComponentViewController() override;
  void presentShareComponentViewController(std::shared_ptr<UIViewController> screen) override;
  void dismissShareComponentViewController() override;

  UIWebView& webView() const { return *webView_; }
  QMJSBridge& jsBridge() const { return *jsBridge_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  // The open share sheet (null when none) and the request it was made from.
  UIViewController* shareSheet() const { return shareSheet_.get(); }
  const ShareSheetRequest& shareRequest() const { return shareRequest_; }

 private:
  std::string remoteUrl_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<QMJSBridge> jsBridge_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UIViewController> shareSheet_;
  ShareSheetRequest shareRequest_;
  std::weak_ptr<UIViewController> sheetPushed_;
  std::weak_ptr<UIViewController> sheetPresented_;
};
