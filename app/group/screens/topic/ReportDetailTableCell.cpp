/*
 * Lays out one selectable row, a round mark beside a single line of text, in two sizes chosen by
 * phone model. create builds the subviews, setReportInfo hands over the record, and layoutSubviews
 * turns that record into frames, image and text. The record is shared with its giver, so a changed
 * isSelected shows only after another layout pass.
 */
#include "app/group/screens/topic/ReportDetailTableCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/ReportInfo.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

struct ReportRowMetrics {
  bool large;
  double pick(double big, double small) const { return large ? big : small; }
  double inset() const { return pick(15, 10); }
  double mark() const { return pick(31, 24); }
  // Equals inset, mark and inset again: 15 + 31 + 15 = 61 on large phones, 10 + 24 + 10 = 44 on
  // the others. Change the three together.
  double titleX() const { return pick(61, 44); }
  double fontSize() const { return pick(19, 16); }
  static ReportRowMetrics current() { return {Device::isIphone6OrLater()}; }
};

}  // namespace

// The constructor leaves mark_ and title_ null, and radioMark and reasonLabel dereference them, so
// cells have to come from here.
std::shared_ptr<ReportDetailTableCell> ReportDetailTableCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<ReportDetailTableCell>(reuseIdentifier);
  cell->setup();
  return cell;
}

ReportDetailTableCell::ReportDetailTableCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {}

double ReportDetailTableCell::rowHeight() { return ReportRowMetrics::current().pick(60, 50); }

void ReportDetailTableCell::setup() {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  mark_ = std::make_shared<UIImageView>(CGRectZero);
  contentView().addSubview(mark_);
  title_ = std::make_shared<UILabel>(CGRectZero);
  title_->setNumberOfLines(1);
  title_->setTextAlignment(NSTextAlignmentLeft);
  title_->setTextColor(UIColor::colorWithWhite(0.2));
  title_->setFont(getDefaultFontWithSize(ReportRowMetrics::current().fontSize()));
  title_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(title_);
}

void ReportDetailTableCell::setReportInfo(std::shared_ptr<ReportInfo> info) {
  info_ = std::move(info);
  setNeedsLayout();
  // Run at once, so that mark and text already match the new record on return.
  layoutSubviews();
}

void ReportDetailTableCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const ReportRowMetrics m = ReportRowMetrics::current();
  const CGRect area = bounds();
  const double side = m.mark();
  // Centred vertically: a 24-point mark in a 50-point row starts at 13.
  mark_->setFrame(CGRectMake(m.inset(), (area.size.height - side) / 2, side, side));
  // Without a record the row shows the unselected mark and no text.
  const bool selected = info_ && info_->isSelected;
  mark_->setImage(UIImage::imageNamed(selected ? kSelectedImage : kUnselectedImage));
  title_->setFrame(CGRectMake(m.titleX(), 0, area.size.width - m.titleX() - 2 * m.inset(), area.size.height));
  title_->setText(info_ ? info_->title : "");
}
