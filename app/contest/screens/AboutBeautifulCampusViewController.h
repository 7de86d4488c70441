/*
 * Declares the contest description screen and the delegate through which it asks its opener to
 * show the photo publishing view. The owner sets the delegate and presents the screen; viewDidLoad
 * then creates the views and starts the request.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class MessageView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UIWebView;

// The one method has an empty default body, so an implementer overrides it only if it offers
// publishing.
class AboutBeautifulCampusViewControllerDelegate {
 public:
  virtual ~AboutBeautifulCampusViewControllerDelegate() = default;
  virtual void displayPublishPhotoView() {}
};

// What the photo contest is about: the service's banner and description page.
class AboutBeautifulCampusViewController : public UIViewController, public UIAlertViewDelegate {
 public:
  static constexpr const char* kTitle = "活动详情";
  static constexpr const char* kBannerPlaceholder = "eb_about.png";
  static constexpr const char* kDoneImageName = "rss_button_done.png";
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kNotLoggedInText = "您还没有登录，请登录后再试试吧";

  AboutBeautifulCampusViewController();
  ~AboutBeautifulCampusViewController() override;

  // The reply body read as the service sends it: zero bytes dropped, line breaks
  // and tabs removed; a non-empty object, else nothing.
  static std::optional<Json> readDescription(const std::vector<uint8_t>& body);

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override;
  // Held weakly: the screen does not keep its delegate alive, and a delegate that has gone is
  // skipped.
  void setDelegate(std::weak_ptr<AboutBeautifulCampusViewControllerDelegate> d) { delegate_ = std::move(d); }
  void GoBack();
  void partakeButtonDown();
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  bool isLoading() const { return loading_; }
  // This and the accessors below dereference members that viewDidLoad creates, so they must not be
  // called before the view has loaded.
  UIView& contentView() const { return *content_; }
  UIWebView& webView() const { return *web_; }
  UIImageView& bannerView() const { return *banner_; }
  UIButton& doneButton() const { return *done_; }
  MessageView& messageView() const { return *messageView_; }

 private:
  void loaded(std::optional<Json> reply);

  // True from the start of the request in viewDidLoad until loaded runs, whether or not the
  // request succeeded.
  bool loading_ = false;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> done_;
  std::shared_ptr<UIView> content_;
  std::shared_ptr<UIImageView> banner_;
  std::shared_ptr<UIActivityIndicatorView> bannerSpinner_;
  std::shared_ptr<UIWebView> web_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageView> messageView_;
  // Set while the login question is open and cleared when it is dismissed.
  std::shared_ptr<UIAlertView> loginAlert_;
  std::weak_ptr<AboutBeautifulCampusViewControllerDelegate> delegate_;
};
