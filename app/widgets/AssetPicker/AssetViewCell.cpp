/*
 * Shows one row of the asset grid and turns touches into selection, preview or camera calls.
 * Binding runs downwards, from the row to its items and on to their touch layers. A touch runs the
 * other way: the touch layer tells its item, the item tells the row, and the row tells the grid,
 * each through a weak delegate. Whether a tap may select is asked along the same path. The
 * selection list belongs to the grid; the touch layer keeps only a flag for what it shows.
 */
#include "app/widgets/AssetPicker/AssetViewCell.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/AssetPicker/AssetPickerResources.h"
#include "app/widgets/NSDateTimeInterval.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITouch.h"

// --- TapAssetView ---

UIColor TapAssetView::selectedColor() { return UIColor::colorWithWhite(1, 0.3); }
UIColor TapAssetView::disabledColor() { return UIColor::colorWithWhite(1, 0.9); }

TapAssetView::TapAssetView(CGRect frame, long selectViewMode) : UIView(frame), selectViewMode_(selectViewMode) {
  const UIImagePtr mark = AssetPickerResources::image(kCheckedImage);
  const CGSize size = mark ? mark->size() : CGSizeMake(24, 24);
  // With a mark of 24 by 24 in a 78 by 78 item, x is 54, and y is 54 in mode 1 and 0 in every
  // other mode. The checked picture gives the size for both marks.
  const CGFloat y = selectViewMode_ == 1 ? frame.size.height - size.height : 0;
  selectView_ = std::make_shared<UIImageView>(CGRectMake(frame.size.width - size.width, y, size.width, size.height));
  selectView_->setImage(AssetPickerResources::image(kUncheckedImage));
  addSubview(selectView_);
}

TapAssetView::~TapAssetView() = default;

void TapAssetView::setDisabled(bool disabled) {
  disabled_ = disabled;
  setBackgroundColor(disabled ? disabledColor() : UIColor::clearColor());
}

void TapAssetView::showState(bool selected) {
  setBackgroundColor(selected ? selectedColor() : UIColor::clearColor());
  selectView_->setImage(AssetPickerResources::image(selected ? kCheckedImage : kUncheckedImage));
}

void TapAssetView::setSelected(bool selected) {
  // The disabled look wins over the selection: whatever is passed, the item keeps its white veil
  // and the unchecked mark.
  if (disabled_) {
    setBackgroundColor(disabledColor());
    selectView_->setImage(AssetPickerResources::image(kUncheckedImage));
    return;
  }
  selected_ = selected;
  showState(selected);
}

bool TapAssetView::rectContainsPoint(CGPoint point, CGRect rect) const {
  const CGFloat w = rect.size.width, h = rect.size.height;
  // This is the horizontal plus the vertical distance from the mark's corner. In a square of side
  // 78 the limit is 78, which is the diagonal: the point (60, 50) in mode 1 gives 18 + 28 = 46 and
  // lies on the mark's half, while (10, 20) gives 68 + 58 = 126 and does not. Only the size of the
  // rectangle is read, so its origin does not matter.
  const CGFloat reach = selectViewMode_ == 1 ? (w - point.x) + (h - point.y) : (w - point.x) + point.y;
  return reach * reach <= w * h;
}

// The touch ends the gesture here; nothing goes on to the cell or the table.
void TapAssetView::touchesBegan(const UITouchSet&, UIEvent*) {}

void TapAssetView::touchesEnded(const UITouchSet& touches, UIEvent*) {
  if (disabled_ || touches.empty()) return;
  auto delegate = delegate_.lock();
  const bool mayTap = !delegate || delegate->shouldTap();
  // The camera item is handled before the halves are looked at, so a tap anywhere on it counts.
  if (isCamera_) {
    if (!mayTap && !selected_) {
      if (delegate) delegate->showSelectMessage("");
    } else if (delegate) {
      delegate->touchSelectCameraView();
    }
    return;
  }
  const CGPoint point = touches.front()->locationInView(this);
  // This comes before the limit check, so the preview still opens when no more can be selected.
  // Without a delegate there is no preview, and the whole item toggles.
  if (delegate && !rectContainsPoint(point, frame())) {
    delegate->showAssetPreview();
    return;
  }
  if (!mayTap && !selected_) {
    // The limit is reached; deselecting is always allowed.
    if (delegate) delegate->showSelectMessage("");
    return;
  }
  // The flag and the picture change first, so the delegate hears the new state.
  selected_ = !selected_;
  showState(selected_);
  if (delegate) delegate->touchSelect(selected_);
}

// --- VideoTitleView ---

