/*
 * Fills a rounded view with one to four image tiles. Each public setter first stores the
 * placeholder name, then clears the old subviews and builds new tiles, so placeholder tiles and
 * loading tiles both read the current defaultImage_. The list setters go through addSubviews(),
 * which asks tileFrames() for a layout and makes one tile per frame. Frames are worked out from
 * the bounds at that moment, so a changed margin flag shows only after the next setter call.
 */
#include "app/group/screens/widgets/GroupHeadPicView.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "app/foundation/GlobalEncoder.h"

GroupHeadPicView::GroupHeadPicView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(221, 222, 224));
  layer().setCornerRadius(4);
  // Without clipping, the square tiles would cover the rounded corners.
  setClipsToBounds(true);
}

void GroupHeadPicView::removeAllTiles() {
  // The list is copied because removing a view changes the superview's own list during the loop.
  // Every subview goes, whoever added it.
  const auto tiles = subviews();
  for (const auto& tile : tiles) tile->removeFromSuperview();
}

void GroupHeadPicView::setGroupHeadPicViewWithPicUrl(const std::string& url) {
  removeAllTiles();
  defaultImage_ = kGroupDefaultHeadPic;
  addSubImageViewWithFrame(bounds(), url);
}

void GroupHeadPicView::setGroupHeadPicViewWithPicImage(std::shared_ptr<UIImage> image) {
  removeAllTiles();
  defaultImage_ = kGroupDefaultHeadPic;
  addSubImageViewWithFrame(bounds(), std::move(image));
}

// `count` matters only when `urls` is empty: no addresses and a count of 3 give three
// placeholders.
void GroupHeadPicView::setGroupHeadPicViewWithPicArray(std::vector<std::string> urls, int64_t count) {
  defaultImage_ = kUserDefaultHeadPic;
  groupMemberHeadPicAray_ = std::move(urls);
  groupMemberCount_ = count;
  removeAllTiles();
  addSubviews();
}

void GroupHeadPicView::setImageWithUrlArray(std::vector<std::string> urls, const std::string& placeholderName) {
  defaultImage_ = placeholderName;
  // The size is read before the move on the next line empties `urls`. An empty list therefore
  // counts as 0 and gives one placeholder tile.
  groupMemberCount_ = static_cast<int64_t>(urls.size());
  groupMemberHeadPicAray_ = std::move(urls);
  removeAllTiles();
  addSubviews();
}

void GroupHeadPicView::addSubviews() {
  const auto& urls = groupMemberHeadPicAray_;
  if (!urls.empty()) {
    const size_t n = std::min<size_t>(urls.size(), 4);
    const auto frames = tileFrames(n);
    for (size_t i = 0; i < n; ++i) addSubImageViewWithFrame(frames[i], urls[i]);
    return;
  }
  // Placeholder tiles only: 0 or 1 member gives one, 4 or more (or a negative
  // count) four.
  size_t n = 4;
  if (groupMemberCount_ >= 0 && groupMemberCount_ <= 1)
    n = 1;
  else if (groupMemberCount_ == 2 || groupMemberCount_ == 3)
    n = static_cast<size_t>(groupMemberCount_);
  // The empty address makes each tile stop at its placeholder, with no download.
  for (const auto& frame : tileFrames(n)) addSubImageViewWithFrame(frame, std::string());
}

std::vector<CGRect> GroupHeadPicView::tileFrames(size_t n) const {
  const CGFloat W = bounds().size.width, H = bounds().size.height;
  if (n <= 1) return {CGRectMake(0, 0, W, H)};
  const CGFloat m = hasMargin_ ? 2 : 0;
  // Two tiles, a 1-point gap and both margins fill the width: W = 40 and m = 2 give s = 17.5, left
  // = 2 and right = 20.5. The rows are measured up from the bottom edge with the same s.
  const CGFloat s = (W - 1 - 2 * m) / 2;
  const CGFloat left = W - 2 * s - 1 - m, right = W - s - m;
  const CGFloat top = H - 2 * s - 1 - m, bottom = H - s - m;
  switch (n) {
    case 2:
      return {CGRectMake(left, (H - s) / 2, s, s), CGRectMake(right, (H - s) / 2, s, s)};
    case 3:
      return {CGRectMake((W - s) / 2, top, s, s), CGRectMake(left, bottom, s, s), CGRectMake(right, bottom, s, s)};
    default:
      return {CGRectMake(left, top, s, s), CGRectMake(right, top, s, s), CGRectMake(left, bottom, s, s),
              CGRectMake(right, bottom, s, s)};
  }
}

void GroupHeadPicView::addSubImageViewWithFrame(CGRect frame, const std::string& url) {
  auto tile = std::make_shared<UIImageView>(frame);
  tile->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tile->setClipsToBounds(true);
  addSubview(tile);
  auto placeholder = UIImage::imageNamed(defaultImage_.empty() ? std::string(kUserDefaultHeadPic) : defaultImage_);
  if (url.empty()) {
    tile->setImage(placeholder);
    return;
  }
  // Frames are in points and the sized address takes pixels: a 17.5-point tile at scale 2 asks for
  // 35. If no sized address comes back, the original one is loaded.
  const CGFloat scale = UIScreen::mainScreen().scale();
  const auto sized = BaseAppConfigInfo::constructQMHeadPicUrl(url, static_cast<int>(frame.size.width * scale),
                                                              static_cast<int>(frame.size.height * scale));
  setImageWithURL(*tile, GlobalEncoder::URLEscapedAddress(sized.value_or(url)), placeholder);
}

void GroupHeadPicView::addSubImageViewWithFrame(CGRect frame, std::shared_ptr<UIImage> image) {
  auto tile = std::make_shared<UIImageView>(frame);
  tile->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tile->setClipsToBounds(true);
  tile->setImage(std::move(image));
  addSubview(tile);
}
