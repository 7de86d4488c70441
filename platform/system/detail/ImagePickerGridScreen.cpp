/*
 * Lays one album's assets out as a scrolling grid of buttons and turns a tap into a result for the
 * picker. loadView collects the assets into assets_ and then builds a tile for each; the index
 * into that list ties a tile, its tag and its tap handler to an asset, so the list must keep its
 * order afterwards. The picker is held weakly and locked only at the moment of use. A video goes
 * straight to finishPicking, while a picture is decoded first and goes to pickImage.
 */
#include "platform/system/detail/ImagePickerGridScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"

ImagePickerGridScreen::ImagePickerGridScreen(std::weak_ptr<UIImagePickerController> picker, ALAssetsGroupPtr group)
    : picker_(std::move(picker)), group_(std::move(group)) {}

void ImagePickerGridScreen::loadView() {
  UIViewController::loadView();
  setTitle(group_->name());
  // The handler captures a copy of the weak pointer and not this screen, so the Cancel button does
  // not keep the picker alive.
  std::weak_ptr<UIImagePickerController> picker = picker_;
  navigationItem().setRightBarButtonItem(UIBarButtonItem::withSystemItem(
      UIBarButtonSystemItemCancel, [picker](UIBarButtonItem&) { if (auto p = picker.lock()) p->cancel(); }));

  group_->enumerateAssetsUsingBlock([this](const ALAssetPtr& asset, long, bool&) {
    if (asset) assets_.push_back(asset);
  });

  UIView& root = *view();
  const CGRect bounds = root.bounds();
  scroll_ = std::make_shared<UIScrollView>(bounds);
  scroll_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scroll_->setBackgroundColor(UIColor::whiteColor());
  // Rounds the side down to half a point, so four tiles and three gaps never exceed the width: 375
  // gives 369 / 4 = 92.25 and so 92, while 320 keeps its 78.5.
  const CGFloat side = std::floor((bounds.size.width - kSpacing * (kColumns - 1)) / kColumns * 2) / 2;
  for (size_t i = 0; i < assets_.size(); ++i) {
    const CGFloat x = static_cast<CGFloat>(i % kColumns) * (side + kSpacing);
    const CGFloat y = kSpacing + static_cast<CGFloat>(i / kColumns) * (side + kSpacing);
    scroll_->addSubview(tile(i, CGRectMake(x, y, side, side)));
  }
  // Rounds up so that a partly filled last row counts: 9 assets make (9 + 3) / 4 = 3 rows, no
  // assets make 0.
  const size_t rows = (assets_.size() + kColumns - 1) / kColumns;
  scroll_->setContentSize(CGSizeMake(bounds.size.width, kSpacing + static_cast<CGFloat>(rows) * (side + kSpacing)));
  // Under the status and navigation bars, as the view starts at the screen's top.
  scroll_->setContentInset(
      UIEdgeInsetsMake(UINavigationController::kStatusBarHeight + UINavigationBar::kHeight, 0, 0, 0));
  root.addSubview(scroll_);
}

std::shared_ptr<UIView> ImagePickerGridScreen::tile(size_t index, CGRect frame) {
  const ALAssetPtr& asset = assets_[index];
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTag(kTileTagBase + static_cast<long>(index));
  button->setClipsToBounds(true);
  button->setBackgroundColor(UIColor::colorWithWhite(0.15, 1));
  if (const UIImagePtr thumbnail = asset->thumbnail()) button->setBackgroundImage(thumbnail, UIControlStateNormal);
  if (asset->isVideo()) {
    // Rounded to whole seconds before the split, so 59.6 shows as 1:00 and not as 0:60.
    const long seconds = std::lround(asset->duration());
    auto length = std::make_shared<UILabel>(CGRectMake(4, frame.size.height - 18, frame.size.width - 8, 16));
    length->setText(stringWithFormat("%ld:%02ld", seconds / 60, seconds % 60));
    length->setTextAlignment(NSTextAlignmentRight);
    length->setFont(UIFont::systemFontOfSize(12));
    length->setTextColor(UIColor::whiteColor());
    length->setUserInteractionEnabled(false);
    button->addSubview(length);
  }
  // The screen owns the tile through scroll_, so a strong pointer in the handler would close a
  // cycle and neither would be freed.
  std::weak_ptr<ImagePickerGridScreen> weak = std::static_pointer_cast<ImagePickerGridScreen>(sharedController());
  button->addTarget([weak, index](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->pick(index); },
                    UIControlEventTouchUpInside);
  return button;
}

void ImagePickerGridScreen::viewWillAppear(bool animated) {
  if (UINavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
  // Opened at the newest pictures.
  const CGFloat top = scroll_->contentInset().top;
  // Negative when the content is shorter than the view. With an inset of 64 and a view 480 high,
  // content of 1000 opens at 520, but content of 243.5 gives -236.5, which is raised to -64 so
  // that the first row sits just below the bars.
  const CGFloat bottom = scroll_->contentSize().height - scroll_->bounds().size.height;
  scroll_->setContentOffset(CGPointMake(0, std::max(bottom, -top)));
}

void ImagePickerGridScreen::pick(size_t index) {
  auto picker = picker_.lock();
  if (!picker || index >= assets_.size()) return;
  const ALAssetPtr& asset = assets_[index];
  const ALAssetRepresentationPtr representation = asset->defaultRepresentation();
  if (asset->isVideo()) {
    UIImagePickerMediaInfo info;
    info.mediaType = kUTTypeMovie;
    info.referenceURL = representation->url();
    picker->finishPicking(std::move(info));
    return;
  }
  const UIImagePtr stored = representation->fullResolutionImage();
  if (!stored) return;  // a picture that does not decode cannot be picked
  picker->pickImage(UIImage::imageWithImage(*stored, representation->scale(),
                                            static_cast<UIImageOrientation>(representation->orientation())),
                    representation->url());
}
