#include "platform/system/detail/ImagePickerEditScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/system/UIImagePickerController.h"
#include "platform/system/detail/AssetPictures.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"

namespace image_picker_edit_screen {

std::shared_ptr<UIButton> barButton(const std::string& title, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  return button;
}

}  // namespace image_picker_edit_screen

ImagePickerEditScreen::ImagePickerEditScreen(std::weak_ptr<UIImagePickerController> picker, UIImagePtr original,
                                             std::string referenceURL, bool square, std::string backTitle,
                                             std::string chooseTitle)
    : picker_(std::move(picker)),
      original_(std::move(original)),
      referenceURL_(std::move(referenceURL)),
      square_(square),
      backTitle_(std::move(backTitle)),
      chooseTitle_(std::move(chooseTitle)) {}

CGRect ImagePickerEditScreen::squareFrame() {
  const CGRect bounds = view()->bounds();
  const CGFloat side = std::min(UIImagePickerController::kCropSide, bounds.size.width);
  return CGRectMake((bounds.size.width - side) / 2, (bounds.size.height - kBarHeight - side) / 2, side, side);
}

void ImagePickerEditScreen::loadView() {
  UIViewController::loadView();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::blackColor());
  const CGRect bounds = root.bounds();
  const CGSize size = original_->size();

  imageView_ = std::make_shared<UIImageView>(original_);
  if (square_) {
    const CGRect box = squareFrame();
    displayScale_ = box.size.width / std::max<CGFloat>(1, std::min(size.width, size.height));
    const CGSize shown = CGSizeMake(size.width * displayScale_, size.height * displayScale_);
    imageView_->setFrame(CGRectMake(box.origin.x - (shown.width - box.size.width) / 2,
                                    box.origin.y - (shown.height - box.size.height) / 2, shown.width, shown.height));
  } else {
    const CGFloat room = bounds.size.height - kBarHeight;
    displayScale_ = std::min(bounds.size.width / std::max<CGFloat>(1, size.width),
                             room / std::max<CGFloat>(1, size.height));
    const CGSize shown = CGSizeMake(size.width * displayScale_, size.height * displayScale_);
    imageView_->setFrame(
        CGRectMake((bounds.size.width - shown.width) / 2, (room - shown.height) / 2, shown.width, shown.height));
  }
  root.addSubview(imageView_);

  if (square_) {
    // Shade outside the square, and its white edge.
    const CGRect box = squareFrame();
    const UIColor shade = UIColor::colorWithWhite(0, 0.6);
    for (const CGRect part :
         {CGRectMake(0, 0, bounds.size.width, box.origin.y),
          CGRectMake(0, CGRectGetMaxY(box), bounds.size.width, bounds.size.height - CGRectGetMaxY(box))}) {
      auto cover = std::make_shared<UIView>(part);
      cover->setBackgroundColor(shade);
      cover->setUserInteractionEnabled(false);
      root.addSubview(cover);
    }
    auto edge = std::make_shared<UIView>(box);
    edge->layer().setBorderWidth(1);
    edge->layer().setBorderColor(UIColor::whiteColor());
    edge->setUserInteractionEnabled(false);
    root.addSubview(edge);
    std::weak_ptr<ImagePickerEditScreen> weak =
        std::static_pointer_cast<ImagePickerEditScreen>(sharedController());
    root.addGestureRecognizer(std::make_shared<UIPanGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
      if (auto self = weak.lock()) self->moveImage(recognizer);
    }));
  }

  auto bar = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kBarHeight, bounds.size.width, kBarHeight));
  bar->setBackgroundColor(UIColor::colorWithWhite(0.1, 0.9));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  std::weak_ptr<ImagePickerEditScreen> weak = std::static_pointer_cast<ImagePickerEditScreen>(sharedController());
  auto backButton = image_picker_edit_screen::barButton(backTitle_, CGRectMake(10, 14, 90, 44));
  backButton->addTarget([weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->back(); },
                        UIControlEventTouchUpInside);
  auto chooseButton =
      image_picker_edit_screen::barButton(chooseTitle_, CGRectMake(bounds.size.width - 100, 14, 90, 44));
  chooseButton->addTarget([weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->choose(); },
                          UIControlEventTouchUpInside);
  bar->addSubview(backButton);
  bar->addSubview(chooseButton);
  root.addSubview(bar);
}

void ImagePickerEditScreen::viewWillAppear(bool animated) {
  if (UINavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void ImagePickerEditScreen::moveImage(UIGestureRecognizer& recognizer) {
  auto& pan = static_cast<UIPanGestureRecognizer&>(recognizer);
  if (pan.state() == UIGestureRecognizerStateBegan) panStart_ = imageView_->frame().origin;
  const CGPoint moved = pan.translationInView(view());
  const CGRect box = squareFrame();
  CGRect frame = imageView_->frame();
  // The picture keeps covering the square.
  frame.origin.x = std::clamp(panStart_.x + moved.x, CGRectGetMaxX(box) - frame.size.width, box.origin.x);
  frame.origin.y = std::clamp(panStart_.y + moved.y, CGRectGetMaxY(box) - frame.size.height, box.origin.y);
  imageView_->setFrame(frame);
}

CGRect ImagePickerEditScreen::cropRect() {
  const CGRect box = squareFrame();
  const CGRect frame = imageView_->frame();
  const CGFloat side = box.size.width / displayScale_;
  const CGSize size = original_->size();
  const CGFloat x = std::clamp((box.origin.x - frame.origin.x) / displayScale_, CGFloat(0), size.width - side);
  const CGFloat y = std::clamp((box.origin.y - frame.origin.y) / displayScale_, CGFloat(0), size.height - side);
  return CGRectMake(x, y, side, side);
}

void ImagePickerEditScreen::choose() {
  auto picker = picker_.lock();
  if (!picker) return;
  UIImagePickerMediaInfo info;
  info.originalImage = original_;
  info.referenceURL = referenceURL_;
  if (square_) {
    const CGRect crop = cropRect();
    const int side = static_cast<int>(
        std::min(UIImagePickerController::kEditedPixelSide, std::floor(crop.size.width * original_->scale())));
    info.cropRect = crop;
    info.editedImage = AssetPictures::cropped(*original_, crop, std::max(side, 1), std::max(side, 1));
  }
  picker->finishPicking(std::move(info));
}

void ImagePickerEditScreen::back() {
  auto picker = picker_.lock();
  if (!picker) return;
  if (picker->viewControllers().size() > 1) picker->popViewControllerAnimated(true);
}
