#include "app/petal/screens/PetalResultCells.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

namespace petal_result_cells_detail {

void centreVertically(UIView& view, CGFloat x, CGFloat rowHeight) {
  view.sizeToFit();
  CGRect f = view.frame();
  view.setFrame(CGRectMake(x, (rowHeight - f.size.height) / 2, f.size.width, f.size.height));
}

}  // namespace petal_result_cells_detail

ResultTableViewCell::ResultTableViewCell() : UITableViewCell(UITableViewCellStyleDefault) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  flowerImageView_ = std::make_shared<UIImageView>(CGRectZero);
  flowerImageView_->setContentMode(UIViewContentModeCenter);
  flowerImageView_->setClipsToBounds(false);
  addSubview(flowerImageView_);
  nameLabel_ = std::make_shared<UILabel>(CGRectZero);
  nameLabel_->setFont(getDefaultFontWithSize(16));
  contentView().addSubview(nameLabel_);
  contentLabel_ = std::make_shared<UILabel>(CGRectZero);
  contentLabel_->setFont(getDefaultFontWithSize(13));
  contentLabel_->setTextColor(UIColor::colorWithRGB255(0, 153, 255));
  contentView().addSubview(contentLabel_);
}

// New rows carry no reuse identifier, so every row is made anew.
std::shared_ptr<ResultTableViewCell> ResultTableViewCell::cellWithResultTableView(UITableView& table) {
  auto cell = std::dynamic_pointer_cast<ResultTableViewCell>(table.dequeueReusableCellWithIdentifier("identifer"));
  if (!cell) cell = std::make_shared<ResultTableViewCell>();
  cell->textLabel()->setFont(getDefaultFontWithSize(14));
  cell->textLabel()->setTextColor(UIColor::colorWithRGB255(0, 153, 255));
  return cell;
}

void ResultTableViewCell::layoutSubviews() {
  namespace d = petal_result_cells_detail;
  UITableViewCell::layoutSubviews();
  const CGSize size = bounds().size;
  const CGAffineTransform turned = flowerImageView_->transform();
  flowerImageView_->setTransform(CGAffineTransformIdentity);
  flowerImageView_->setFrame(CGRectMake(10, (size.height - 21) / 2, 21, 21));
  flowerImageView_->setTransform(turned);
  d::centreVertically(*textLabel(), 41, size.height);
  d::centreVertically(*contentLabel_, 10, size.height);
  nameLabel_->sizeToFit();
  nameLabel_->setCenter(CGPointMake(size.width / 2, size.height / 2));
}

StarTableViewCell::StarTableViewCell() : UITableViewCell(UITableViewCellStyleDefault) {
  psView_ = std::make_shared<PetalStarView>(CGRectZero);
  StarTableViewCell* self = this;  // the row owns the badge, so it outlives its taps
  psView_->setPetalStarViewBack([self] {
    if (self->callBackStarView_) self->callBackStarView_();
  });
  contentView().addSubview(psView_);
  topicLabel_ = std::make_shared<UILabel>(CGRectZero);
  topicLabel_->setTextColor(UIColor::colorWithRGB255(0, 153, 255));
  topicLabel_->setFont(getDefaultFontWithSize(14));
  contentView().addSubview(topicLabel_);
  readedLable_ = std::make_shared<UILabel>(CGRectZero);
  readedLable_->setTextColor(UIColor::whiteColor());
  readedLable_->layer().setCornerRadius(2);
  readedLable_->setClipsToBounds(true);
  readedLable_->setBackgroundColor(UIColor::colorWithRGB255(45, 131, 254));
  readedLable_->setTextAlignment(NSTextAlignmentCenter);
  readedLable_->setFont(getDefaultFontWithSize(12));
  contentView().addSubview(readedLable_);
}

std::shared_ptr<StarTableViewCell> StarTableViewCell::cellWithTableView(UITableView& table) {
  auto cell = std::dynamic_pointer_cast<StarTableViewCell>(table.dequeueReusableCellWithIdentifier("identifer"));
  return cell ? cell : std::make_shared<StarTableViewCell>();
}

void StarTableViewCell::setInfo(std::shared_ptr<PetalInfo> info) {
  info_ = std::move(info);
  const PetalInfo none;
  const PetalInfo& p = info_ ? *info_ : none;
  psView_->setCounts(p);
  topicLabel_->setText("自建专题:" + std::to_string(p.mySpecialCount));
  readedLable_->setText("订阅" + std::to_string(p.subscribeCount));
  setNeedsLayout();
}

void StarTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = bounds().size.width;
  CGRect badge = psView_->frame();
  psView_->setFrame(CGRectMake(5, 10, badge.size.width, 14));
  topicLabel_->sizeToFit();
  const CGSize topic = topicLabel_->frame().size;
  topicLabel_->setFrame(CGRectMake(width - 10 - topic.width, 5, topic.width, topic.height));
  readedLable_->sizeToFit();
  const CGSize text = readedLable_->frame().size;
  readedLable_->setFrame(CGRectMake(width - text.width - 25, 5 + topic.height + 5, text.width + 15, text.height + 3));
}
