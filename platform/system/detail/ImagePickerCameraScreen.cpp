#include "platform/system/detail/ImagePickerCameraScreen.h"

#include "platform/system/CameraPictureSource.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"

ImagePickerCameraScreen::ImagePickerCameraScreen(std::weak_ptr<UIImagePickerController> picker)
    : picker_(std::move(picker)) {}

void ImagePickerCameraScreen::loadView() {
  UIViewController::loadView();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::blackColor());
  const CGRect bounds = root.bounds();

  viewfinder_ = std::make_shared<UIImageView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - kBarHeight));
  viewfinder_->setContentMode(UIViewContentModeScaleAspectFit);
  viewfinder_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The camera shows nothing while it is refused.
  if (MediaAccess::status(MediaService::Camera) != MediaAuthorization::Denied &&
      MediaAccess::status(MediaService::Camera) != MediaAuthorization::Restricted)
    viewfinder_->setImage(CameraPictureSource::takePicture());
  root.addSubview(viewfinder_);

  bar_ = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kBarHeight, bounds.size.width, kBarHeight));
  bar_->setTag(kBarTag);
  bar_->setBackgroundColor(UIColor::colorWithWhite(0.08, 1));
  bar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  std::weak_ptr<UIImagePickerController> picker = picker_;
  auto cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel->setFrame(CGRectMake(10, (kBarHeight - 44) / 2, 70, 44));
  cancel->setTitle("取消", UIControlStateNormal);
  cancel->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  cancel->addTarget([picker](UIControl&, UIEvent*) { if (auto p = picker.lock()) p->cancel(); },
                    UIControlEventTouchUpInside);
  auto shutter = UIButton::buttonWithType(UIButtonTypeCustom);
  shutter->setTag(kShutterTag);
  shutter->setFrame(CGRectMake((bounds.size.width - 66) / 2, (kBarHeight - 66) / 2, 66, 66));
  shutter->setBackgroundColor(UIColor::whiteColor());
  shutter->layer().setCornerRadius(33);
  shutter->layer().setBorderWidth(5);
  shutter->layer().setBorderColor(UIColor::colorWithWhite(0.6, 1));
  shutter->addTarget([picker](UIControl&, UIEvent*) { if (auto p = picker.lock()) p->takePicture(); },
                     UIControlEventTouchUpInside);
  bar_->addSubview(cancel);
  bar_->addSubview(shutter);
  root.addSubview(bar_);
  refresh();
}

void ImagePickerCameraScreen::viewWillAppear(bool animated) {
  if (UINavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void ImagePickerCameraScreen::refresh() {
  if (!isViewLoaded()) return;
  auto picker = picker_.lock();
  const bool controls = !picker || picker->showsCameraControls();
  bar_->setHidden(!controls);
  const std::shared_ptr<UIView> overlay = picker ? picker->cameraOverlayView() : nullptr;
  if (overlay_ != overlay) {
    if (overlay_) overlay_->removeFromSuperview();
    overlay_ = overlay;
    if (overlay_) view()->addSubview(overlay_);
  }
}
