/*
 * Builds shelf tiles and fills them with titles, covers and check marks. The constructor lays out
 * the subviews once for the tile's type; the setters then change only those views, and do nothing
 * where the type lacks them. Sizes depend on the device class as well as the type, and the frames
 * in `build` have to agree with `itemSizeOfType`. A web-reading tile finds its cover through its
 * source id, so the id must be set before `setNetCoverUrl`. The add tile is separate: a single
 * button that passes taps to its delegate.
 */
#include "app/resource/screens/MediaShelfItems.h"

#include <cmath>
#include <filesystem>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/Device.h"
#include "platform/core/Format.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/CAGradientLayer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

// L is what remains when both tests fail, so a newer device that `isIphone6` does not recognise
// gets the L sizes.
MediaShelfDeviceClass mediaShelfDeviceClass() {
  if (!Device::isIphone6OrLater()) return MediaShelfDeviceClass::S;
  return Device::isIphone6() ? MediaShelfDeviceClass::M : MediaShelfDeviceClass::L;
}

namespace media_shelf_items_detail {

// Picks the value for the current device: `bySize(94, 109, 122)` gives 109 on class M.
CGFloat bySize(CGFloat s, CGFloat m, CGFloat l) {
  switch (mediaShelfDeviceClass()) {
    case MediaShelfDeviceClass::S: return s;
    case MediaShelfDeviceClass::M: return m;
    default: return l;
  }
}

// `Label` lets the tile titles be made as `myMediaItemLable`, which draws from the top, while the
// audio rows keep the plain `UILabel` with its vertically centred text.
template <class Label = UILabel>
std::shared_ptr<UILabel> makeLabel(CGRect frame, CGFloat fontSize, NSTextAlignment alignment, int lines) {
  auto label = std::make_shared<Label>(frame);
  // The web-reading title lies over the cover button, so a label that took touches would block
  // taps there.
  label->setUserInteractionEnabled(false);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  label->setFont(UIFont::systemFontOfSize(fontSize));
  label->setTextAlignment(alignment);
  label->setNumberOfLines(lines);
  return label;
}

std::string pathOfFileAddress(const std::string& address) {
  constexpr std::string_view scheme = "file://";
  return address.starts_with(scheme) ? address.substr(scheme.size()) : address;
}

}  // namespace media_shelf_items_detail

// --- the overlay ---

myItemSelectedView::myItemSelectedView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.3));
  // The overlay sits on top of the cover button; taps have to pass through it so that a tile can
  // still be tapped while the overlay shows.
  setUserInteractionEnabled(false);
  checkedImageView_ = std::make_shared<UIImageView>(CGRectMake(frame.size.width - 24, frame.size.height - 24, 24, 24));
  checkedImageView_->setBackgroundColor(UIColor::clearColor());
  // Flexible left and top margins keep the mark in the bottom-right corner if the overlay is
  // resized. In a 135 × 84 overlay it starts at (111, 60).
  checkedImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
  addSubview(checkedImageView_);
}

// --- the tile ---

myMediaShelfItem::myMediaShelfItem(int32_t mediaViewType) : mediaViewType_(mediaViewType) { build(); }

// Asking for the path also creates the folder, so a caller can write the cover there straight
// away. The check for an empty id comes first, or a folder and file without an id would be used.
std::string myMediaShelfItem::localLogoPath(const std::string& siteUUID) {
  if (siteUUID.empty()) return "";
  const std::string folder = stringWithFormat("%@/%@/%@", BaseAppConfigInfo::applicationPrivateDocumentsDirectory(),
                                              std::string("fvRes/rssResource"), siteUUID);
  // The `error_code` overload reports failure without throwing. The path is returned either way,
  // and a cover that cannot be read later falls back to the default picture.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return stringWithFormat("%@/%@_cover.jpg", folder, siteUUID);
}

// Where the title sits below the cover, the height is the cover plus a 30-point strip: 94 + 30 =
// 124 for type 0, 84 + 30 = 114 for type 2, and 129 + 30 = 159 for type 1 on class S. Type 4 has
// no strip because its title lies on the cover. An unknown type gets an empty size.
CGSize myMediaShelfItem::itemSizeOfType(int32_t type) {
  namespace d = media_shelf_items_detail;
  switch (type) {
    case 0: return CGSizeMake(68, 124);
    case 1:
    case 5: return CGSizeMake(d::bySize(94, 109, 122), d::bySize(129, 152, 169) + 30);
    case 2: return CGSizeMake(135, 114);
    case 3: return CGSizeMake(300, 70);
    case 4: return CGSizeMake(d::bySize(147, 174, 193), d::bySize(105, 130, 146));
    default: return CGSizeMake(0, 0);
  }
}

