#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/forwarding/data/share/WeiboAuthorizeViewControllerDelegate.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWebView.h"

class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;

// The screen on which a person signs in to a share platform: the platform's
// authorise page in a web view, under a title bar with a back button (RenRen's
// also has a bottom bar with a back button for the page's own history). Every
// address the page is about to load is looked at; the one to the redirect
// address is not loaded, and what it carries goes to the delegate.
class WeiboAuthorizeViewController : public UIViewController, public UIWebViewDelegate {
 public:
  enum WeiboType : int { kSina = 0, kTencent = 1, kRenRen = 3 };
  static constexpr const char* kTitle = "帐号授权";
  static constexpr const char* kBackImageName = "goback_button_background.png";
  static constexpr const char* kBottomBarImageName = "bottom_toolbar_bg.png";
  static constexpr const char* kWebBackImageName = "button_goback.png";
  static constexpr double kBottomBarHeight = 44;

  // A page not yet shown; "redirect_uri" of the parameters is the address it catches.
  static std::shared_ptr<WeiboAuthorizeViewController> initWithAuthParams(std::map<std::string, std::string> params,
                                                                          int weiboType);
  WeiboAuthorizeViewController(std::map<std::string, std::string> params, int weiboType);
  ~WeiboAuthorizeViewController() override;

  // The address the page loads for a platform; "" for any other type.
  static std::string authorizeAddress(int weiboType, const std::map<std::string, std::string>& params);

  std::shared_ptr<WeiboAuthorizeViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<WeiboAuthorizeViewControllerDelegate> d) { delegate_ = std::move(d); }
  int weiboType() const { return weiboType_; }
  const std::string& redirectURI() const { return redirectURI_; }

  void setWebBackButtonHidden(bool hidden);
  // The title bar's back: stops a running load and leaves the page.
  void goBack();
  // The bottom bar's back: a page back when there is one, else stops loading.
  void webGoBack();

  UIWebView* webView() const { return webView_.get(); }
  ToolbarWithTitle* titleBar() const { return titleBar_.get(); }
  UIButton* backButton() const { return backButton_.get(); }
  UIButton* webBackButton() const { return webBackButton_.get(); }
  UIActivityIndicatorView* indicator() const { return indicator_.get(); }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override;

  bool shouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                  UIWebViewNavigationType type) override;
  void webViewDidStartLoad(UIWebView& webView) override;
  void webViewDidFinishLoad(UIWebView& webView) override;
  void didFailLoadWithError(UIWebView& webView, const NSError& error) override;

 private:
  using ParamReader = std::optional<std::string> (*)(std::string_view, std::string_view);
  bool isSinaRedirect(const std::string& address) const;
  // The code-or-error answer of Sina Weibo and RenRen; true when the page goes.
  bool reportCodeOrError(const std::string& address, ParamReader read);
  void stopIndicator();

  std::map<std::string, std::string> params_;
  int weiboType_;
  std::string redirectURI_;
  std::weak_ptr<WeiboAuthorizeViewControllerDelegate> delegate_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<ToolbarWithTitle> bottomBar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> webBackButton_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
};
