/*
 * Shows the contest's description as a banner above a web page, both taken from one service reply.
 * viewDidLoad builds the views with the content hidden, then fetches the reply on a global queue,
 * where readDescription turns the body into JSON. The result comes back to loaded, which either
 * fills and reveals the content or leaves it hidden. Callbacks that may outlast the screen hold it
 * weakly and do nothing once it is gone. Taking part is a separate path: partakeButtonDown hands
 * over to the delegate or asks the user to log in, and didDismissWithButtonIndex acts on the
 * answer.
 */
#include "app/contest/screens/AboutBeautifulCampusViewController.h"

#include "app/account/data/AccountNotifications.h"
#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/ContestPictures.h"
#include "app/foundation/Asyhttp_request.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWebView.h"

AboutBeautifulCampusViewController::AboutBeautifulCampusViewController() = default;
AboutBeautifulCampusViewController::~AboutBeautifulCampusViewController() = default;

// viewDidLoad computes its frames once from the bounds and sets no autoresizing masks, so the
// layout depends on the screen staying in portrait.
unsigned AboutBeautifulCampusViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskPortrait;
}

// Works on its argument alone and touches no screen state, which lets the background step of
// viewDidLoad call it.
std::optional<Json> AboutBeautifulCampusViewController::readDescription(const std::vector<uint8_t>& body) {
  std::string text;
  text.reserve(body.size());
  // Strict JSON does not allow raw control characters inside a string, so they go before parsing.
  // They are removed, not replaced by a space: a raw line break between "ab" and "cd" leaves
  // "abcd".
  for (uint8_t byte : body)
    if (byte != 0 && byte != '\r' && byte != '\n' && byte != '\t') text.push_back(static_cast<char>(byte));
  auto json = parseJsonLenient(text);
  // An empty object counts as no reply, so loaded sees either nothing or an object with at least
  // one key.
  if (!json || !json->is_object() || json->empty()) return std::nullopt;
  return json;
}

void AboutBeautifulCampusViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  const CGSize size = view()->bounds().size;
  const CGFloat top = AccountTitleBar::height();
  view()->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 238));
  std::weak_ptr<AboutBeautifulCampusViewController> weak =
      std::static_pointer_cast<AboutBeautifulCampusViewController>(sharedController());

  std::shared_ptr<UIButton> back;
  // The title bar hands its own back button out through the last argument; the pointer is checked
  // before use because it starts out null.
  titleBar_ = AccountTitleBar::make(size.width, kTitle, nullptr, &back);
  if (back) back->setHidden(true);  // the done button leaves this screen
  titleBar_->setBackgroundColor(UIColor::clearColor());
  done_ = UIButton::buttonWithType(UIButtonTypeCustom);
  done_->setFrame(CGRectMake(size.width - 60, top - 40, 60, 40));
  done_->setImage(UIImage::imageNamed(kDoneImageName), UIControlStateNormal);
  // Equal and opposite insets move the image 20 points to the right without changing the room it
  // has, while the touch area stays 60 points wide.
  done_->setImageEdgeInsets(UIEdgeInsetsMake(0, 20, 0, -20));
  done_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->GoBack();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(done_);
  view()->addSubview(titleBar_);

  // Stays hidden until loaded has filled it, so no empty banner or blank page shows during the
  // request.
  content_ = std::make_shared<UIView>(CGRectMake(0, top, size.width, size.height - top));
  content_->setBackgroundColor(UIColor::clearColor());
  content_->setHidden(true);
  banner_ = std::make_shared<UIImageView>(CGRectMake(0, 0, size.width, 160));
  banner_->setBackgroundColor(UIColor::clearColor());
  content_->addSubview(banner_);
  bannerSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  bannerSpinner_->setCenter(CGPointMake(size.width / 2, 80));
  bannerSpinner_->setHidesWhenStopped(true);
  content_->addSubview(bannerSpinner_);
  web_ = std::make_shared<UIWebView>(CGRectMake(0, 160, size.width, size.height - top - 160));
  web_->setBackgroundColor(UIColor::clearColor());
  web_->setScalesPageToFit(true);
  content_->addSubview(web_);
  // Placed under the title bar in the view order, so the bar and its done button stay on top.
  view()->insertSubviewBelow(content_, titleBar_.get());

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(size.width / 2, size.height / 2));
  spinner_->setHidesWhenStopped(true);
  view()->addSubview(spinner_);
  messageView_ = MessageView::create(view()->bounds());
  messageView_->setAlpha(0);
  view()->addSubview(messageView_);

  spinner_->startAnimating();
  loading_ = true;
  // Built before the work is queued and captured by value, so the background step reads nothing
  // from the screen.
  const std::string url = ContestRequests::address("describe.jspx");
  MainQueueReply::run(
      DispatchQueue::global(), weak,
      [url]() -> std::optional<Json> {
        Asyhttp_request request;
        request.setFTimeOut(20);
        // A failed request and an empty body are treated alike: both reach loaded as no reply.
        if (!request.GetDataWithUrl(url) || request.revData().empty()) return std::nullopt;
        return readDescription(request.revData());
      },
      [weak](std::optional<Json> reply) {
        if (auto screen = weak.lock()) screen->loaded(std::move(reply));
      });
}