// Subviews are added from back to front, so the order of the `addSubview` calls decides what
// covers what and which view gets the taps. Each known type also sets `overlay`, the area its
// edit-mode overlay will cover.
void myMediaShelfItem::build() {
  namespace d = media_shelf_items_detail;
  setBackgroundColor(UIColor::clearColor());
  coverButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  CGRect overlay = CGRectZero;
  switch (mediaViewType_) {
    case 0:
      coverButton_->setFrame(CGRectMake(0, 0, 68, 94));
      // The insets shrink the picture to 64 × 90 inside the 68 × 94 button, which leaves a 2-point
      // rim for the border image laid over it.
      coverButton_->setImageEdgeInsets(UIEdgeInsetsMake(2, 2, 2, 2));
      addSubview(coverButton_);
      titleLable_ = d::makeLabel<myMediaItemLable>(CGRectMake(0, 94, 68, 30), 11, NSTextAlignmentCenter, 2);
      addSubview(titleLable_);
      borderView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, 68, 94));
      borderView_->setImage(UIImage::imageNamed("media_book_border.png"));
      borderView_->setUserInteractionEnabled(false);
      addSubview(borderView_);
      overlay = CGRectMake(0, 0, 68, 94);
      break;
    case 1:
    case 5: {
      const CGFloat w = d::bySize(94, 109, 122), h = d::bySize(129, 152, 169);
      // From back to front: border, stand-by picture, cover button. The stand-by shows through as
      // long as the button has no image, and a loaded cover hides it because both fill the same
      // area, 2 points in from the edge. The border is seen only in that rim and stays hidden
      // until a cover has loaded.
      borderView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, w, h));
      auto border = UIImage::imageNamed("media_np_border.png");
      // The 5-point caps keep the border's corners undistorted while its middle stretches to the
      // size for this device.
      if (border) border = border->resizableImageWithCapInsets(UIEdgeInsetsMake(5, 5, 5, 5));
      borderView_->setImage(border);
      borderView_->setUserInteractionEnabled(false);
      borderView_->setHidden(true);
      addSubview(borderView_);
      const char* standBy = mediaShelfDeviceClass() == MediaShelfDeviceClass::S   ? "media_np_default.png"
                            : mediaShelfDeviceClass() == MediaShelfDeviceClass::M ? "media_np_default_iphone6.png"
                                                                                  : "media_np_default_iphone6p.png";
      standByView_ = std::make_shared<UIImageView>(CGRectMake(2, 2, w - 4, h - 4));
      auto image = UIImage::imageNamed(standBy);
      // Falls back to the smallest class's picture if the one for this device is missing.
      if (!image) image = UIImage::imageNamed("media_np_default.png");
      if (image) image = image->resizableImageWithCapInsets(UIEdgeInsetsMake(0, 1, 0, 1));
      standByView_->setImage(image);
      standByView_->setUserInteractionEnabled(false);
      addSubview(standByView_);
      coverButton_->setFrame(CGRectMake(0, 0, w, h));
      coverButton_->setImageEdgeInsets(UIEdgeInsetsMake(2, 2, 2, 2));
      addSubview(coverButton_);
      titleLable_ = d::makeLabel<myMediaItemLable>(CGRectMake(2, h, w - 4, 30), 12, NSTextAlignmentLeft, 2);
      addSubview(titleLable_);
      // Inset by 2 points so that the overlay dims the cover but not the border around it.
      overlay = CGRectMake(2, 2, w - 4, h - 4);
      break;
    }
    case 2:
      coverButton_->setFrame(CGRectMake(0, 0, 135, 84));
      // Half a point is one pixel on a 2x screen; writing 1.0 keeps the division from being done
      // on integers and giving 0.
      coverButton_->layer().setBorderWidth(1.0 / 2);
      coverButton_->layer().setBorderColor(UIColor::colorWithRGB255(179, 179, 179));
      addSubview(coverButton_);
      titleLable_ = d::makeLabel<myMediaItemLable>(CGRectMake(0, 84, 135, 30), 11, NSTextAlignmentCenter, 2);
      addSubview(titleLable_);
      overlay = CGRectMake(0, 0, 135, 84);
      break;
    // In this type the cover button shows no picture. It is a clear sheet over the whole 300 × 70
    // row, added after the icon and labels so that a tap anywhere on the row reaches it; the icon
    // has its own image view.
    case 3: {
      auto box = std::make_shared<UIView>(CGRectMake(0, 0, 300, 70));
      box->setBackgroundColor(UIColor::whiteColor());
      box->layer().setBorderWidth(1);
      box->layer().setBorderColor(UIColor::colorWithRGB255(178, 178, 178));
      box->setUserInteractionEnabled(false);
      addSubview(box);
      auto iconBox = std::make_shared<UIView>(CGRectMake(0, 0, 70, 70));
      iconBox->setBackgroundColor(UIColor::whiteColor());
      iconBox->layer().setBorderWidth(1);
      iconBox->layer().setBorderColor(UIColor::colorWithRGB255(178, 178, 178));
      iconBox->setUserInteractionEnabled(false);
      addSubview(iconBox);
      coverImageView_ = std::make_shared<UIImageView>(CGRectMake(15, 15, 40, 40));
      coverImageView_->setUserInteractionEnabled(false);
      addSubview(coverImageView_);
      // The text starts 10 points after the 70-point icon box and ends at the row's right edge: 80
      // + 220 = 300.
      titleLableForAudio_ = d::makeLabel(CGRectMake(80, 20, 220, 15), 16, NSTextAlignmentLeft, 1);
      addSubview(titleLableForAudio_);
      detailLabelForAudio_ = d::makeLabel(CGRectMake(80, 35, 220, 15), 12, NSTextAlignmentLeft, 1);
      detailLabelForAudio_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
      addSubview(detailLabelForAudio_);
      coverButton_->setFrame(CGRectMake(0, 0, 300, 70));
      coverButton_->setBackgroundColor(UIColor::clearColor());
      addSubview(coverButton_);
      overlay = CGRectMake(0, 0, 300, 70);
      break;
    }
    case 4: {
      // `ty` puts the 34-point title flush with the bottom of the cover: 71 + 34 = 105 on S, 96 +
      // 34 = 130 on M, 112 + 34 = 146 on L. Change it together with `h`.
      const CGFloat w = d::bySize(147, 174, 193), h = d::bySize(105, 130, 146), ty = d::bySize(71, 96, 112);
      coverButton_->setFrame(CGRectMake(0, 0, w, h));
      // A cached cover is scaled to fill, so its overflow has to be cut off at the button's edges.
      coverButton_->setClipsToBounds(true);
      coverButton_->setBackgroundColor(UIColor::colorWithRGB255(21, 90, 176, 0.7));
      coverButton_->setImage(UIImage::imageNamed(kDefaultWebCover), UIControlStateNormal);
      addSubview(coverButton_);
      gradientView_ = std::make_shared<UIView>(CGRectMake(0, 0, w, h));
      gradientView_->setUserInteractionEnabled(false);
      // The shade is meant for real covers, so it stays hidden while the default picture shows;
      // `setNetCoverUrl` decides when to reveal it.
      gradientView_->setHidden(true);
      auto shade = CAGradientLayer::layer();
      shade->setFrame(CGRectMake(0, 0, std::floor(w), std::floor(h)));
      // Layer points run from 0 to 1 with y pointing down, so the black starts at the bottom edge
      // and fades out at half height. On S it spans y 105 up to 52.5, which takes in the white
      // title starting at 71.
      shade->setColors({UIColor::colorWithRGB255(0, 0, 0, 0.6), UIColor::clearColor()});
      shade->setStartPoint(CGPointMake(0.5, 1));
      shade->setEndPoint(CGPointMake(0.5, 0.5));
      gradientView_->layer().addSublayer(shade);
      addSubview(gradientView_);
      titleLable_ = d::makeLabel<myMediaItemLable>(CGRectMake(0, ty, w, 34), 15, NSTextAlignmentCenter, 2);
      titleLable_->setTextColor(UIColor::whiteColor());
      titleLable_->setLineBreakMode(NSLineBreakByTruncatingTail);
      addSubview(titleLable_);
      overlay = CGRectMake(0, 0, w, h);
      break;
    }
    // An unknown type leaves here with no title, no overlay and a cover button that was never
    // added. That is why the setters test `selectedView_` and the title label before using them.
    default:
      return;
  }
  // Added last so that it lies above every other subview.
  selectedView_ = std::make_shared<myItemSelectedView>(overlay);
  // An audio row is not dimmed. Its mark is centred vertically (23 + 24 + 23 = 70) and ends 10
  // points from the right edge (266 + 24 = 290).
  if (mediaViewType_ == 3) {
    selectedView_->setBackgroundColor(UIColor::clearColor());
    selectedView_->checkedImageView().setFrame(CGRectMake(266, 23, 24, 24));
  }
  selectedView_->setHidden(true);
  addSubview(selectedView_);
}

