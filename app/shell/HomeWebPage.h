#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/webapp/screens/QMJSBridge.h"
#include "app/widgets/PullRefreshView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIScrollView.h"

class MyTableRefreshView;
class UIActivityIndicatorView;
class UIView;
class UIWebView;

// The home tab's web page: the web view under the title bar and the search strip,
// joined to the home by the page bridge, with its pull-to-refresh header (a loaded
// page gets the refresh event, a failed one is loaded again) and the spinner while
// it loads. The commands the page sends go to the home (`Host`), which answers
// through postToPage. Main thread.
class HomeWebPage : public QMJSBridgeDelegate,
                    public MyTableRefreshViewDelegate,
                    public UIScrollViewDelegate,
                    public std::enable_shared_from_this<HomeWebPage> {
 public:
  static constexpr const char* kDismissMaskEvent = "CLIENT_DISMISS_MASK";
  static constexpr const char* kTriggerEvent = "CLIENT_TRIGGER_EVENT";
  static constexpr const char* kMessageKey = "mesage";
  static constexpr double kLoadTimeout = 30;

  struct Host {
    std::function<void(const std::string& name, const Json& userInfo)> pageCommand;
    std::function<void(UIView& page)> placed;  // a new web view is in; the home raises its bars
  };

  explicit HomeWebPage(Host host) : host_(std::move(host)) {}
  ~HomeWebPage() override;

  // The spinner in the middle of `parent`.
  void createWebIndicator(UIView& parent);
  void startNetIndicator();
  void stopNetIndicator();
  // A new web view in `parent`, `top` points from its top.
  void createWebBrowser(UIView& parent, double top);
  void safeReleaseWebBrowser();
  void loadWebPageWithTitle(const std::string& title, const std::string& link);
  void postToPage(const std::string& name, const Json& userInfo);
  void postDismissMaskView();
  // A command was answered: the page counts as loaded.
  void pageAnswered() { loadSucced_ = true; }

  void didReceivedNotificationName(QMJSBridge& bridge, const std::string& name, const Json& userInfo,
                                   UIWebView& webView) override;
  void webViewDidStartLoad(UIWebView& webView) override;
  void webViewDidFinishLoad(UIWebView& webView) override;
  void didFailLoadWithError(UIWebView& webView, const NSError& error) override;
  // Pull to refresh.
  bool refreshTableHeaderDataSourceIsLoading(PullRefreshView& view) override;
  void refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView& view) override;
  std::optional<double> refreshTableHeaderDataSourceLastUpdated(PullRefreshView& view) override;
  void scrollViewDidScroll(UIScrollView& scrollView) override;
  void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) override;
  void resetRefreshHeader();

  UIWebView* webView() const { return webView_.get(); }
  QMJSBridge* jsBridge() const { return jsBridge_.get(); }
  MyTableRefreshView* refreshView() const { return refreshView_.get(); }
  UIActivityIndicatorView* webIndicator() const { return webIndicator_.get(); }
  const std::string& curWebLink() const { return curWebLink_; }
  bool loadSucced() const { return loadSucced_; }
  bool isHomeLoading() const { return isHomeLoading_; }

 private:
  Host host_;
  std::weak_ptr<UIView> parent_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<QMJSBridge> jsBridge_;
  std::shared_ptr<MyTableRefreshView> refreshView_;
  std::shared_ptr<UIActivityIndicatorView> webIndicator_;
  std::string curWebLink_;
  bool loadSucced_ = false;
  bool isHomeLoading_ = false;
};
