/*
 * Lays out one discussion topic as a table row and forwards taps on its praise and reply groups to
 * a delegate. The constructor builds the views once at a provisional height; setData then resizes
 * the content view and fills the labels for each topic. rowHeight uses the same text measures as
 * setData, so a table that asks it for the height gets the one the row draws with. The stored
 * topic and floor are what the tap handlers later pass on.
 */
#include "app/course/screens/older/DiscussCell.h"

#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// A 35 x 15 group: the icon, the count and a transparent button over both.
std::shared_ptr<UIView> topicRowGroup(CGRect frame, const char* icon, std::shared_ptr<UILabel>& count,
                                      std::shared_ptr<UIButton>& button) {
  auto group = std::make_shared<UIView>(frame);
  // The flexible top margin keeps the group's distance from the bottom edge, so it follows when
  // setData changes the content view's height.
  group->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  auto image = std::make_shared<UIImageView>(CGRectMake(0, 0, 15, 15));
  image->setImage(UIImage::imageNamed(icon));
  group->addSubview(image);
  count = DiscussScreenParts::rowLabel(CGRectMake(15, 0, 20, 15), 11, UIColor::colorWithRGB255(123, 159, 49), 1);
  count->setTextAlignment(NSTextAlignmentCenter);
  group->addSubview(count);
  button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, 0, 35, 15));
  button->setBackgroundColor(UIColor::clearColor());
  group->addSubview(button);
  return group;
}

}  // namespace

DiscussCell::DiscussCell(UITableViewCellStyle style, CGFloat cellWidth, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), cellWidth_(cellWidth) {
  const CGFloat w = cellWidth_;
  UIView& content = contentView();
  // The height of 100 is only a starting point, but the bottom items are placed against it: at h -
  // 20 = 80 they keep 20 points to the bottom edge after each resize.
  content.setFrame(CGRectMake(0, 0, w, 100));
  content.addSubview(DiscussScreenParts::rowHeader(w, avatar_, nameLab_, floorLab_));
  titleLab_ = DiscussScreenParts::rowLabel(CGRectMake(15, 55, w - 30, 20), 15, UIColor::blackColor(), 0);
  content.addSubview(titleLab_);
  contentLab_ = DiscussScreenParts::rowLabel(CGRectMake(15, 80, w - 30, 20), 14, UIColor::colorWithRGB255(135, 135, 136), 0);
  content.addSubview(contentLab_);
  const CGFloat h = content.bounds().size.height;
  timeLab_ = DiscussScreenParts::rowLabel(CGRectMake(15, h - 20, 120, 15), 10, UIColor::colorWithRGB255(185, 185, 185), 1);
  timeLab_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  content.addSubview(timeLab_);
  content.addSubview(topicRowGroup(CGRectMake(w - 90, h - 20, 35, 15), "Course.bundle/praise_green.png", praiseLab_,
                                   praiseButton_));
  content.addSubview(topicRowGroup(CGRectMake(w - 50, h - 20, 35, 15), "Course.bundle/reply_green.png", replyLab_,
                                   replyButton_));
  // The handlers hold a plain pointer to the cell, so the buttons must not outlive it.
  praiseButton_->addTarget([this](UIControl&, UIEvent*) { selectPraise(); }, UIControlEventTouchUpInside);
  replyButton_->addTarget([this](UIControl&, UIEvent*) { selectReply(); }, UIControlEventTouchUpInside);
}

std::shared_ptr<DiscussCell> DiscussCell::create(UITableViewCellStyle style, CGFloat cellWidth,
                                                 const std::string& reuseIdentifier) {
  return std::make_shared<DiscussCell>(style, cellWidth, reuseIdentifier);
}

CGFloat DiscussCell::getStringHeight(const std::string& text, CGFloat fontSize, bool, CGFloat cellWidth) {
  return DiscussScreenParts::textHeight(text, fontSize, cellWidth - 30);
}

CGFloat DiscussCell::rowHeight(const Discuss& discuss, CGFloat cellWidth) {
  // Measured after joining the lines, as setData displays them; measuring the raw text could give
  // another height.
  const CGFloat title = getStringHeight(DiscussScreenParts::withoutLineFeeds(discuss.title), 15, true, cellWidth);
  const CGFloat text = getStringHeight(DiscussScreenParts::withoutLineFeeds(discuss.content), 14, false, cellWidth);
  // The 85 fixed points are 55 above the title, 5 between title and text, and 25 for the bottom
  // line with its margins. With a title of 18 and a text of 34 the row is 137: the text ends at
  // 112, and the time runs from 117 to 132.
  return title + 75 + 10 + text;
}

void DiscussCell::setData(std::shared_ptr<Discuss> discuss, int64_t floor) {
  discuss_ = std::move(discuss);
  index_ = floor;
  // A null topic is stored too, but the labels and frames then stay as they were.
  if (!discuss_) return;
  const Discuss& d = *discuss_;
  const CGFloat w = cellWidth_;
  // Resizing moves the time and both groups through their autoresizing masks; only the title and
  // the text need new frames below.
  contentView().setFrame(CGRectMake(0, 0, w, rowHeight(d, w)));
  DiscussScreenParts::fillRowHeader(*avatar_, *nameLab_, *floorLab_, d.user, floor);
  const std::string title = DiscussScreenParts::withoutLineFeeds(d.title);
  const std::string text = DiscussScreenParts::withoutLineFeeds(d.content);
  const CGFloat titleHeight = getStringHeight(title, 15, true, w);
  const CGFloat textHeight = getStringHeight(text, 14, false, w);
  titleLab_->setFrame(CGRectMake(15, 55, w - 30, titleHeight));
  titleLab_->setText(title);
  contentLab_->setFrame(CGRectMake(15, 55 + titleHeight + 5, w - 30, textHeight));
  contentLab_->setText(text);
  timeLab_->setText(CourseApi::getTimeByTimeForm(Json(d.createtime)));
  praiseLab_->setText(std::to_string(d.praiseCount));
  replyLab_->setText(std::to_string(d.replyCount));
}

void DiscussCell::selectPraise() {
  // The delegate is held weakly, so once it is gone a tap does nothing.
  if (auto delegate = delegate_.lock()) delegate->discussCellDidClickPraiseButton(*this, discuss_);
}

void DiscussCell::selectReply() {
  if (auto delegate = delegate_.lock()) delegate->discussCellDidClickReplyButton(*this, discuss_, index_);
}