UILabel* myMediaShelfItem::titleLabel() const {
  return mediaViewType_ == 3 ? titleLableForAudio_.get() : titleLable_.get();
}

// A tile without an overlay counts as hidden.
bool myMediaShelfItem::selectedViewHidden() const { return !selectedView_ || selectedView_->isHidden(); }

void myMediaShelfItem::setItemTitle(const std::string& title) {
  if (UILabel* label = titleLabel()) label->setText(title);
}

// With no detail, the title grows to the full 70 points, so its single line sits in the middle of
// the row, and the detail label shrinks to nothing. The other branch has to restore both frames
// because a reused tile may have been collapsed before.
void myMediaShelfItem::setDetailText(const std::string& text) {
  if (mediaViewType_ != 3) return;
  const CGRect title = titleLableForAudio_->frame();
  if (!text.empty()) {
    titleLableForAudio_->setFrame(CGRectMake(80, 20, 220, 15));
    detailLabelForAudio_->setFrame(CGRectMake(80, 35, 220, 15));
  } else {
    titleLableForAudio_->setFrame(CGRectMake(title.origin.x, 0, title.size.width, 70));
    const CGRect detail = detailLabelForAudio_->frame();
    detailLabelForAudio_->setFrame(CGRectMake(detail.origin.x, detail.origin.y, detail.size.width, 0));
  }
  detailLabelForAudio_->setText(text);
}

