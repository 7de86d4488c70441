#include "app/course/screens/pages/VerificationCodeViewController.h"

#include <algorithm>

#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CoursePageCalls.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "app/foundation/GlobalEncoder.h"

namespace verification_page_detail {

constexpr CGFloat kCaptchaAreaHeight = 250;
constexpr CGFloat kCaptchaPictureWidth = 120;
constexpr CGFloat kCaptchaPictureHeight = 60;
constexpr double kCaptchaPictureTimeout = 10;

UIColor captchaGreen() { return UIColor::colorWithRGB255(123, 158, 49); }

}  // namespace verification_page_detail

VerificationCodeViewController::VerificationCodeViewController() = default;

VerificationCodeViewController::~VerificationCodeViewController() {
  pictureRequest_.cancel();
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

void VerificationCodeViewController::install() {
  // A request read with faults opens on an empty demand (no picture to load).
  ScreenMakers::registerRequest<VerificationCodeRequest>(
      [](const VerificationCodeRequest& request) -> std::shared_ptr<UIViewController> {
        auto page = std::make_shared<VerificationCodeViewController>();
        page->setDataModel(request.faulty ? VerificationModel() : request.demand);
        return page;
      });
}

std::shared_ptr<VerificationCodeViewController> VerificationCodeViewController::presentFrom(
    UIViewController& opener, const VerificationModel& demand, std::weak_ptr<VerificationCodeGoBackDelegate> delegate) {
  auto& flag = verificationInfo::sharedVerificationInfo();
  if (flag.hidden() || opener.presentedViewController()) return nullptr;
  auto page = std::make_shared<VerificationCodeViewController>();
  page->setDataModel(demand);
  page->setDelegate(std::move(delegate));
  // Set at once, so a demand arriving during the animation opens nothing either.
  flag.setHidden(true);
  opener.presentViewController(page, true);
  return page;
}

std::shared_ptr<VerificationCodeViewController> VerificationCodeViewController::presentOnTop(
    UIViewController& opener, const VerificationModel& demand, std::weak_ptr<VerificationCodeGoBackDelegate> delegate) {
  UINavigationController* stack = opener.navigationController();
  if (stack && stack->topViewController() != &opener) return nullptr;
  if (UIWindow* window = UIApplication::sharedApplication().keyWindow()) {
    if (auto* tabs = dynamic_cast<UITabBarController*>(window->rootViewController().get());
        tabs && tabs->selectedViewController() != stack)
      return nullptr;
  }
  return presentFrom(opener, demand, std::move(delegate));
}

std::string VerificationCodeViewController::checkAddress(const VerificationModel& model, const std::string& typed) {
  return GlobalEncoder::URLEscapedAddress(model.unlock_form_path + "?" + model.unlock_form_ucodename + "=" +
                            Strings::trimWhitespace(typed));
}

void VerificationCodeViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  using namespace verification_page_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat width = root.bounds().size.width;
  std::weak_ptr<VerificationCodeViewController> weak =
      std::static_pointer_cast<VerificationCodeViewController>(sharedController());
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto page = weak.lock()) page->view()->endEditing(true);
  });
  tap->setCancelsTouchesInView(false);
  root.addGestureRecognizer(tap);

  toolbar_ = CourseTitleBar::make(width, kTitle, [weak] {
    if (auto page = weak.lock()) page->goBack();
  }, &backButton_);

  scroll_ = std::make_shared<UIScrollView>(CGRectMake(0, CourseTitleBar::kHeight, width, kCaptchaAreaHeight));
  scroll_->setBackgroundColor(UIColor::clearColor());
  scroll_->setContentSize(CGSizeMake(width, kCaptchaAreaHeight));
  root.addSubview(scroll_);

  picture_ = std::make_shared<UIImageView>(
      CGRectMake((width - kCaptchaPictureWidth) / 2, 25, kCaptchaPictureWidth, kCaptchaPictureHeight));
  failureLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, kCaptchaPictureWidth, kCaptchaPictureHeight));
  failureLabel_->setText(kPictureFailedText);
  failureLabel_->setTextAlignment(NSTextAlignmentCenter);
  failureLabel_->setFont(getDefaultFontWithSize(14));
  failureLabel_->setTextColor(UIColor::colorWithWhite(0.6, 1));
  failureLabel_->setHidden(true);
  picture_->addSubview(failureLabel_);
  pictureSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  pictureSpinner_->setFrame(CGRectMake(50, 20, 20, 20));
  pictureSpinner_->setHidesWhenStopped(true);
  picture_->addSubview(pictureSpinner_);
  scroll_->addSubview(picture_);

  changeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  changeButton_->setFrame(CGRectMake(picture_->frame().origin.x + kCaptchaPictureWidth, 55, 50, 30));
  changeButton_->setTitle(std::string(kChangeTitle), UIControlStateNormal);
  changeButton_->titleLabel()->setFont(getDefaultFontWithSize(15));
  changeButton_->setTitleColor(captchaGreen(), UIControlStateNormal);
  changeButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->changePicture();
  }, UIControlEventTouchUpInside);
  scroll_->addSubview(changeButton_);

  codeField_ = std::make_shared<UITextField>(CGRectMake(15, 105, width - 30, 47));
  codeField_->setBorderStyle(UITextBorderStyleRoundedRect);
  codeField_->setPlaceholder(kPlaceholder);
  codeField_->setFont(getDefaultFontWithSize(15));
  codeField_->setTextColor(UIColor::colorWithWhite(0.6, 1));
  codeField_->setClearButtonMode(UITextFieldViewModeAlways);
  codeField_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(weak.lock()));
  scroll_->addSubview(codeField_);

  confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  confirmButton_->setFrame(CGRectMake((width - 280) / 2, 185 - 18, 280, 36));
  confirmButton_->setTitle(std::string(kConfirmTitle), UIControlStateNormal);
  confirmButton_->titleLabel()->setFont(getDefaultFontWithSize(15));
  confirmButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  confirmButton_->setBackgroundColor(UIColor::colorWithRGB255(123, 159, 49));
  confirmButton_->layer().setCornerRadius(3);
  confirmButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->confirm();
  }, UIControlEventTouchUpInside);
  scroll_->addSubview(confirmButton_);
  confirmSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  confirmSpinner_->setFrame(CGRectMake((width - 20) / 2, 177 - 10, 20, 20));
  confirmSpinner_->setHidesWhenStopped(true);
  scroll_->addSubview(confirmSpinner_);

  root.addSubview(toolbar_);
  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                         [weak](const NSNotification& notification) {
                                                           if (auto page = weak.lock()) page->keyboardWillShow(notification);
                                                         }));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                         [weak](const NSNotification&) {
                                                           if (auto page = weak.lock()) page->keyboardWillHide();
                                                         }));
  loadPicture();
}

