#include "app/course/screens/older/StudentHomeWorkCell.h"

#include <cmath>

#include "app/course/screens/homes/RowSwipeGestures.h"
#include "app/course/data/records/StudentHomeWorkModel.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/group/data/GroupAPI.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

struct HomeWorkRowSizes {
  CGFloat margin;
  CGFloat picture;
  CGFloat textX;
  CGFloat mark;
  CGFloat top;
  CGFloat courseFont;
  CGFloat timeFont;
  CGFloat timeMeasureFont;
};

HomeWorkRowSizes homeWorkRowSizes() {
  if (Device::isIphone6OrLater()) return {15, 52, 82, 12, 19, 15, 14, 14};
  return {10, 45, 65, 10, 13, 14, 12, 13};
}

std::shared_ptr<UILabel> homeWorkRowLabel(CGFloat size, const UIColor& colour, NSTextAlignment align) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setTextAlignment(align);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace

StudentHomeWorkCell::StudentHomeWorkCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  createBtnView();
  createPanelView();
  addTapGusture();
  createSubviews();
}

std::shared_ptr<StudentHomeWorkCell> StudentHomeWorkCell::create(const std::string& reuseIdentifier) {
  return std::make_shared<StudentHomeWorkCell>(UITableViewCellStyleDefault, reuseIdentifier);
}

void StudentHomeWorkCell::createBtnView() {
  btnView_ = std::make_shared<UIView>(contentView().bounds());
  btnView_->setBackgroundColor(UIColor::clearColor());
  btnView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  contentView().addSubview(btnView_);
  deleteWorkBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  deleteWorkBtn_->setBackgroundColor(UIColor::redColor());
  deleteWorkBtn_->setTitle("删除", UIControlStateNormal);
  deleteWorkBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  deleteWorkBtn_->titleLabel()->setFont(getDefaultFontWithSize(16));
  deleteWorkBtn_->addTarget([this](UIControl&, UIEvent*) { deleteBtnPressed(); }, UIControlEventTouchUpInside);
  btnView_->addSubview(deleteWorkBtn_);
  cancelWorkBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cancelWorkBtn_->setBackgroundColor(UIColor::colorWithRGB255(255, 128, 0));
  cancelWorkBtn_->setTitle("取消提醒", UIControlStateNormal);
  cancelWorkBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  cancelWorkBtn_->titleLabel()->setFont(getDefaultFontWithSize(16));
  cancelWorkBtn_->addTarget([this](UIControl&, UIEvent*) { cancelPressed(); }, UIControlEventTouchUpInside);
  btnView_->addSubview(cancelWorkBtn_);
}

void StudentHomeWorkCell::createPanelView() {
  contentPanel_ = std::make_shared<UIView>(contentView().bounds());
  contentPanel_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(contentPanel_);
}

void StudentHomeWorkCell::addTapGusture() {
  addRowTapGesture(contentView(), [this] { dealWithSingleTapEvent(); });
}

void StudentHomeWorkCell::createSubviews() {
  const HomeWorkRowSizes s = homeWorkRowSizes();
  itemImage_ = std::make_shared<GroupHeadPicView>(CGRectMake(s.margin, 0, s.picture, s.picture));
  itemImage_->layer().setCornerRadius(4);
  itemImage_->setClipsToBounds(true);
  contentPanel_->addSubview(itemImage_);
  msgCountView_ = std::make_shared<UIView>(CGRectMake(0, 0, s.mark, s.mark));
  msgCountView_->layer().setCornerRadius(s.mark / 2);
  msgCountView_->setBackgroundColor(UIColor::clearColor());
  contentPanel_->addSubview(msgCountView_);
  titleLab_ = homeWorkRowLabel(17, UIColor::colorWithRGB255(51, 51, 51), NSTextAlignmentLeft);
  contentPanel_->addSubview(titleLab_);
  newTopicLab_ = homeWorkRowLabel(s.courseFont, UIColor::colorWithRGB255(153, 153, 153), NSTextAlignmentLeft);
  contentPanel_->addSubview(newTopicLab_);
  timeLab_ = homeWorkRowLabel(s.timeFont, UIColor::colorWithRGB255(179, 179, 179), NSTextAlignmentRight);
  contentPanel_->addSubview(timeLab_);
  reSetSubViewFrame();
}

void StudentHomeWorkCell::reSetSubViewFrame() {
  const HomeWorkRowSizes s = homeWorkRowSizes();
  const CGFloat W = contentView().bounds().size.width;
  const CGFloat H = contentView().bounds().size.height;
  itemImage_->setFrame(CGRectMake(s.margin, (H - s.picture) / 2, s.picture, s.picture));
  msgCountView_->setFrame(CGRectMake(0, 0, s.mark, s.mark));
  msgCountView_->setCenter(CGPointMake(s.margin + s.picture - 2, (H - s.picture) / 2 + 2));
  const CGFloat titleLine = getDefaultFontWithSize(17)->lineHeight();
  CGFloat titleWidth = W - s.textX - s.margin;
  if (timeWidth_ > 0) titleWidth -= timeWidth_ + s.margin;
  titleLab_->setFrame(CGRectMake(s.textX, s.top, std::max<CGFloat>(0, titleWidth), titleLine));
  const CGFloat courseLine = getDefaultFontWithSize(s.courseFont)->lineHeight();
  newTopicLab_->setFrame(
      CGRectMake(s.textX, H - s.top - courseLine, std::max<CGFloat>(0, W - s.textX - s.margin), courseLine));
  const CGFloat timeLine = getDefaultFontWithSize(s.timeFont)->lineHeight();
  timeLab_->setFrame(CGRectMake(W - s.margin - timeWidth_, s.top, timeWidth_, timeLine));
}

void StudentHomeWorkCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  reSetSubViewFrame();
  const CGRect content = contentView().bounds();
  const CGFloat W = content.size.width;
  deleteWorkBtn_->setFrame(CGRectMake(W - kDeleteWidth, 0, kDeleteWidth, content.size.height));
  cancelWorkBtn_->setFrame(CGRectMake(W - kBothActionsWidth, 0, kCancelWidth, content.size.height));
  CGRect panel = content;
  if (shouldSetFrame_) panel.origin.x = -slideDistance();
  contentPanel_->setFrame(panel);
}

void StudentHomeWorkCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  shouldSetFrame_ = false;
  contentPanel_->setFrame(contentView().bounds());
}

void StudentHomeWorkCell::setWorkInfo(std::shared_ptr<StudentHomeWorkModel> record, bool canEdit) {
  dataModel_ = std::move(record);
  if (!dataModel_) return;
  const HomeWorkRowSizes s = homeWorkRowSizes();
  itemImage_->setGroupHeadPicViewWithPicUrl(dataModel_->coursePic);
  const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(dataModel_->createTime));
  if (!time.empty()) {
    timeWidth_ = TextMetrics::width(time, getDefaultFontWithSize(s.timeMeasureFont),
                                    getDefaultFontWithSize(s.timeFont)->lineHeight());
    timeLab_->setText(time);
  } else {
    timeWidth_ = 0;
    timeLab_->setText("");
  }
  titleLab_->setText(dataModel_->workTitle);
  newTopicLab_->setText(dataModel_->courseName.empty() ? "" : "来自课程：" + dataModel_->courseName);
  if (dataModel_->remindable()) {
    setMsgCount(1);
    if (!cancelWorkBtn_->superview()) btnView_->addSubview(cancelWorkBtn_);
    isCanEdit_ = canEdit ? 1 : 0;
  } else {
    setMsgCount(0);
    isCanEdit_ = 0;
    cancelWorkBtn_->removeFromSuperview();
  }
  setNeedsLayout();
  reSetSubViewFrame();
}

void StudentHomeWorkCell::setMsgCount(int64_t count) {
  markOn_ = count != 0;
  msgCountView_->setBackgroundColor(markOn_ ? UIColor::colorWithRGB255(255, 126, 0) : UIColor::clearColor());
}

bool StudentHomeWorkCell::markShown() const { return markOn_; }

void StudentHomeWorkCell::slidePanelTo(CGFloat x) {
  UIView::animateWithDuration(kSlideDuration, [this, x] {
    CGRect frame = contentPanel_->frame();
    frame.origin.x = x;
    contentPanel_->setFrame(frame);
  });
}

void StudentHomeWorkCell::swipeEventBeTriggered(bool left) {
  if (auto delegate = delegate_.lock()) delegate->cellResetFrame();
  if (isCanEdit_ != 0 && isCanEdit_ != 1) return;
  const CGFloat x = contentPanel_->frame().origin.x;
  if (left && x == 0) {
    slidePanelTo(-slideDistance());
    shouldSetFrame_ = true;
  } else if (!left && x < 0) {
    slidePanelTo(0);
    shouldSetFrame_ = false;
  }
}

bool StudentHomeWorkCell::openSwipeActions() {
  swipeEventBeTriggered(true);
  return showsSwipeActions();
}

void StudentHomeWorkCell::closeSwipeActions(bool) {
  if (showsSwipeActions()) swipeEventBeTriggered(false);
}

bool StudentHomeWorkCell::showsSwipeActions() const { return contentPanel_->frame().origin.x < 0; }

void StudentHomeWorkCell::dealWithSingleTapEvent() {
  if (contentPanel_->frame().origin.x < 0) {
    slidePanelTo(0);
    shouldSetFrame_ = false;
    return;
  }
  if (auto delegate = delegate_.lock()) delegate->cellDidSelected(cellRow_);
}

void StudentHomeWorkCell::reSetCellFrame() {
  if (!shouldSetFrame_ || contentPanel_->frame().origin.x >= 0) return;
  slidePanelTo(0);
  shouldSetFrame_ = false;
}

void StudentHomeWorkCell::setZeroCount() {
  if (contentPanel_->frame().origin.x < 0) {
    slidePanelTo(0);
    shouldSetFrame_ = false;
  }
  setMsgCount(0);
}

void StudentHomeWorkCell::cancelPressed() {
  if (!dataModel_) return;
  if (auto delegate = delegate_.lock()) delegate->cellHidenPoint(dataModel_, cellRow_);
}

void StudentHomeWorkCell::deleteBtnPressed() {
  if (auto delegate = delegate_.lock()) delegate->cellDidDelete(dataModel_, cellRow_);
}