// Resets `hasOwnCover_` first, so a reused tile does not keep the answer for its previous source.
// It becomes true again only in the load callback of types 1 and 5 or in `showCachedCover`. Types
// 3 and 4 store the url but do not load it: audio rows show a fixed picture, and web reading looks
// for a cached file.
void myMediaShelfItem::setNetCoverUrl(const std::string& url) {
  netCoverUrl_ = url;
  hasOwnCover_ = false;
  switch (mediaViewType_) {
    case 1:
    case 5: {
      // The load may finish after the tile is gone, so the callback holds it weakly and gives up
      // if it cannot lock it. `shared_from_this` requires that a `shared_ptr` already owns the
      // tile when this is called.
      std::weak_ptr<myMediaShelfItem> weak = std::static_pointer_cast<myMediaShelfItem>(shared_from_this());
      // No placeholder is passed, since the stand-by view behind the button already fills that
      // role.
      setImageWithURL(*coverButton_, url, UIControlStateNormal, nullptr, 0, [weak](const WebImageResult& result) {
        auto tile = weak.lock();
        if (!tile) return;
        const bool loaded = !result.error && result.image;
        tile->borderView_->setHidden(!loaded);
        tile->hasOwnCover_ = loaded;
      });
      break;
    }
    case 3:
      coverImageView_->setImage(UIImage::imageNamed("media_audio_default.png"));
      break;
    case 4:
      // The path is built from `siteUUID_` as it is now. An empty id gives an empty path, hence
      // the default cover and no shade.
      gradientView_->setHidden(!showCachedCover(localLogoPath(siteUUID_)));
      break;
    case 0:
    case 2:
      setImageWithURL(*coverButton_, url, UIControlStateNormal,
                      UIImage::imageNamed(mediaViewType_ == 0 ? "media_book_default.png" : "media_video_default.png"));
      break;
    default:
      break;
  }
}

// Sets an image in every case, so a missing or unreadable file replaces the previous source's
// cover with the default one. Returns whether the file gave a picture.
bool myMediaShelfItem::showCachedCover(const std::string& path) {
  std::shared_ptr<UIImage> image;
  if (!path.empty()) image = UIImage::imageWithContentsOfFile(path);
  hasOwnCover_ = image != nullptr;
  coverButton_->setImage(image ? image : UIImage::imageNamed(kDefaultWebCover), UIControlStateNormal);
  if (image) coverButton_->imageView()->setContentMode(UIViewContentModeScaleAspectFill);
  return hasOwnCover_;
}

