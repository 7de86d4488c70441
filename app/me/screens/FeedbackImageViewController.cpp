/*
 * Shows one picked picture full screen under a bar with a back and a submit button, and hands the
 * picture to the delegate on submit. viewDidLoad builds the views and routes the two buttons and
 * the tap to GoBack, submitImage and toggleBottomBar. The picture has to be set before the view
 * loads: it is put into the image view there, and setSelectImage changes nothing on screen
 * afterwards. shouldReceiveTouch keeps the tap and the bar's buttons apart.
 */
#include "app/me/screens/FeedbackImageViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/RemoteImageManager.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

UIColor feedbackPreviewBlue() { return UIColor::colorWithRGB255(14, 111, 231); }

}  // namespace

std::shared_ptr<FeedbackImageViewController> FeedbackImageViewController::create() {
  return std::make_shared<FeedbackImageViewController>();
}

// An empty name returns null before the cache is asked.
UIImagePtr FeedbackImageViewController::loadImageFromDisk(const FeedbackInfo& info) {
  if (info.imageName.empty()) return nullptr;
  return RemoteImageManager::imageFromCacheForKey(info.imageName);
}

void FeedbackImageViewController::viewDidLoad() {
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();

  imageView_ = std::make_shared<UIImageView>();
  imageView_->setFrame(bounds);
  imageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  imageView_->setContentMode(UIViewContentModeScaleAspectFit);
  imageView_->setBackgroundColor(UIColor::clearColor());
  imageView_->setImage(selectImage_);
  root.addSubview(imageView_);

  // The flexible top margin keeps the bar at the bottom edge when the view is resized. In a view
  // 568 high it starts at 568 - 64 = 504.
  bottomBar_ = std::make_shared<ToolbarWithTitle>(
      CGRectMake(0, bounds.size.height - kBottomBarHeight, bounds.size.width, kBottomBarHeight));
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  bottomBar_->setHaveBackground(false);
  if (auto tile = UIImage::imageNamed("feedback_image_selecte_bottom_bar.png")) {
    bottomBar_->setBackgroundColor(UIColor::colorWithPatternImage(tile));
  }
  root.addSubview(bottomBar_);

  // The screen owns the views and these own their handlers, so a strong capture would form a cycle
  // and keep the screen alive after it is popped.
  auto weak = std::weak_ptr<FeedbackImageViewController>(
      std::static_pointer_cast<FeedbackImageViewController>(shared_from_this()));
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, 12, 40, 40));
  backButton_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
  backButton_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  // Equal and opposite insets move the picture 5 points left without changing its size.
  backButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, -5, 0, 5));
  backButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->GoBack();
      },
      UIControlEventTouchUpInside);
  bottomBar_->addSubview(backButton_);

  submitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Leaves 10 points free at the right: in a view 320 wide the button starts at 320 - 10 - 50 =
  // 260.
  submitButton_->setFrame(CGRectMake(bounds.size.width - 10 - 50, 19, 50, 25));
  submitButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  submitButton_->setTitle(std::string("提交"), UIControlStateNormal);
  submitButton_->setTitleColor(feedbackPreviewBlue(), UIControlStateNormal);
  if (submitButton_->titleLabel()) submitButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  submitButton_->layer().setBorderWidth(1);
  submitButton_->layer().setBorderColor(feedbackPreviewBlue());
  submitButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->submitImage();
      },
      UIControlEventTouchUpInside);
  bottomBar_->addSubview(submitButton_);

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto self = weak.lock()) self->toggleBottomBar();
  });
  // As the delegate, the screen gets shouldReceiveTouch calls for this recognizer.
  tap->setDelegate(weak);
  tap->setDelaysTouchesBegan(true);
  root.addGestureRecognizer(tap);
}

// Refuses touches inside the bar, so that a press on a button doesn't also toggle the bar. The
// point is in the bar's own coordinates, hence the comparison with bounds and not with the frame.
bool FeedbackImageViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  if (!bottomBar_) return true;
  const CGPoint point = touch.locationInView(bottomBar_.get());
  return !CGRectContainsPoint(bottomBar_->bounds(), point);
}

void FeedbackImageViewController::GoBack() {
  if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// With the delegate gone nothing happens. The screen doesn't pop itself after handing over the
// picture.
void FeedbackImageViewController::submitImage() {
  if (auto delegate = delegate_.lock()) delegate->FeedbackImageViewControllerSubmitImage(selectImage_);
}

void FeedbackImageViewController::toggleBottomBar() {
  std::weak_ptr<ToolbarWithTitle> bar = bottomBar_;
  UIView::animateWithDuration(0.3, 0.1, UIViewAnimationOptionCurveLinear,
                              [bar] {
                                auto shown = bar.lock();
                                if (!shown) return;
                                // The bar's alpha is the state itself, with no separate flag to
                                // keep in step: at alpha 1 the bar goes to 0 and the status bar is
                                // hidden, and at 0 both come back.
                                const bool visible = shown->alpha() > 0;
                                shown->setAlpha(visible ? 0 : 1);
                                UIApplication::sharedApplication().setStatusBarHidden(visible);
                              },
                              nullptr);
}
