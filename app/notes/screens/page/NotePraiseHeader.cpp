/*
 * Builds one bar with two labels, a praise button lying over them and a sort switch at the right,
 * and refills it as the note or the order changes. The constructor lays out what stays put. The
 * labels start with no width and get their text and frames from refreshOrderSectionHeader, so that
 * has to run before the bar has anything to show. Sizes come in pairs chosen by the device, and
 * taps go out through the host's two callbacks.
 */
#include "app/notes/screens/page/NotePraiseHeader.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/notes/screens/page/NoteDetailTableViewCell.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Format.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

double headerSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

}  // namespace

std::string NotePraiseHeader::praiseCountText(int64_t praiseCount) {
  if (praiseCount <= 0) return "";
  return stringWithFormat(praiseCount <= 3 ? kPraiseFewFormat : kPraiseManyFormat, praiseCount);
}

double NotePraiseHeader::height() { return headerSize(40, 35); }

NotePraiseHeader::NotePraiseHeader(double width, Host host) {
  const double headerHeight = height();
  view_ = std::make_shared<UIView>(CGRectMake(0, 0, width, headerHeight));
  view_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  praiseNames_ = std::make_shared<UILabel>(CGRectMake(headerSize(15, 10), 0, 0, headerHeight));
  praiseNames_->setFont(getDefaultFontWithSize(headerSize(16, 14)));
  praiseNames_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  view_->addSubview(praiseNames_);
  praiseCount_ = std::make_shared<UILabel>(CGRectMake(headerSize(15, 10), 0, 0, headerHeight));
  praiseCount_->setFont(getDefaultFontWithSize(headerSize(16, 14)));
  praiseCount_->setTextColor(UIColor::colorWithRGB255(0, 102, 204));
  view_->addSubview(praiseCount_);
  // The right-hand strip is 40 + 34 = 74 points on the larger devices and 35 + 30 = 65 on the
  // others. The praise button takes the rest, so the two buttons meet without overlapping.
  const double switchWidth = headerSize(40, 35) + headerSize(34, 30);
  praiseButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  praiseButton_->setFrame(CGRectMake(0, 0, width - switchWidth, headerHeight));
  praiseButton_->setHidden(true);
  // The callback is copied into the handler, so a tap does not need the header object itself, and
  // an unset callback makes the tap do nothing.
  praiseButton_->addTarget([tapped = host.praisersTapped](UIControl&, UIEvent*) {
    if (tapped) tapped();
  }, UIControlEventTouchUpInside);
  view_->addSubview(praiseButton_);
  sortButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  sortButton_->setFrame(CGRectMake(width - switchWidth, 0, switchWidth, headerHeight));
  sortButton_->setImage(UIImage::imageNamed("group_topic_reply_asce_Btn.png"), UIControlStateNormal);
  sortButton_->setImage(UIImage::imageNamed("group_topic_reply_desc_Btn.png"), UIControlStateSelected);
  sortButton_->setHidden(true);
  sortButton_->addTarget([tapped = host.sortTapped](UIControl&, UIEvent*) {
    if (tapped) tapped();
  }, UIControlEventTouchUpInside);
  view_->addSubview(sortButton_);
  // One device pixel: 0.5 point at scale 2, so the line starts at 39.5 in a 40-point header.
  const double hairline = 1 / UIScreen::mainScreen().scale();
  auto line = std::make_shared<UIView>(
      CGRectMake(headerSize(15, 10), headerHeight - hairline, width - headerSize(30, 20), hairline));
  line->setBackgroundColor(UIColor::colorWithRGB255(197, 197, 197));
  view_->addSubview(line);
}

bool NotePraiseHeader::refreshOrderSectionHeader(const NoteInfo* note, bool orderbyEnabled, int32_t sortOrderType,
                                                 double width) {
  // Both the count and the names are needed. A count without names leaves the praise button
  // hidden, though the count is still written when the order can change.
  const bool praised = note && note->praiseCount > 0 && !note->praiseUserArray.empty();
  const double headerHeight = height();
  if (praised || orderbyEnabled) {
    const std::string count = note ? praiseCountText(note->praiseCount) : "";
    const std::string names = note ? NoteDetailTableViewCell::getPraiseUserNameStr(note->praiseUserArray) : "";
    const double countWidth = TextMetrics::width(count, getDefaultFontWithSize(headerSize(16, 14)), 35);
    // The count keeps its full width and the names give way: at width 375 with 15-point margins
    // and a count 100 wide, the names get at most 375 - 30 - 100 = 245.
    const double namesWidth = std::min(TextMetrics::width(names, getDefaultFontWithSize(headerSize(16, 14)), 35),
                                       width - headerSize(30, 20) - countWidth);
    praiseNames_->setText(names);
    praiseNames_->setFrame(CGRectMake(headerSize(15, 10), 0, namesWidth, headerHeight));
    praiseCount_->setText(count);
    praiseCount_->setFrame(CGRectMake(CGRectGetMaxX(praiseNames_->frame()), 0, countWidth, headerHeight));
    praiseButton_->setHidden(!praised);
  } else {
    praiseNames_->setText("");
    praiseCount_->setText("");
    praiseButton_->setHidden(true);
  }
  sortButton_->setHidden(!orderbyEnabled);
  sortButton_->setEnabled(orderbyEnabled);
  sortButton_->setSelected(sortOrderType == 1);
  return praised || orderbyEnabled;
}
