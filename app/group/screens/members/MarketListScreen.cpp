/*
 * Builds the views of a paged list screen and moves them between loading, loaded and failed.
 * MarketListScreen calls build once from viewDidLoad and keeps the returned frame; the other
 * methods work on the views that frame holds, so they must come after it. A first load starts the
 * spinner, and each reply then ends in showLoaded or showNotLoaded, which both stop the spinner
 * and end the table's refresh.
 */
#include "app/group/screens/members/MarketListScreen.h"

#include "app/foundation/Device.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/screens/members/QRScreenParts.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"

CGFloat MarketListFrame::listTop(bool withTitleBar) { return withTitleBar ? QRScreenParts::barHeight() : 0; }

CGFloat MarketListFrame::rowHeight() { return Device::isIphone6OrLater() ? 80 : 66; }

MarketListFrame MarketListFrame::build(UIViewController& screen, bool withTitleBar,
                                       const std::shared_ptr<UIMyTableViewDataSource>& source,
                                       const std::shared_ptr<UIMyTableViewDelegate>& delegate,
                                       std::function<void()> back, std::function<void()> reloadTapped) {
  MarketListFrame frame;
  UIView& root = *screen.view();
  root.setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGRect area = root.bounds();
  const CGFloat top = listTop(withTitleBar);
  // The bar's height is taken off the list's height as well as added to its top. Were the bar 64
  // points in a root of 568, the list would start at 64 and be 504 high, ending at the root's
  // bottom edge.
  frame.table = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top));
  UIMyTableView& table = *frame.table;
  table.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table.setRefreshViewType(UIMyTableView::kBoth);
  table.setShowRefreshTimeLable(true);
  table.setBackgroundColor(UIColor::clearColor());
  UITableView& list = table.tableView();
  list.setBackgroundColor(UIColor::clearColor());
  list.setSeparatorColor(UIColor::colorWithWhite(0.85));
  list.setSeparatorInset(UIEdgeInsetsZero);
  // An empty footer keeps UITableView from drawing separators for blank rows below the last item.
  list.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table.setDataSource(source);
  table.setDelegate(delegate);
  root.addSubview(frame.table);
  // Embedded, `bar` stays null and `back` is dropped unused.
  if (withTitleBar)
    frame.bar = QRScreenParts::addTitleBar(root, screen.title().empty() ? kDefaultTitle : screen.title(),
                                           std::move(back));
  frame.reload = GroupScreenChrome::addReloadView(root, QRScreenParts::barHeight(), kReloadTitle,
                                                  std::move(reloadTapped));
  frame.spinner = GroupScreenChrome::addSpinner(root, 37);
  frame.hint = QRScreenParts::addHintBox(root);
  return frame;
}

void MarketListFrame::startSpinner() const { spinner->startAnimating(); }

void MarketListFrame::flashHint(const std::string& text) const {
  if (!text.empty()) QRScreenParts::flashHint(*hint, text);
}

// The caller has already put the page into its model, so the table finds the new rows when it is
// told of the success.
void MarketListFrame::showLoaded(bool more) const {
  spinner->stopAnimating();
  table->loadDataSucceed();
  if (more)
    table->enablePullUpRefresh();
  else
    table->cancelPullUpRefresh();
}

void MarketListFrame::showNotLoaded(UIView& root, bool hasRows, bool empty, const char* emptyText,
                                    const std::string& text) const {
  spinner->stopAnimating();
  table->loadDataFaild();
  // A failed reload or next page leaves the rows on screen and shows neither the placeholder nor
  // `text`.
  if (hasRows) return;
  if (empty) {
    // A lasting hint: no fade.
    hint->setAlpha(1);
    hint->setMessage(emptyText);
    hint->show();
    return;
  }
  root.bringSubviewToFront(reload.get());
  reload->setHidden(false);
  flashHint(text);
}
