/*
 * Shows a short line of text, a time or a hint, centred on a rounded grey plate in a table row.
 * setTime and setHint both go through measure, which stores the text's size and asks for layout;
 * layoutSubviews then builds the plate around that size.
 */
#include "app/chat/screens/rows/EMChatTimeCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UILabel.h"

namespace {
// Serves both the label and the measuring, so the stored size fits the text as drawn.
UIFontPtr timeCellFont() { return getDefaultFontWithSize(Device::isIphone5OrLater() ? 13 : 12); }
}  // namespace

EMChatTimeCell::EMChatTimeCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  bgView_ = std::make_shared<UIView>(CGRectZero);
  bgView_->layer().setCornerRadius(5);
  bgView_->setBackgroundColor(UIColor::colorWithRed(0.812, 0.812, 0.812));
  contentView().addSubview(bgView_);
  timeLabel_ = std::make_shared<UILabel>();
  timeLabel_->setBackgroundColor(UIColor::clearColor());
  timeLabel_->setTextColor(UIColor::whiteColor());
  timeLabel_->setTextAlignment(NSTextAlignmentCenter);
  timeLabel_->setFont(timeCellFont());
  contentView().addSubview(timeLabel_);
}

void EMChatTimeCell::measure(const std::string& text) {
  // An empty text skips measuring and counts as 0 by 0, which leaves a plate 12 points wide.
  timeSize_ = text.empty() ? CGSize{0, 0} : sizeWithFont(text, timeCellFont());
  timeLabel_->setText(text);
  setNeedsLayout();
}

void EMChatTimeCell::setTime(const std::string& time) { measure(time); }

void EMChatTimeCell::setHint(const std::string& hint, const UIColor& colour) {
  measure(hint);
  timeLabel_->setTextColor(colour);
}

void EMChatTimeCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat plateWidth = timeSize_.width + 12;
  // In a 320-point cell, a text 48 by 16 gets a 60-point plate at x 130, and its label sits at
  // 136, 11.
  const CGRect plate = CGRectMake((bounds().size.width - plateWidth) / 2, 9, plateWidth, 20);
  bgView_->setFrame(plate);
  timeLabel_->setFrame(CGRectMake(plate.origin.x + (plate.size.width - timeSize_.width) / 2,
                                  plate.origin.y + (plate.size.height - timeSize_.height) / 2, timeSize_.width,
                                  timeSize_.height));
}