// An empty address leaves the current cover in place, whereas an address that cannot be read
// brings back the default one.
void myMediaShelfItem::reloadItemCoverImage(const std::string& fileAddress) {
  if (mediaViewType_ != 4 || fileAddress.empty()) return;
  showCachedCover(media_shelf_items_detail::pathOfFileAddress(fileAddress));
}

void myMediaShelfItem::setSelectedViewHidden(bool hidden) {
  if (selectedView_) selectedView_->setHidden(hidden);
}

// 2 marks the tile as selected and 3 as not selected; any other status leaves the mark as it was.
// This changes only the picture: `setSelectedViewHidden` decides whether it is seen.
void myMediaShelfItem::setItemStatus(int32_t status) {
  if (!selectedView_ || (status != 2 && status != 3)) return;
  statusImage_ = status == 2 ? kSelectedImage : kDeselectedImage;
  selectedView_->checkedImageView().setImage(UIImage::imageNamed(statusImage_));
}

// --- myMediaAddItem ---

myMediaAddItem::myMediaAddItem(int32_t mediaViewType) : mediaViewType_(mediaViewType) {
  namespace d = media_shelf_items_detail;
  button_ = UIButton::buttonWithType(UIButtonTypeCustom);
  std::shared_ptr<UIImage> image;
  CGRect frame = CGRectZero;
  switch (mediaViewType) {
    case 0:
      frame = CGRectMake(0, 0, 68, 94);
      image = UIImage::imageNamed("media_book_add.png");
      break;
    case 1:
      frame = CGRectMake(0, 0, d::bySize(94, 109, 122), d::bySize(129, 152, 169));
      image = UIImage::imageNamed("Folivant.bundle/default_add_cover.png");
      break;
    case 2:
      frame = CGRectMake(0, 0, 135, 84);
      image = getImageWithBounds(frame);
      break;
    case 3:
      // No image is set for the row; the button only receives taps.
      frame = CGRectMake(0, 0, 300, 70);
      break;
    default:
      break;
  }
  setFrame(frame);
  button_->setFrame(frame);
  if (image) {
    button_->setImage(image, UIControlStateNormal);
    button_->setImage(image, UIControlStateHighlighted);
  }
  button_->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 0));
  // Captures a bare `this`, because a shared pointer held by the button would make the tile keep
  // itself alive. The handler must therefore not run once the tile is destroyed.
  button_->addTarget([this](UIControl&, UIEvent*) { imageBtnBepressed(); }, UIControlEventTouchUpInside, this);
  addSubview(button_);
}

// The delegate is weak; if it is unset or gone, the tap is dropped.
void myMediaAddItem::imageBtnBepressed() {
  if (auto delegate = delegate_.lock()) delegate->didAddEventBeTriggered();
}

// `bounds` should start at (0, 0): the drawing area covers only its size, and the plus is centred
// from the size alone.
std::shared_ptr<UIImage> myMediaAddItem::getImageWithBounds(CGRect bounds) {
  // Not opaque, so the area around the dashes stays transparent; the screen's scale keeps the
  // lines sharp.
  UIGraphicsBeginImageContextWithOptions(bounds.size, false, UIScreen::mainScreen().scale());
  if (CGContext* c = UIGraphicsGetCurrentContext()) {
    c->setStrokeColor(UIColor::colorWithRGB255(121, 121, 121));
    c->setLineWidth(1);
    c->setLineDash(0, {2, 1});
    // A stroke is centred on its path. Moving the box in by half the line width keeps the whole
    // 1-point line inside the image; otherwise its outer half would be cut off.
    c->strokeRect(CGRectInset(bounds, 0.5, 0.5));
    if (auto plus = UIImage::imageNamed("Folivant.bundle/shu_yuan_list_add.png")) {
      const CGSize size = plus->size();
      plus->drawInRect(CGRectMake((bounds.size.width - size.width) / 2, (bounds.size.height - size.height) / 2,
                                  size.width, size.height));
    }
  }
  // The image must be taken before the context is ended, and the context must be ended even when
  // nothing was drawn, to balance the begin call.
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}