void VideoTitleView::drawTextInRect(CGRect rect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  // Clear at the top to dark at three quarters down and below.
  const CGGradient gradient{{UIColor::colorWithWhite(0, 0), UIColor::colorWithWhite(0, 0.8)}, {0, 0.75}};
  const CGFloat midX = CGRectGetMidX(rect);
  // The gradient is drawn first because the time and the icon have to lie on top of it.
  c->drawLinearGradient(gradient, CGPointMake(midX, CGRectGetMinY(rect)), CGPointMake(midX, CGRectGetMaxY(rect)),
                        kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation);
  const std::string& time = text();
  if (!time.empty()) {
    const UIFontPtr textFont = font() ? font() : getDefaultFontWithSize(AssetItemView::kStripFontSize);
    // The time ends 2 short of the right edge and is cut at a width of 78. In a strip 78 wide, a
    // text of 30 starts at x 46.
    const CGFloat width = std::min<CGFloat>(sizeWithFont(time, textFont).width, 78);
    const CGFloat lineHeight = textFont->lineHeight();
    ::drawTextInRect(time, CGRectMake(rect.size.width - width - 2, (rect.size.height - lineHeight) / 2, width, lineHeight),
                   textFont, textColor(), NSLineBreakByTruncatingTail);
  }
  if (UIImagePtr icon = AssetPickerResources::image(kVideoIcon)) {
    const CGSize size = icon->size();
    c->drawImage(CGRectMake(2, (rect.size.height - size.height) / 2, size.width, size.height), *icon);
  }
}

// --- AssetItemView ---

AssetItemView::AssetItemView(CGRect frame, long selectViewMode) : UIView(frame), selectViewMode_(selectViewMode) {
  setOpaque(true);
  const CGRect bounds = CGRectMake(0, 0, frame.size.width, frame.size.height);
  imageView_ = std::make_shared<UIImageView>(bounds);
  imageView_->setContentMode(UIViewContentModeScaleAspectFill);
  imageView_->setClipsToBounds(true);
  addSubview(imageView_);
  videoTitle_ = std::make_shared<VideoTitleView>(CGRectMake(0, bounds.size.height - kStripHeight, bounds.size.width,
                                                            kStripHeight));
  videoTitle_->setHidden(true);
  videoTitle_->setFont(getDefaultFontWithSize(kStripFontSize));
  videoTitle_->setTextColor(UIColor::whiteColor());
  videoTitle_->setTextAlignment(NSTextAlignmentRight);
  videoTitle_->setBackgroundColor(UIColor::clearColor());
  addSubview(videoTitle_);
  // Added last, the touch layer lies over the picture and the strip and so receives the touches.
  tapAssetView_ = std::make_shared<TapAssetView>(bounds, selectViewMode_);
  addSubview(tapAssetView_);
}

AssetItemView::~AssetItemView() = default;

// Called for each new content of a reused view. The touch layer holds the item weakly, so the two
// do not keep each other alive.
void AssetItemView::bind(const AssetGridItem& item, const AssetSelectionFilter& filter, bool selected) {
  // The touch layer reports to this item; the item is owned by now.
  tapAssetView_->setDelegate(std::dynamic_pointer_cast<AssetItemView>(sharedView()));
  if (item.isCamera()) setCameraItemView();
  else setNormalItemView(item.asset, filter, selected);
}

// The asset must not be null. Whatever the camera item changes (content mode, background, mark,
// strip) is set again here, since the view may have shown the camera before.
void AssetItemView::setNormalItemView(const ALAssetPtr& asset, const AssetSelectionFilter& filter, bool selected) {
  asset_ = asset;
  imageView_->setContentMode(UIViewContentModeScaleAspectFill);
  UIImagePtr thumbnail = asset->aspectRatioThumbnail();
  // A video without a poster frame shows a dark tile under its strip.
  imageView_->setBackgroundColor(thumbnail ? std::nullopt : std::optional<UIColor>(UIColor::colorWithWhite(0.25)));
  imageView_->setImage(thumbnail);
  if (asset->isVideo()) {
    videoTitle_->setText(NSDateTimeInterval::timeDescriptionOfTimeInterval(asset->duration()));
    videoTitle_->setHidden(false);
  } else {
    videoTitle_->setHidden(true);
  }
  tapAssetView_->selectView().setHidden(false);
  // setDisabled has to run before setSelected: it resets the background, which would wipe out the
  // selected tint, and setSelected reads the disabled flag. An empty filter disables nothing.
  tapAssetView_->setDisabled(filter && !filter(asset));
  tapAssetView_->setSelected(selected);
  tapAssetView_->setIsCamera(false);
}

void AssetItemView::setCameraItemView() {
  asset_.reset();
  imageView_->setContentMode(UIViewContentModeCenter);
  imageView_->setImage(AssetPickerResources::image(kCameraImage));
  imageView_->setBackgroundColor(UIColor::colorWithWhite(229.0 / 255));
  videoTitle_->setHidden(true);
  tapAssetView_->selectView().setHidden(true);
  tapAssetView_->setIsCamera(true);
  // Enabling comes first, because setSelected returns early on a disabled view and would leave the
  // former asset's selected flag in place.
  tapAssetView_->setDisabled(false);
  tapAssetView_->setSelected(false);
}

