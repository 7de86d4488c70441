/*
 * Keeps the list of chosen photos and draws it as a grid, while a separate pictures part handles
 * the taps, sheet and viewer. That part works directly on the strip's list and reports back when
 * it has changed it; the strip then redraws and tells the composer to refresh its button and
 * layout. `make` has to run before `build`, because the grid takes the pictures part as its
 * delegate.
 */
#include "app/notices/screens/send/NoticePhotoStrip.h"

#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/group/screens/widgets/ImageBarView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/TopicImages.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

std::shared_ptr<NoticePhotoStrip> NoticePhotoStrip::make(Host host) {
  auto strip = std::make_shared<NoticePhotoStrip>(std::move(host));
  // The strip owns the pictures part, so the part's callbacks hold the strip weakly; strong
  // references would keep both alive for good.
  std::weak_ptr<NoticePhotoStrip> weak = strip;
  TopicComposerPictures::Host pictures;
  pictures.lists = [weak]() -> TopicComposerPictures::Lists {
    auto strip = weak.lock();
    if (!strip) return {};
    return {nullptr, nullptr, &strip->photos_, static_cast<long>(kPhotoLimit)};
  };
  pictures.present = strip->host_.present;
  // Copied from the host here and called without a null check, so the host has to supply `push`.
  pictures.push = [push = strip->host_.push](const std::shared_ptr<UIViewController>& viewer) {
    viewer->setHidesBottomBarWhenPushed(true);
    push(viewer);
  };
  pictures.hideKeyboard = strip->host_.hideKeyboard;
  pictures.longPressBegan = strip->host_.hideKeyboard;
  pictures.changed = [weak] {
    if (auto strip = weak.lock()) strip->picturesChanged();
  };
  pictures.sheetParent = strip->host_.sheetParent;
  pictures.rowsChanged = [layout = strip->host_.layout] { UIView::animateWithDuration(0.2, layout); };
  pictures.viewer = [](const std::vector<std::string>& addresses, int64_t index,
                       std::weak_ptr<ImagePreviewViewControllerDelegate> delegate) {
    ImagePreviewRequest request;
    request.arrPreviewImg = addresses;
    request.curIndex = index;
    request.imageUrlType = 0;
    request.deleteHidden = false;
    request.delegate = std::move(delegate);
    return ScreenMakers::make(request);
  };
  strip->pictures_ = TopicComposerPictures::make(std::move(pictures));
  return strip;
}

void NoticePhotoStrip::build(UIView& parent, double width) {
  imageBar_ = ImageBarView::create(CGRectMake(0, 0, width, 0), 0);
  imageBar_->setBackgroundColor(UIColor::clearColor());
  imageBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  imageBar_->setMarginHorizontal(15);
  imageBar_->setSpacingHorizontal(10);
  imageBar_->setColumnCount(4);
  // Four columns share what is left after two margins of 15 and three gaps of 10, 60 in all: a
  // width of 320 gives items of 65.
  imageBar_->setItemWidth((width - 60) / 4);
  imageBar_->setLongPressDeleteEnable(true);
  imageBar_->setBottomLineHidden(true);
  imageBar_->setBarDelegate(std::static_pointer_cast<ImageBarViewDelegate>(pictures_));
  imageBar_->resetFrameHeight(imageBar_->defaultImageBarHeight());
  parent.addSubview(imageBar_);
  addTile_ = UIImage::imageNamed(kAddPhotoTile);
  setSelectedImgBarView();
}

void NoticePhotoStrip::setPhotos(std::vector<std::string> assetURLs) {
  if (assetURLs.size() > kPhotoLimit) assetURLs.resize(kPhotoLimit);
  photos_ = std::move(assetURLs);
  setSelectedImgBarView();
}

void NoticePhotoStrip::setSelectedImgBarView() {
  // Without a grid the selection still counts for the publish button, so the change is reported
  // but nothing is drawn or laid out.
  if (!imageBar_) {
    if (host_.selectionChanged) host_.selectionChanged();
    return;
  }
  std::vector<ImageBarItem> items;
  for (auto& thumbnail : TopicImages::thumbnailsWithAssetURLs(photos_)) items.emplace_back(std::move(thumbnail));
  // Eight thumbnails get the add tile as the ninth item; nine fill the grid and leave no tile.
  if (items.size() < kPhotoLimit) items.emplace_back(addTile_);
  imageBar_->setItems(items, addTile_);
  if (photos_.empty()) imageBar_->setAddMoreHintWithTitle(kAddPhotosHint);
  if (host_.selectionChanged) host_.selectionChanged();
  if (host_.layout) host_.layout();
}

// An emptied strip goes back to its first height.
void NoticePhotoStrip::picturesChanged() {
  setSelectedImgBarView();
  if (!imageBar_ || !photos_.empty()) return;
  CGRect bar = imageBar_->frame();
  bar.size.height = imageBar_->defaultImageBarHeight();
  imageBar_->setFrame(bar);
  // Redrawing above already asked for a layout, but with the old height, so a second one is needed
  // after the bar shrinks.
  if (host_.layout) host_.layout();
}