// Ends the loading state first, whatever the outcome, and only then looks at the reply. The
// content is revealed on the last line alone, so each early return leaves it hidden.
void AboutBeautifulCampusViewController::loaded(std::optional<Json> reply) {
  loading_ = false;
  spinner_->stopAnimating();
  if (!reply) return;
  // The Json() default turns a missing key into null, which fails the type check below; get is
  // reached only for a number. Both 1 and 1.0 count as success.
  const Json result = reply->value("result", Json());
  if (!result.is_number() || result.get<double>() != 1) {
    const Json message = reply->value("errorMsg", Json());
    if (message.is_string() && !message.get<std::string>().empty())
      UIAlertView::create("", message.get<std::string>(), {}, "确定")->show();
    return;
  }
  const Json msg = reply->value("msg", Json());
  // Gives an empty string when msg is not an object, the key is missing or its value is not a
  // string, so the callers need no checks of their own.
  const auto text = [&](const char* key) {
    const Json value = msg.is_object() ? msg.value(key, Json()) : Json();
    return value.is_string() ? value.get<std::string>() : std::string();
  };
  const std::string image = text("image");
  if (!image.empty()) {
    bannerSpinner_->startAnimating();
    banner_->setImage(UIImage::imageNamed(kBannerPlaceholder));
    std::weak_ptr<AboutBeautifulCampusViewController> weak =
        std::static_pointer_cast<AboutBeautifulCampusViewController>(sharedController());
    ContestPictures::load(image, "big", weak, [weak](std::shared_ptr<UIImage> picture) {
      auto screen = weak.lock();
      if (!screen) return;
      // Without a picture the placeholder stays in the banner; the spinner stops in both cases.
      if (picture) screen->banner_->setImage(picture);
      screen->bannerSpinner_->stopAnimating();
    });
  }
  web_->loadHTMLString(text("des"), "");
  content_->setHidden(false);
}

void AboutBeautifulCampusViewController::GoBack() { dismissViewControllerAnimated(true); }

// Three outcomes, tested in this order: user type code 1 goes on to publishing, login status 1
// only shows the waiting message, and anything else offers the login alert.
void AboutBeautifulCampusViewController::partakeButtonDown() {
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) {
    if (auto delegate = delegate_.lock()) delegate->displayPublishPhotoView();
    dismissViewControllerAnimated(true);
    return;
  }
  if (BaseUserConfigInfo::getCurrLoginEventStatus() == 1) {
    messageView_->displayMessage(kLoggingInText);
    return;
  }
  // Kept in a member so that didDismissWithButtonIndex can tell this alert from others.
  loginAlert_ = UIAlertView::create("", kNotLoggedInText,
                                    std::static_pointer_cast<AboutBeautifulCampusViewController>(sharedController()),
                                    "取消", {"确定"});
  loginAlert_->show();
}

void AboutBeautifulCampusViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != loginAlert_.get()) return;
  loginAlert_.reset();
  // Index 0 is the cancel button, so 1 is the first of the other buttons, "确定".
  if (buttonIndex != 1) return;
  // Posted from the completion handler, so the login screen is asked for after this one has gone,
  // not while its dismissal is still running.
  dismissViewControllerAnimated(true, [] {
    NSNotificationCenter::defaultCenter().postNotificationName(AccountNotifications::kToPresentUserLoginComponent);
  });
}
