/*
 * Lays out the shared parts of a reply page and switches its waiting overlay and list footer. Call
 * build first, because the indicator methods dereference what it makes; makeFooter stands apart
 * and needs just the table.
 */
#include "app/group/screens/topic/ReplyPageFrame.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

void ReplyPageFrame::build(UIView& root, double top, double barWidth,
                           std::weak_ptr<NewTopicReplyBarDelegate> delegate, const std::string& placeholder) {
  const CGRect area = root.bounds();
  replyBar = NewTopicReplyBar::create(
      CGRectMake(0, area.size.height - NewTopicReplyBar::kHeight, barWidth, NewTopicReplyBar::kHeight));
  replyBar->setDelegate(std::move(delegate));
  replyBar->setEnabled(false);
  replyBar->setPlaceholder(placeholder);
  root.addSubview(replyBar);

  messageView = MessageView::create(CGRectMake(0, top, area.size.width, area.size.height - top));
  root.addSubview(messageView);

  indicatorView = std::make_shared<UIView>(CGRectMake(0, top, area.size.width, area.size.height - top));
  indicatorView->setBackgroundColor(UIColor::clearColor());
  indicatorView->setHidden(true);
  indicator = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  // Centred in the overlay, not the page: with a page 568 high and top at 64 the overlay is 504
  // high, so the spinner sits at y = 242 inside it.
  indicator->setFrame(CGRectMake((area.size.width - 20) / 2, (indicatorView->frame().size.height - 20) / 2, 20, 20));
  indicatorView->addSubview(indicator);
  root.addSubview(indicatorView);
}

void ReplyPageFrame::showIndicator(UIView& root) {
  indicatorView->setHidden(false);
  // Views added to the root after build would otherwise lie over the overlay.
  root.bringSubviewToFront(indicatorView.get());
  indicator->startAnimating();
}

void ReplyPageFrame::hideIndicator() {
  indicatorView->setHidden(true);
  indicator->stopAnimating();
}

void ReplyPageFrame::makeFooter(UIMyTableView& table, double fontSize, bool flexibleWidth) {
  // Later calls change nothing, even with another font size or width flag.
  if (footer) return;
  const double width = table.frame().size.width;
  footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
  footer->setBackgroundColor(UIColor::clearColor());
  // The mask is put on the footer alone; the label keeps the table's width at the time of the
  // call.
  if (flexibleWidth) footer->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  footerLabel = std::make_shared<UILabel>(CGRectMake(0, 0, width, 40));
  footerLabel->setFont(getDefaultFontWithSize(fontSize));
  footerLabel->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
  footerLabel->setTextAlignment(NSTextAlignmentCenter);
  footer->addSubview(footerLabel);
  table.tableView().setTableFooterView(footer);
}
