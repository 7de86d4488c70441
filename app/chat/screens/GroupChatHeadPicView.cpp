/*
 * Lays out avatar tiles and fills them from picture addresses, a ready image or a placeholder.
 * Each setter clears the old tiles, chooses the placeholder name in defaultImage_ and makes new
 * tiles through addTile. The two address setters then hand the tiles to loadTile, which reads
 * defaultImage_, so the name has to be set before any tile is loaded. Frames come from the bounds
 * at the time of the call; later size changes are left to the tiles' autoresizing masks.
 */
#include "app/chat/screens/GroupChatHeadPicView.h"

#include <algorithm>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "app/foundation/GlobalEncoder.h"

GroupChatHeadPicView::GroupChatHeadPicView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(221, 222, 224));
  layer().setCornerRadius(4);
  layer().setMasksToBounds(true);
}

std::vector<CGRect> GroupChatHeadPicView::tileFrames(CGSize size, size_t count) {
  const CGFloat w = size.width, h = size.height;
  if (count <= 1) return {CGRectMake(0, 0, w, h)};
  // Five points of the width go to margins and gap: a 45 by 45 view gives s = 20, x0 = 2 and x1 =
  // 23, so the columns span 2 to 22 and 23 to 43. Rows are measured up from the bottom edge, with
  // the side still taken from the width.
  const CGFloat s = (w - 5) / 2;
  const CGFloat x0 = w - 2 * s - 3, x1 = x0 + s + 1;
  const CGFloat y0 = h - 2 * s - 3, y1 = y0 + s + 1;
  switch (count) {
    case 2: return {CGRectMake(x0, y0, s, s), CGRectMake(x1, y1, s, s)};
    case 3: return {CGRectMake((w - s) / 2, y0, s, s), CGRectMake(x0, y1, s, s), CGRectMake(x1, y1, s, s)};
    default:
      return {CGRectMake(x0, y0, s, s), CGRectMake(x1, y0, s, s), CGRectMake(x0, y1, s, s), CGRectMake(x1, y1, s, s)};
  }
}

void GroupChatHeadPicView::removeTiles() {
  for (const auto& tile : tiles_) {
    // Cancelled before the tile is let go, since a picture still loading belongs to the chat shown
    // before.
    cancelImageLoad(*tile);
    tile->removeFromSuperview();
  }
  tiles_.clear();
}

std::shared_ptr<UIImageView> GroupChatHeadPicView::addTile(CGRect frame) {
  auto tile = std::make_shared<UIImageView>(frame);
  tile->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(tile);
  tiles_.push_back(tile);
  return tile;
}

void GroupChatHeadPicView::loadTile(UIImageView& tile, const std::string& url) {
  const auto placeholder = UIImage::imageNamed(defaultImage_.empty() ? kUserPlaceholder : defaultImage_);
  if (url.empty()) {
    tile.setImage(placeholder);
    return;
  }
  const CGFloat scale = UIScreen::mainScreen().scale();
  const CGSize size = tile.frame().size;
  // The size is in pixels: a 20 point tile at scale 2 asks for 40 by 40. If no sized address comes
  // back, the given one is loaded as it is.
  const auto sized = BaseAppConfigInfo::constructQMHeadPicUrl(url, static_cast<int>(size.width * scale),
                                                               static_cast<int>(size.height * scale));
  setImageWithURL(tile, GlobalEncoder::URLEscapedAddress(sized.value_or(url)), placeholder);
}

void GroupChatHeadPicView::setGroupHeadPicViewWithPicArray(const std::vector<std::string>& urls,
                                                           int64_t memberCount) {
  defaultImage_ = urls.empty() ? kGroupPlaceholder : kUserPlaceholder;
  groupMemberHeadPicAray_ = urls;
  groupMemberCount_ = memberCount;
  removeTiles();
  // Without addresses, 0 members still give one tile and 7 give four; with addresses, those after
  // the fourth are not shown.
  const size_t count =
      urls.empty() ? static_cast<size_t>(std::clamp<int64_t>(memberCount, 1, 4)) : std::min<size_t>(urls.size(), 4);
  const auto frames = tileFrames(bounds().size, count);
  for (size_t i = 0; i < count; ++i) loadTile(*addTile(frames[i]), urls.empty() ? std::string() : urls[i]);
}

void GroupChatHeadPicView::setGroupHeadPicViewWithPicUrl(const std::string& url) {
  removeTiles();
  defaultImage_ = kUserPlaceholder;
  loadTile(*addTile(CGRectMake(0, 0, bounds().size.width, bounds().size.height)), url);
}

void GroupChatHeadPicView::setGroupHeadPicViewWithPicImage(const std::shared_ptr<UIImage>& image) {
  removeTiles();
  defaultImage_ = kGroupPlaceholder;
  addTile(CGRectMake(0, 0, bounds().size.width, bounds().size.height))->setImage(image);
}
