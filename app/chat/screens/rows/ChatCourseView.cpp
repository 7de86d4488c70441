/*
 * Lays out a course card from a forwarded item's JSON and reports taps on it. setAttachment keeps
 * the item, fills the views and places them by hand for the given width. The static height
 * function can measure a row without a view; it and the layout both ask
 * canContainActionWithAttachment, so the row's height and the detail strip agree. Both buttons end
 * in tapped().
 */
#include "app/chat/screens/rows/ChatCourseView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

ChatCourseView::ChatCourseView() : UIView(CGRectZero) {
  iconView_ = std::make_shared<UIImageView>();
  addSubview(iconView_);
  titleLabel_ = std::make_shared<UILabel>();
  titleLabel_->setFont(getDefaultFontWithSize(15));
  titleLabel_->setTextColor(UIColor::colorWithWhite(0.2));
  titleLabel_->setNumberOfLines(0);
  addSubview(titleLabel_);
  subTitleLabel_ = std::make_shared<UILabel>();
  subTitleLabel_->setFont(getDefaultFontWithSize(14));
  subTitleLabel_->setTextColor(UIColor::colorWithWhite(0.6));
  subTitleLabel_->setNumberOfLines(0);
  addSubview(subTitleLabel_);
  wholeButton_ = std::make_shared<UIButton>();
  wholeButton_->addTarget([this](UIControl&, UIEvent*) { tapped(); }, UIControlEventTouchUpInside);
  // Added after the icon and labels so that it lies over them and takes their touches; the detail
  // button comes later still and takes those in its own strip.
  addSubview(wholeButton_);
  detailButton_ = std::make_shared<UIButton>();
  detailButton_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  detailButton_->setTitle(std::string("查看详情"), UIControlStateNormal);
  detailButton_->titleLabel()->setFont(getDefaultFontWithSize(13));
  detailButton_->setTitleColor(UIColor::colorWithWhite(0.6), UIControlStateNormal);
  detailButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
  detailButton_->setImage(UIImage::imageNamed("chat_course_detail_arrow.png"), UIControlStateNormal);
  detailButton_->addTarget([this](UIControl&, UIEvent*) { tapped(); }, UIControlEventTouchUpInside);
  addSubview(detailButton_);
  redPoint_ = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
  redPoint_->setBackgroundColor(UIColor::colorWithRed(1, 0.4, 0));
  redPoint_->layer().setCornerRadius(5);
  redPoint_->setHidden(true);
  addSubview(redPoint_);
}

// Gives a copy of the course, or null when the item is not an object, lacks the key or holds
// something other than an object there.
Json ChatCourseView::attChatCourseWithAttachment(const Json& attachment) {
  const Json* course = attachment.is_object() ? DictionaryValues::member(attachment, TransmitAttachment::kChatCourseKey)
                                              : nullptr;
  return course && course->is_object() ? *course : Json();
}

bool ChatCourseView::canContainActionWithAttachment(const Json& attachment) {
  const Json course = attChatCourseWithAttachment(attachment);
  if (!course.is_object()) return false;
  return !DictionaryValues::text(course, "url").empty() || DictionaryValues::integer(course, "type") == 1;
}

CGFloat ChatCourseView::heightWithAttachment(const Json& attachment, CGFloat) {
  return canContainActionWithAttachment(attachment) ? kBodyHeight + kDetailHeight : kBodyHeight;
}

void ChatCourseView::setAttachment(const Json& attachment, CGFloat width, bool, bool redPoint) {
  attachment_ = attachment;
  // May be null, in which case the reads below are made on a null Json.
  const Json course = attChatCourseWithAttachment(attachment);
  const std::string logo = DictionaryValues::text(course, "logo");
  const std::string subTitle = DictionaryValues::text(course, "subTitle");
  const CGFloat b = kBodyHeight;

  // Centred in the body: (70 - 38) / 2 puts it at 16.
  iconView_->setFrame(CGRectMake(10, (b - 38) / 2, 38, 38));
  // A load still running for an earlier item could otherwise put its picture over this one's.
  cancelImageLoad(*iconView_);
  // The logo is tried as a bundled image's name first and as a URL only when none is found. An
  // empty logo clears the picture of the item shown before.
  if (auto named = logo.empty() ? nullptr : UIImage::imageNamed(logo))
    iconView_->setImage(named);
  else if (!logo.empty())
    setImageWithURL(*iconView_, logo);
  else
    iconView_->setImage(nullptr);

  // With an icon the text starts at 10 + 38 + 10 = 58, so a card 300 wide leaves a column of 232.
  const CGFloat x = logo.empty() ? 10 : 58;
  const CGFloat columnWidth = width - x - 10;
  titleLabel_->setText(DictionaryValues::text(course, "title"));
  subTitleLabel_->setText(subTitle);
  if (!subTitle.empty()) {
    titleLabel_->setFrame(CGRectMake(x, 16, columnWidth, 15));
    subTitleLabel_->setFrame(CGRectMake(x, 38, columnWidth, 15));
  } else {
    // With no subtitle the title takes the whole body, or the icon's 38 points of height when
    // there is a logo.
    titleLabel_->setFrame(logo.empty() ? CGRectMake(x, 0, columnWidth, b) : CGRectMake(x, 16, columnWidth, b - 32));
    subTitleLabel_->setFrame(CGRectMake(x, 38, columnWidth, 15));
  }

  const CGFloat height = heightWithAttachment(attachment, width);
  wholeButton_->setFrame(CGRectMake(0, 0, width, height));
  if (DictionaryValues::integer(course, "status") == 1) {
    redPoint_->setHidden(true);
  } else if (redPoint) {
    // Centred on the card's top right corner, so half of it lies outside the bounds and clipping
    // the card would cut it.
    redPoint_->setFrame(CGRectMake(width - 5, -5, 10, 10));
    redPoint_->setHidden(false);
  }

  const bool action = canContainActionWithAttachment(attachment);
  detailButton_->setHidden(!action);
  if (action) {
    // Overlaps the body by one point and ends at 91.5, a point above the card's bottom edge.
    detailButton_->setFrame(CGRectMake(1, b - 1, width - 2, kDetailHeight));
    const auto arrow = UIImage::imageNamed("chat_course_detail_arrow.png");
    const CGFloat arrowWidth = arrow ? arrow->size().width : 0;
    // The content is left-aligned, so a left inset pushes the arrow to the right end: 282 for a
    // card 300 wide and an arrow of 8.
    detailButton_->setImageEdgeInsets({0, width - 10 - arrowWidth, 0, 0});
    detailButton_->setTitleEdgeInsets({0, 10, 0, 0});
  }
}

// Hands on the whole item, not just its course part.
void ChatCourseView::tapped() {
  if (delegate) delegate->containControlActionWithAttachment(attachment_);
}
