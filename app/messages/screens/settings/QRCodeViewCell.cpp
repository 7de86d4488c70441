/*
 * Builds one of two layouts, chosen by the type given at construction: a text with an optional
 * link, or a QR picture with a hint below it. The show methods fill in the content, layoutSubviews
 * computes the frames, and taps on the link or hint pass through clickBut to the weakly held
 * delegate. Most subviews exist in just one layout, so their pointers are null in the other.
 */
#include "app/messages/screens/settings/QRCodeViewCell.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace qr_code_view_cell_detail {

UIColor qrRowBlue() { return UIColor::colorWithRGB255(0, 153, 255); }
CGFloat qrRowScale() { return UIScreen::mainScreen().bounds().size.width / 320; }

}  // namespace qr_code_view_cell_detail

// createSubviews branches on codeCellType_, so the type has to be stored first; the initializer
// list sees to that.
QRCodeViewCell::QRCodeViewCell(long codeCellType)
    : UITableViewCell(UITableViewCellStyleDefault, codeCellType == 0 ? "cellQR" : "cellIC"), codeCellType_(codeCellType) {
  setBackgroundColor(UIColor::whiteColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  createSubviews();
}

void QRCodeViewCell::createSubviews() {
  namespace detail = qr_code_view_cell_detail;
  // On the first call these pointers are all null. On a later call the old views must leave their
  // parents before the members are overwritten, or they would stay on screen under the new ones.
  for (UIView* old : {static_cast<UIView*>(main_.get()), static_cast<UIView*>(link_.get()),
                      static_cast<UIView*>(linkButton_.get()), static_cast<UIView*>(picture_.get()),
                      static_cast<UIView*>(overlay_.get()), static_cast<UIView*>(describeLab_.get()),
                      static_cast<UIView*>(hintButton_.get()), line_.get()})
    if (old) old->removeFromSuperview();
  line_ = std::make_shared<UIView>(CGRectZero);
  line_->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  contentView().addSubview(line_);
  // The label is made for both types because mainLabel() dereferences it, but only the invite
  // layout adds it to the row.
  main_ = std::make_shared<UILabel>(CGRectZero);
  main_->setFont(getDefaultFontWithSize(16));
  main_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  if (codeCellType_ == 1) {
    contentView().addSubview(main_);
    link_ = std::make_shared<UILabel>(CGRectZero);
    link_->setTag(kLinkLabelTag);
    link_->setFont(getDefaultFontWithSize(16));
    link_->setTextColor(detail::qrRowBlue());
    contentView().addSubview(link_);
    linkButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    // linkTag_ is read at the moment of the tap, so showInviteCode and showExpiry can change the
    // link's meaning without attaching a new handler.
    linkButton_->addTarget([this](UIControl&, UIEvent*) { clickBut(linkTag_); }, UIControlEventTouchUpInside, this);
    contentView().addSubview(linkButton_);
    upButtonFrame("");
    return;
  }
  picture_ = std::make_shared<UIImageView>(CGRectZero);
  picture_->setImage(UIImage::imageNamed(kPlaceholder));
  contentView().addSubview(picture_);
  overlay_ = std::make_shared<UIView>(CGRectZero);
  overlay_->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
  auto placeholder = std::make_shared<UIImageView>(CGRectZero);
  placeholder->setImage(UIImage::imageNamed(kPlaceholder));
  placeholder->setContentMode(UIViewContentModeScaleAspectFit);
  // The mask lets this picture grow with overlay_, which is why layoutSubviews sets a frame for
  // overlay_ alone.
  placeholder->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  overlay_->addSubview(placeholder);
  contentView().addSubview(overlay_);
  describeLab_ = std::make_shared<UILabel>(CGRectZero);
  describeLab_->setBackgroundColor(UIColor::whiteColor());
  describeLab_->setTextAlignment(NSTextAlignmentCenter);
  const std::string hint = kHintText;
  NSMutableAttributedString styled(NSAttributedString(hint, {{NSFontAttributeName, UIFont::systemFontOfSize(14)},
                                                             {NSForegroundColorAttributeName,
                                                              UIColor::colorWithRGB255(102, 102, 102)}}));
  // The range colours the client's name: the hint's first two characters take positions 0 and 1,
  // and the name fills the five from 2 to 6. It has to be adjusted whenever kHintText changes.
  styled.addAttribute(NSForegroundColorAttributeName, detail::qrRowBlue(), NSRange{2, 5});
  describeLab_->setAttributedText(styled);
  contentView().addSubview(describeLab_);
  hintButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button covers the whole hint, as layoutSubviews gives it the label's frame, so a tap
  // beside the blue name also sends 0.
  hintButton_->addTarget([this](UIControl&, UIEvent*) { clickBut(0); }, UIControlEventTouchUpInside, this);
  contentView().addSubview(hintButton_);
}

// Label and button are hidden together, so an empty link cannot be tapped. The new layout is
// needed because the link's width also decides how much room main_ gets. In a picture cell there
// is no link and the call does nothing.
void QRCodeViewCell::upButtonFrame(const std::string& text) {
  if (!link_) return;
  link_->setText(text);
  link_->setHidden(text.empty());
  linkButton_->setHidden(text.empty());
  setNeedsLayout();
}

void QRCodeViewCell::showInviteCode(const std::string& code, bool known) {
  if (!known) {
    main_->setText("");
    upButtonFrame("");
    return;
  }
  const std::string text = stringWithFormat("邀请码：%@", code);
  NSMutableAttributedString styled(NSAttributedString(text, {{NSFontAttributeName, getDefaultFontWithSize(16)}}));
  // The prefix is measured as an attributed string because ranges count characters, not bytes: it
  // has 4 characters but 12 bytes in UTF-8. For the code "AB12" the styled range is {4, 4}.
  const size_t prefix = NSAttributedString("邀请码：").length();
  styled.addAttributes({{NSFontAttributeName, UIFont::systemFontOfSize(22)},
                        {NSForegroundColorAttributeName, qr_code_view_cell_detail::qrRowBlue()}},
                       NSRange{prefix, styled.length() - prefix});
  main_->setAttributedText(styled);
  linkTag_ = 2;
  upButtonFrame("使用说明");
}

void QRCodeViewCell::showExpiry(const std::string& expiry, bool known, bool owner) {
  main_->setText(known ? stringWithFormat("有效期至：%@", expiry) : std::string());
  linkTag_ = 3;
  // The link needs both a record and the owner flag; otherwise the empty text hides it and tag 3
  // cannot be sent.
  upButtonFrame(known && owner ? "设置" : "");
}

void QRCodeViewCell::showPicture(const std::string& address) {
  if (!picture_) return;
  // An empty address leaves the overlay in place, so a later call with a real address can still
  // replace it.
  if (address.empty()) return;
  setImageWithURL(*picture_, address, UIImage::imageNamed(kPlaceholder));
  // The overlay goes as soon as loading is requested, not when it ends; from then on picture_
  // shows its own placeholder. Later calls find overlay_ null and just change the picture.
  if (overlay_) {
    overlay_->removeFromSuperview();
    overlay_.reset();
  }
}

// A tap is dropped silently once the delegate is gone.
void QRCodeViewCell::clickBut(long tag) {
  if (auto owner = delegate.lock()) owner->ClickCellButSelected(tag);
}

void QRCodeViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect row = contentView().bounds();
  const CGFloat W = row.size.width, H = row.size.height, s = qr_code_view_cell_detail::qrRowScale();
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  line_->setFrame(CGRectMake(10, H - pixel, W - 20, pixel));
  if (codeCellType_ == 1) {
    // With W = 320 and a link 32 wide, the text runs from 15 to 258 and the link from 268 to 300:
    // a gap of 10 between them and a margin of 20 at the right.
    const CGFloat linkWidth = link_->text().empty() ? 0 : std::ceil(sizeWithFont(link_->text(), link_->font()).width);
    main_->setFrame(CGRectMake(15, 0, W - 15 - linkWidth - 30, H));
    link_->setFrame(CGRectMake(W - linkWidth - 20, 0, linkWidth, H));
    linkButton_->setFrame(link_->frame());
    return;
  }
  const CGFloat side = 180 * s;
  picture_->setFrame(CGRectMake((W - side) / 2, 10, side, side));
  if (overlay_) overlay_->setFrame(picture_->frame());
  // The width is measured with the same 14-point system font that createSubviews gives the hint; a
  // different font there would clip the text or put it off center.
  const CGFloat hintWidth = std::ceil(sizeWithFont(kHintText, UIFont::systemFontOfSize(14)).width);
  // 230 * s is the picture row's height from GroupChatSettingsRows, so the hint ends 10 points
  // above the row's bottom. At s = 1 the picture spans 10 to 190 and the hint 190 to 220.
  describeLab_->setFrame(CGRectMake((W - hintWidth) / 2, 230 * s - 30 * s - 10, hintWidth, 30 * s));
  hintButton_->setFrame(describeLab_->frame());
}
