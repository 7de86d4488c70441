#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/webapp/screens/QMJSBridge.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIScrollView;
class UISwipeGestureRecognizer;
class VCMyWebBrowser;

// Told after every finished or failed load of the browser. The favourite
// operations come from the favourites store and are passed on unchanged.
class VCMyWebBrowserDelegate {
 public:
  virtual ~VCMyWebBrowserDelegate() = default;
  virtual void load_comlete(VCMyWebBrowser&) {}
  virtual void removeFromFavorite(const Json& item, bool animated) { (void)item; (void)animated; }
  virtual void addNewsToFavorite(const Json& item) { (void)item; }
};

// The plain web page screen: one address in a web view behind the page bridge (the
// page's notifications are ignored), a spinner while loading, and back navigation
// in three layouts by `quoteType`:
//   0: no top bar, a bottom bar whose back button leaves the screen;
//   1: a titled top bar, a bottom bar whose back button goes back in the page
//      history (shown only while the page can go back);
//   2: a titled top bar only.
// Callers set the type, the address (and the title for 1 and 2) and push it.
class VCMyWebBrowser : public UIViewController, public QMJSBridgeDelegate, public UIGestureRecognizerDelegate {
 public:
  static constexpr const char* kTopBackImageName = "goback_button_background.png";
  static constexpr const char* kBottomBackImageName = "button_goback.png";
  static constexpr const char* kBottomBarImageName = "bottom_toolbar_bg.png";
  static constexpr const char* kAddFavoriteImageName = "rss_add_to_favarite.png";
  static constexpr const char* kFavoriteImageName = "rss_favarite.png";
  static constexpr double kLoadTimeout = 30;
  static constexpr double kBottomBarHeight = 44;

  VCMyWebBrowser();
  ~VCMyWebBrowser() override;

  // Registers the browser's request (VCMyWebBrowserRequest) for screens of other areas.
  static constexpr const char* kScreen = "VCMyWebBrowser";  // VCMyWebBrowserRequest::kScreen
  static void registerScreenMaker();

  int32_t quoteType() const { return quoteType_; }
  void setQuoteType(int32_t type) { quoteType_ = type; }
  bool scaleEable() const { return scaleEable_; }
  void setScaleEable(bool on) { scaleEable_ = on; }
  const std::string& remote_url() const { return remote_url_; }
  void setRemote_url(const std::string& url) { remote_url_ = url; }
  const std::string& toolbarTitle() const { return toolbarTitle_; }
  void setToolbarTitle(const std::string& title) { toolbarTitle_ = title; }
  // The newspaper article the page shows (for the favourite toggle); none by default.
  const Json& newsPaperInfo() const { return newsPaperInfo_; }
  void setNewsPaperInfo(Json info) { newsPaperInfo_ = std::move(info); }
  bool loadFailed() const { return loadFailed_; }
  std::shared_ptr<VCMyWebBrowserDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VCMyWebBrowserDelegate> d) { delegate_ = std::move(d); }

  const std::shared_ptr<QMJSBridge>& jsBridge() const { return jsBridge_; }
  UIWebView* webView() const { return webView_.get(); }
  ToolbarWithTitle* topToolbar() const { return topToolbar_.get(); }
  UIButton* backButton() const { return backButton_.get(); }
  ToolbarWithTitle* bottomToolbar() const { return bottomToolbar_.get(); }
  UIButton* webBackButton() const { return webBackButton_.get(); }
  UIButton* favoriteButton() const { return favoriteButton_.get(); }
  UIActivityIndicatorView* indicator() const { return indicator_.get(); }
  MessageCenterView* messageBox() const { return messageBox_.get(); }
  UISwipeGestureRecognizer* swipe() const { return swipe_.get(); }

  void viewDidLoad() override;
  // Dark status-bar text over the white page (the home tab leaves it light).
  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) const override;

  void LoadRemote_url();
  void ReloadFailedRequest();
  void GoBack();
  void webGoBack();
  void setWebBackButtonHidden(bool hidden);
  void StartIndicator();
  void StopIndicator();
  void displayMessage(const std::string& text);
  void showMessage(const std::string& text);
  void dismissMessageView();
  void dismissMessageViewAfterDelay(double seconds);

  // The favourite toggle of the article. No favourites store answers yet, so it
  // reports "操作失败".
  void favoriteButtonClicked();
  bool addedToFavorite() const;
  void setFavoriteButtonState();

  // The rightward swipe over the page that leaves the screen (not installed by default).
  void createSwipeGesture();
  void swipeGesture() { GoBack(); }
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;
  UIScrollView* scrollViewOfWebview() const;
  static double systemVersion();

  bool shouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                  UIWebViewNavigationType type) override;
  void webViewDidStartLoad(UIWebView& webView) override;
  void webViewDidFinishLoad(UIWebView& webView) override;
  void didFailLoadWithError(UIWebView& webView, const NSError& error) override;
  void didReceivedNotificationName(QMJSBridge&, const std::string&, const Json&, UIWebView&) override {}

 private:
  std::shared_ptr<VCMyWebBrowser> self();
  void createTopBar();
  void createBottomBar();
  void tellDelegate();

  Json newsPaperInfo_;
  int32_t quoteType_ = 0;
  bool scaleEable_ = false;
  bool loadFailed_ = true;
  std::string remote_url_;
  std::string toolbarTitle_;
  std::weak_ptr<VCMyWebBrowserDelegate> delegate_;

  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<ToolbarWithTitle> bottomToolbar_;
  std::shared_ptr<UIButton> webBackButton_;
  std::shared_ptr<UIButton> favoriteButton_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<MessageCenterView> messageBox_;
  std::shared_ptr<UISwipeGestureRecognizer> swipe_;
  std::shared_ptr<QMJSBridge> jsBridge_;
};