void AssetItemView::setImageViewSelected(bool selected) { tapAssetView_->setSelected(selected); }

bool AssetItemView::shouldTap() {
  auto delegate = delegate_.lock();
  // For the camera item asset_ is null, so delegates up to the grid must accept a null asset in
  // this question.
  return !delegate || delegate->shouldSelectAsset(asset_);
}

void AssetItemView::touchSelect(bool selected) {
  if (auto delegate = delegate_.lock()) delegate->tapSelectHandle(selected, asset_);
}

void AssetItemView::showAssetPreview() {
  if (auto delegate = delegate_.lock()) delegate->showSelectAssetPreview(asset_);
}

void AssetItemView::touchSelectCameraView() {
  if (auto delegate = delegate_.lock()) delegate->tapSelectCameraViewHandle();
}

void AssetItemView::showSelectMessage(const std::string& message) {
  if (auto delegate = delegate_.lock()) delegate->showSelectMessageHandle(message);
}

// --- AssetViewCell ---

AssetViewCell::AssetViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
}

AssetViewCell::~AssetViewCell() = default;

std::vector<AssetItemView*> AssetViewCell::itemViews() const {
  std::vector<AssetItemView*> views;
  // bind appends new items at the end, so the order of the subviews is the order from left to
  // right. The pointers do not own the views and hold only while the content view keeps them.
  for (const auto& view : contentView().subviews())
    if (auto* item = dynamic_cast<AssetItemView*>(view.get())) views.push_back(item);
  return views;
}

bool AssetViewCell::selectedItemsContainsAsset(const ALAssetPtr& asset) const {
  auto delegate = delegate_.lock();
  // The camera item never counts as selected. Without a delegate nothing does, so the delegate has
  // to be set before bind.
  if (!delegate || !asset) return false;
  const auto& selection = delegate->indexPaths4SelectedItems();
  return std::find(selection.begin(), selection.end(), asset) != selection.end();
}

void AssetViewCell::bind(const std::vector<AssetGridItem>& items, const AssetSelectionFilter& filter,
                         CGFloat interitemSpacing, CGFloat lineSpacing, CGSize thumbnailSize, CGFloat firstX) {
  const std::vector<AssetItemView*> views = itemViews();
  const size_t n = items.size(), m = views.size();
  auto frameAt = [&](size_t i) {
    // With firstX 4, spacing 4 and width 75, item 2 starts at 4 + 79 * 2 = 162.
    return CGRectMake(firstX + (interitemSpacing + thumbnailSize.width) * static_cast<CGFloat>(i), lineSpacing,
                      thumbnailSize.width, thumbnailSize.height);
  };
  auto rebind = [&](AssetItemView& view, size_t i) {
    view.setFrame(frameAt(i));
    view.bind(items[i], filter, selectedItemsContainsAsset(items[i].asset));
  };
  if (m >= n) {
    // With 4 views and 3 items, view 3 is removed and views 2, 1 and 0 are bound again. The list
    // of views was taken beforehand, so a removal does not shift the indexes. With no items every
    // view goes.
    for (size_t i = m; i-- > 0;) {
      if (i >= n) views[i]->removeFromSuperview();
      else rebind(*views[i], i);
    }
    return;
  }
  auto self = std::dynamic_pointer_cast<AssetViewCell>(sharedView());
  for (size_t i = 0; i < n; ++i) {
    if (i < m) {
      rebind(*views[i], i);
      continue;
    }
    // The mode is fixed when the item view is made; a later setSelectViewMode does not reach views
    // that are reused.
    auto view = std::make_shared<AssetItemView>(frameAt(i), selectViewMode_);
    view->setDelegate(self);
    view->bind(items[i], filter, selectedItemsContainsAsset(items[i].asset));
    view->setImageViewSelected(i < selectedStatus_.size() && selectedStatus_[i]);
    contentView().addSubview(view);
  }
}

bool AssetViewCell::shouldSelectAsset(const ALAssetPtr& asset) {
  auto delegate = delegate_.lock();
  return !delegate || delegate->shouldSelectAsset(asset);
}

void AssetViewCell::tapSelectHandle(bool selected, const ALAssetPtr& asset) {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  // The single callback of the item becomes two calls here; the flag is the state after the tap.
  if (selected) delegate->didSelectAsset(asset);
  else delegate->didDeselectAsset(asset);
}

void AssetViewCell::showSelectAssetPreview(const ALAssetPtr& asset) {
  if (auto delegate = delegate_.lock()) delegate->showSelectCellAssetPreview(asset);
}

void AssetViewCell::tapSelectCameraViewHandle() {
  if (auto delegate = delegate_.lock()) delegate->didSelectCameraAssetView();
}

void AssetViewCell::showSelectMessageHandle(const std::string& message) {
  if (auto delegate = delegate_.lock()) delegate->showSelectMessageAssetView(message);
}
