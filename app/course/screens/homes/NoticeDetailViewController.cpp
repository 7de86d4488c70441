/*
 * Lays out one notice on a page when its view loads: title, content, then a bottom line with the
 * sender on the left and the time on the right. Each block's y is worked out from the one above,
 * so the order of the steps matters. An empty title or content takes neither height nor gap. The
 * measured positions stay in members that the getters expose.
 */
#include "app/course/screens/homes/NoticeDetailViewController.h"

#include <cmath>

#include "app/course/screens/homes/NoticeListViewController.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

NoticeDetailViewController::NoticeDetailViewController() { setHidesBottomBarWhenPushed(true); }

void NoticeDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = CourseScreenRoot::of(*this, CourseTitleBar::kHeight).root;
  const CGFloat W = root.bounds().size.width;
  // The back closure holds the page weakly, because the bar that keeps it sits inside the page's
  // own view and a strong pointer would form a cycle.
  std::weak_ptr<NoticeDetailViewController> weak =
      std::static_pointer_cast<NoticeDetailViewController>(sharedController());
  root.addSubview(CourseTitleBar::make(W, NoticeListViewController::kTitle, [weak] {
    auto page = weak.lock();
    if (!page) return;
    if (UINavigationController* nav = page->navigationController()) nav->popViewControllerAnimated(true);
  }));
  // Without a notice only the title bar appears; both label pointers stay null and the
  // measurements stay 0.
  if (!notice_) return;
  const CGFloat width = W - 30;
  const CGFloat top = CourseTitleBar::kHeight + 20;
  // Rounding up keeps a fractional text height from cutting off the last line.
  titleHeight_ = notice_->title.empty() ? 0 : std::ceil(CourseApi::getStringHeight(notice_->title, 18, false, width));
  auto title = std::make_shared<UILabel>(CGRectMake(15, top, width, titleHeight_));
  title->setText(notice_->title);
  title->setFont(getDefaultFontWithSize(18));
  title->setTextColor(UIColor::blackColor());
  title->setNumberOfLines(0);
  root.addSubview(title);

  // With a title 22 high the content starts at top + 32; with none it starts at top.
  contentY_ = notice_->title.empty() ? top : top + titleHeight_ + 10;
  contentHeight_ = notice_->content.empty() ? 0 : std::ceil(CourseApi::getStringHeight(notice_->content, 16, false, width));
  auto content = std::make_shared<UILabel>(CGRectMake(15, contentY_, width, contentHeight_));
  content->setText(notice_->content);
  content->setFont(getDefaultFontWithSize(16));
  content->setTextColor(UIColor::colorWithRGB255(135, 135, 136));
  content->setNumberOfLines(0);
  root.addSubview(content);

  timeY_ = notice_->content.empty() ? contentY_ : contentY_ + contentHeight_ + 15;
  const std::string time = CourseApi::getTimeByTimeForm(Json(notice_->createtime));
  // Measured at size 13 but drawn at 12, which leaves the time a little slack.
  timeWidth_ = std::ceil(TextMetrics::width(time, getDefaultFontWithSize(13), 20));
  timeLabel_ = std::make_shared<UILabel>(
      CGRectMake(W - 15 - timeWidth_, timeY_, timeWidth_, getDefaultFontWithSize(12)->lineHeight()));
  timeLabel_->setText(time);
  timeLabel_->setFont(getDefaultFontWithSize(12));
  timeLabel_->setTextColor(UIColor::colorWithRGB255(99, 99, 99));
  timeLabel_->setTextAlignment(NSTextAlignmentRight);
  root.addSubview(timeLabel_);
  // The sender ends where the time begins: with W 375 and a time width of 100 it spans 15 to 260,
  // and the time 260 to 360.
  senderLabel_ = std::make_shared<UILabel>(
      CGRectMake(15, timeY_, W - 15 - timeWidth_ - 15, getDefaultFontWithSize(14)->lineHeight()));
  senderLabel_->setText(notice_->senderName);
  senderLabel_->setFont(getDefaultFontWithSize(14));
  senderLabel_->setTextColor(UIColor::colorWithRGB255(33, 33, 33));
  senderLabel_->setTextAlignment(NSTextAlignmentLeft);
  root.addSubview(senderLabel_);
}
