#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/news/screens/NewsDetailView.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/QMJSBridge.h"

class MessageCenterView;
class UIViewController;
class rssSiteInfo;

// What a bridged page asks of its reader besides what every page does.
class NewsWebDetailViewDelegate : public NewsDetailViewDelegate {
 public:
  virtual void didAddSubscription() = 0;
  virtual void customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool animated) = 0;
};

// The page of an item shown as its own web page, joined to the client by the page
// bridge: the page learns the login state, opens addresses, asks whether its source
// is subscribed and subscribes it, and is told its font size. Offline, the bridge
// script and the script library the page names on the news host come from the
// app's "QMJSBridge.bundle", and the page is heard as a page of its item's host.
class NewsWebDetailView : public NewsDetailPage,
                          public QMJSBridgeDelegate,
                          public MoveToFolderViewDelegate,
                          public FunctionAccessGateHost {
 public:
  static constexpr const char* kLoginStatus = "CLIENT_LOGIN_STATUS";
  static constexpr const char* kOpenUrl = "CLIENT_OPEN_URL";
  static constexpr const char* kSubscriptionStatus = "CLIENT_SUBSCRIPTION_STATUS";
  static constexpr const char* kAddSubscription = "CLIENT_ADD_SUBSCRIPTION";
  static constexpr const char* kWebTextFont = "CLIENT_WEB_TEXT_FONT";
  static constexpr const char* kBundleName = "QMJSBridge.bundle";
  static constexpr const char* kBridgeScriptFile = "QMJSBridge.js";
  static constexpr const char* kScriptLibraryFile = "jquery-1.7.2.min.js";
  static constexpr const char* kScriptLibraryPath = "/js/jquery/jquery.js";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kFailedText = "加载失败";
  static constexpr const char* kSubscribedText = "订阅成功";
  static constexpr const char* kSubscribeFailedText = "订阅失败";
  static constexpr int kLoadingTag = 2014939;
  static constexpr double kRemoteTimeout = 30;

  static std::shared_ptr<NewsWebDetailView> initWithRSSInfo(const std::shared_ptr<rssNewsInfo>& item, CGRect frame);
  explicit NewsWebDetailView(CGRect frame);
  ~NewsWebDetailView() override;

  void setDelegate(std::weak_ptr<NewsWebDetailViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<rssNewsInfo>& newsInfor() const { return pageNewsInfo_; }

  // The bridge script's address on the news host ("<host>/QMJSBridge.js").
  static std::string bridgeScriptAddress();
  // The full text as it is loaded without a network: the two script addresses
  // (any case) replaced by the bundle's file names.
  static std::string offlineText(const std::string& fullText);
  // The base address "scheme://host/" of a link ("" when it has none).
  static std::string baseAddressOf(const std::string& link);
  // The source a CLIENT_ADD_SUBSCRIPTION describes, nothing without its id or name.
  static std::shared_ptr<rssSiteInfo> siteOfSubscription(const Json& userInfo);

  void LoadLocalFullTextWithFontSize(int fontSize);
  void LoadRemoteUrlWithFontSize(int fontSize);
  void showFullText(int fontSize) override { LoadLocalFullTextWithFontSize(fontSize); }
  void setFontSize(int fontSize) override;
  void loadFullTextFailed() override;
  void detach() override;

  void didReceivedNotificationName(QMJSBridge& bridge, const std::string& name, const Json& userInfo,
                                   UIWebView& webView) override;
  bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest&, UIWebViewNavigationType) override;
  void webViewDidFinishLoad(UIWebView&) override;
  void didFailLoadWithError(UIWebView&, const NSError&) override;

  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController& picker, int64_t parentFid) override;
  void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) override {}

  // The login's hints, at the bottom of the page.
  void showMessage(const std::string& text) override;
  void dismissMessageWithNoAnimate() override;
  void displayMessageAtBottom(const std::string& text) override;

  UIWebView& webView() const { return *webView_; }
  QMJSBridge& jsBridge() const { return *jsBridge_; }
  MessageCenterView& messageBox() const { return *messageBox_; }
  int fontSize() const { return fontSize_; }
  const std::string& baseAddress() const { return baseAddress_; }

 private:
  std::shared_ptr<NewsWebDetailView> self();
  void build();
  void showBottomMessage(const std::string& text, bool spinner, bool stays);
  void removeMessage();
  void addSubscription(const Json& userInfo);
  void openFolderPicker(const std::shared_ptr<rssSiteInfo>& site);
  void answer(const std::string& name, const std::string& status);

  std::weak_ptr<NewsWebDetailViewDelegate> delegate_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<QMJSBridge> jsBridge_;
  std::shared_ptr<MessageCenterView> messageBox_;
  std::shared_ptr<rssSiteInfo> pendingSite_;
  std::unique_ptr<FunctionAccessGate> gate_;
  std::string baseAddress_;
  int fontSize_ = 18;
};