void VerificationCodeViewController::keyboardWillShow(const NSNotification& notification) {
  if (!scroll_ || !view()->window()) return;
  const CGRect keys =
      view()->convertRectFromView(UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey), nullptr);
  CGRect area = scroll_->frame();
  const CGFloat room = keys.origin.y - area.origin.y;
  area.size.height = std::max<CGFloat>(0, std::min(verification_page_detail::kCaptchaAreaHeight, room));
  scroll_->setFrame(area);
  // From the field's top to a little below the button.
  CGRect wanted = CGRectUnion(codeField_->frame(), confirmButton_->frame());
  wanted.size.height += 8;
  scroll_->scrollRectToVisible(wanted, false);
}

void VerificationCodeViewController::keyboardWillHide() {
  if (!scroll_) return;
  CGRect area = scroll_->frame();
  area.size.height = verification_page_detail::kCaptchaAreaHeight;
  scroll_->setFrame(area);
  scroll_->setContentOffset(CGPointMake(0, 0));
}

void VerificationCodeViewController::viewDidLayoutSubviews() {
  if (!picture_) return;
  CGRect frame = picture_->frame();
  frame.origin.x = (view()->bounds().size.width - frame.size.width) / 2;
  picture_->setFrame(frame);
}

bool VerificationCodeViewController::textFieldShouldReturn(UITextField& field) {
  field.resignFirstResponder();
  return true;
}

void VerificationCodeViewController::changePicture() {
  failureLabel_->setHidden(true);
  loadPicture();
}

void VerificationCodeViewController::loadPicture() {
  pictureSpinner_->startAnimating();
  const std::string address = GlobalEncoder::URLEscapedAddress(dataModel_.verify_png_path);
  pictureRequest_.cancel();
  std::weak_ptr<VerificationCodeViewController> weak =
      std::static_pointer_cast<VerificationCodeViewController>(sharedController());
  pictureRequest_ = CoursePageCalls::fetchPicture(
      address, verification_page_detail::kCaptchaPictureTimeout, false, [weak, address](CoursePageCalls::Picture answer) {
    auto page = weak.lock();
    if (!page) return;
    ++page->picturesAnswered_;
    // An answer for an address no longer asked for is dropped.
    if (GlobalEncoder::URLEscapedAddress(page->dataModel_.verify_png_path) != address) return;
    auto image = answer.kind == CoursePageCalls::Picture::Kind::kPicture ? UIImage::imageWithData(answer.data)
                                                                         : nullptr;
    // A failed request and a body that is no picture both say so (a spinner
    // turning for ever would look like a hang); "换一个" tries again.
    if (!image) {
      page->pictureSpinner_->stopAnimating();
      page->picture_->setImage(nullptr);
      page->failureLabel_->setHidden(false);
      return;
    }
    // No captcha picture stays cached under its address.
    ImageCache::sharedImageCache().removeImageForKey(address);
    page->picture_->setImage(image);
    page->pictureSpinner_->stopAnimating();
  });
}

void VerificationCodeViewController::confirm() {
  const std::string address = checkAddress(dataModel_, codeField_->text());
  confirmSpinner_->startAnimating();
  std::weak_ptr<VerificationCodeViewController> weak =
      std::static_pointer_cast<VerificationCodeViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(),
      [address] {
        const bool accepted = CourseApi::parseVerCode(address);
        return accepted;
      },
      [weak](auto accepted) {
        auto page = weak.lock();
        if (!page) return;
        page->success_ = accepted;
        ++page->checksAnswered_;
        page->confirmSpinner_->stopAnimating();
        if (accepted) {
          page->close(true);
        } else {
          UIAlertView::create("", kRefusedMessage, {}, std::string(kConfirmTitle))->show();
        }
      });
}

void VerificationCodeViewController::goBack() { close(false); }

void VerificationCodeViewController::close(bool accepted) {
  if (auto d = delegate()) {
    if (accepted) d->VerificationCodeSuccessGoBack();
    else d->VerificationCodeGoBackBtnPressed();
  }
  pictureRequest_.cancel();
  dismissViewControllerAnimated(true, [] {
    auto& flag = verificationInfo::sharedVerificationInfo();
    if (flag.hidden()) flag.setHidden(false);
  });
}
