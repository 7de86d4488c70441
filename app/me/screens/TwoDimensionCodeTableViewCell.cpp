/*
 * Draws a table row holding a QR picture with a centred hint line under it, and reports touches on
 * one word of that hint. cellWithTableView() builds the subviews once per cell; the owner then
 * gives each returned cell its code and its block, because a reused cell still holds the previous
 * ones. The same two constants pick the coloured word and its touch area, so the two stay in step.
 */
#include "app/me/screens/TwoDimensionCodeTableViewCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Strings.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/QRCodeImage.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouch.h"

namespace two_dimension_code_detail {

// Both values count UTF-16 units of kHint: "使用" takes the first two and "岚岫客户端" the next five, so
// rewording the hint means recounting them.
constexpr size_t kQRHintWordStart = 2;
constexpr size_t kQRHintWordLength = 5;
constexpr double kQRHintTop = 195;

}  // namespace two_dimension_code_detail

std::shared_ptr<TwoDimensionCodeTableViewCell> TwoDimensionCodeTableViewCell::cellWithTableView(UITableView& table) {
  if (auto reused = std::dynamic_pointer_cast<TwoDimensionCodeTableViewCell>(
          table.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return reused;
  auto cell = std::make_shared<TwoDimensionCodeTableViewCell>();
  // setup() creates the button and label that layoutSubviews() and the accessors dereference, so a
  // new cell has to pass through it before use.
  cell->setup();
  return cell;
}

TwoDimensionCodeTableViewCell::TwoDimensionCodeTableViewCell()
    : UITableViewCell(UITableViewCellStyleDefault, kReuseIdentifier) {}

TwoDimensionCodeTableViewCell::~TwoDimensionCodeTableViewCell() = default;

void TwoDimensionCodeTableViewCell::setup() {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  codeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  codeButton_->setFrame(CGRectMake(0, 0, kCodeSide, kCodeSide));
  contentView().addSubview(codeButton_);
  hintLabel_ = std::make_shared<UILabel>(CGRectZero);
  hintLabel_->setBackgroundColor(UIColor::clearColor());
  const UIFontPtr font = getDefaultFontWithSize(12);
  NSMutableAttributedString hint(kHint, NSAttributes{{NSFontAttributeName, font}});
  hint.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRed(0.224, 0.631, 1.0),
                    NSRange{two_dimension_code_detail::kQRHintWordStart, two_dimension_code_detail::kQRHintWordLength});
  hintLabel_->setFont(font);
  hintLabel_->setAttributedText(hint);
  hintLabel_->sizeToFit();
  contentView().addSubview(hintLabel_);
}

void TwoDimensionCodeTableViewCell::setQrCode(const std::string& code) {
  qrCode_ = code;
  // A reused cell may still show an earlier code's picture, so an empty code clears it explicitly.
  if (code.empty()) {
    codeButton_->setBackgroundImage(nullptr, UIControlStateNormal);
    return;
  }
  QRCodeImage::Style style;
  style.level = QRCodeImage::Style::Level::L;
  style.quietModules = 3;
  style.clearLight = true;
  auto pixels = QRCodeImage::pictureForText(kQRPrefix + code, static_cast<int>(kCodeSide), style);
  codeButton_->setBackgroundImage(pixels ? UIImage::imageWithPixels(std::move(*pixels), 1) : nullptr,
                                  UIControlStateNormal);
}

void TwoDimensionCodeTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const double width = contentView().bounds().size.width;
  codeButton_->setFrame(CGRectMake((width - kCodeSide) / 2, 0, kCodeSide, kCodeSide));
  // Keeps the size that sizeToFit() gave in setup() and moves only the origin; a 192-point label
  // in a 320-point row starts at x 64.
  const CGSize hint = hintLabel_->frame().size;
  hintLabel_->setFrame(CGRectMake((width - hint.width) / 2, two_dimension_code_detail::kQRHintTop, hint.width, hint.height));
}

CGRect TwoDimensionCodeTableViewCell::downloadWordFrame() const {
  const CGRect label = hintLabel_->frame();
  // Treats the 16 characters as equally wide: a 192-point label gives 12 points each, so the word
  // starts 24 points in and spans 60.
  const double character = label.size.width / static_cast<double>(Strings::utf16Length(kHint));
  return CGRectMake(label.origin.x + character * two_dimension_code_detail::kQRHintWordStart, label.origin.y,
                    character * two_dimension_code_detail::kQRHintWordLength, label.size.height);
}

void TwoDimensionCodeTableViewCell::touchesBegan(const UITouchSet& touches, UIEvent* event) {
  UITableViewCell::touchesBegan(touches, event);
  if (touches.empty()) return;
  const CGPoint point = (*touches.begin())->locationInView(&contentView());
  if (CGRectContainsPoint(downloadWordFrame(), point) && downLoadBlock_) downLoadBlock_();
}
