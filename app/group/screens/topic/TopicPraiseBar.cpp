/*
 * Lays out and refills the strip above the replies: praisers' names and count on the left, the
 * order button on the right and an optional load-all line below. `build` makes the views once,
 * with empty labels and a disabled order button, and `refresh` then fills, measures and shows or
 * hides them for a topic. `refresh` does nothing before `build` has run, and it reads the order
 * flag the page has set beforehand. Taps leave through the functions in `Host`; sizes come from
 * `TopicPageMetrics`.
 */
#include "app/group/screens/topic/TopicPraiseBar.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/TopicDetailTableViewCell.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

// In points: 0.5 at scale 2, so a line of this height covers one row of physical pixels.
double TopicPageMetrics::pixel() { return 1 / UIScreen::mainScreen().scale(); }

std::shared_ptr<UIView> TopicPageMetrics::line(CGRect frame) {
  auto line = std::make_shared<UIView>(frame);
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  return line;
}

// 40 or 80 points on large phones, 35 or 70 on the others. `refresh` sizes the bar with it and the
// page reports it to the table, so both agree.
double TopicPraiseBar::height(bool loadAllShown) {
  const double line = TopicPageMetrics::current().barLine();
  return loadAllShown ? 2 * line : line;
}

void TopicPraiseBar::build(double width) {
  // Later calls are ignored, a different `width` included, so the page may call this for each
  // topic answer without stacking subviews.
  if (bar_) return;
  const TopicPageMetrics m = TopicPageMetrics::current();
  const double line = m.barLine();
  const CGFloat pixel = TopicPageMetrics::pixel();
  bar_ = std::make_shared<UIView>(CGRectMake(0, 0, width, line));
  bar_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  // Both labels start with no width; `refresh` measures the texts and sets the real frames.
  namesLabel_ = std::make_shared<UILabel>(CGRectMake(m.margin(), 0, 0, line));
  namesLabel_->setFont(getDefaultFontWithSize(m.fontSize()));
  namesLabel_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  bar_->addSubview(namesLabel_);
  countLabel_ = std::make_shared<UILabel>(CGRectMake(m.margin(), 0, 0, line));
  countLabel_->setFont(getDefaultFontWithSize(m.fontSize()));
  countLabel_->setTextColor(UIColor::colorWithRGB255(0, 102, 204));
  bar_->addSubview(countLabel_);
  listButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Covers the names and the count but stops short of the order button: 375 wide on a large phone
  // gives 375 - 74 = 301.
  listButton_->setFrame(CGRectMake(0, 0, width - m.orderWidth(), line));
  listButton_->setHidden(true);
  // The handlers copy the host's function instead of capturing `this`, so they do not depend on
  // the bar object's lifetime.
  listButton_->addTarget([praisers = host_.praisers](UIControl&, UIEvent*) {
    if (praisers) praisers();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(listButton_);
  orderButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  orderButton_->setFrame(CGRectMake(width - m.orderWidth(), 0, m.orderWidth(), line));
  orderButton_->setImage(UIImage::imageNamed(TopicDetailTableViewCell::kSortAscendingImage), UIControlStateNormal);
  orderButton_->setImage(UIImage::imageNamed(TopicDetailTableViewCell::kSortDescendingImage), UIControlStateSelected);
  orderButton_->setEnabled(false);
  orderButton_->addTarget([order = host_.order](UIControl& sender, UIEvent*) {
    // The state is read before it is flipped, because the host expects the old one: a press on an
    // unselected button selects it and reports false.
    const bool was = sender.isSelected();
    sender.setSelected(!was);
    if (order) order(was);
  }, UIControlEventTouchUpInside);
  bar_->addSubview(orderButton_);
  bar_->addSubview(TopicPageMetrics::line(CGRectMake(m.margin(), line - pixel, width - 2 * m.margin(), pixel)));

  loadAllButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Starts below the bar's initial one-line frame; `refresh` doubles the bar's height when this
  // line shows, which also brings it inside the area that takes touches.
  loadAllButton_->setFrame(CGRectMake(0, line, width, line));
  loadAllButton_->setBackgroundColor(UIColor::whiteColor());
  loadAllButton_->setTitle(std::string(TopicReplyListViewController::kLoadAllTitle), UIControlStateNormal);
  loadAllButton_->setTitleColor(UIColor::colorWithRGB255(0, 102, 204), UIControlStateNormal);
  loadAllButton_->titleLabel()->setFont(getDefaultFontWithSize(m.fontSize()));
  loadAllButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
  loadAllButton_->addSubview(TopicPageMetrics::line(CGRectMake(0, 0, width, pixel)));
  loadAllButton_->addSubview(TopicPageMetrics::line(CGRectMake(0, line - pixel, width, pixel)));
  loadAllButton_->addTarget([loadAll = host_.loadAll](UIControl&, UIEvent*) {
    if (loadAll) loadAll();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(loadAllButton_);
}

void TopicPraiseBar::refresh(const TopicInfo& topic, bool newestFirst, bool loadAllShown, double width) {
  if (!bar_) return;
  const TopicPageMetrics m = TopicPageMetrics::current();
  // A count without names, or names with a zero count, leaves nothing to open, so the list button
  // stays hidden.
  const bool praisers = topic.praiseCount != 0 && !topic.praiseUserArray.empty();
  listButton_->setHidden(!praisers);
  orderButton_->setEnabled(orderbyEnabled_);
  orderButton_->setHidden(!orderbyEnabled_);
  orderButton_->setSelected(newestFirst);
  if (praisers || orderbyEnabled_) {
    const std::string count = TopicDetailTableViewCell::praiseCountText(topic.praiseCount);
    const std::string names = TopicDetailTableViewCell::getPraiseUserNameStr(topic.praiseUserArray);
    const double countWidth = TextMetrics::width(count, getDefaultFontWithSize(m.fontSize()), 35);
    // The count keeps its full measured width and the names give way.
    const double limit = width - 2 * m.margin() - countWidth;
    const double namesWidth = std::min(TextMetrics::width(names, getDefaultFontWithSize(m.fontSize()), 35), limit);
    const double line = m.barLine();
    namesLabel_->setText(names);
    namesLabel_->setFrame(CGRectMake(m.margin(), 0, namesWidth, line));
    countLabel_->setText(count);
    countLabel_->setFrame(CGRectMake(m.margin() + namesWidth, 0, countWidth, line));
  } else {
    namesLabel_->setText("");
    countLabel_->setText("");
  }
  // Worked out anew here, replacing whatever `setNeedShowOrderBy` stored. It uses the topic's own
  // reply count, so replies not loaded yet count too.
  needShowOrderBy_ = praisers || topic.relplyCount > 1;
  loadAllButton_->setHidden(!loadAllShown);
  // Only the height changes; the origin stays where the table has put its header.
  const CGRect frame = bar_->frame();
  bar_->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, height(loadAllShown)));
}
