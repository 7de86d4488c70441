#include "app/group/members/MarketListScreen.h"

#include "app/foundation/Device.h"
#include "app/group/home/GroupScreenChrome.h"
#include "app/group/members/QRScreenParts.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

CGFloat MarketListScreen::listTop() const { return ownsTitleBar() ? QRScreenParts::barHeight() : 0; }

void MarketListScreen::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGRect area = root.bounds();
  auto self = std::static_pointer_cast<MarketListScreen>(sharedController());
  std::weak_ptr<MarketListScreen> weak = self;
  const CGFloat top = listTop();
  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->setShowRefreshTimeLable(true);
  table_->setBackgroundColor(UIColor::clearColor());
  UITableView& list = table_->tableView();
  list.setBackgroundColor(UIColor::clearColor());
  list.setSeparatorColor(UIColor::colorWithWhite(0.85));
  list.setSeparatorInset(UIEdgeInsetsZero);
  list.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(table_);
  if (ownsTitleBar()) {
    bar_ = QRScreenParts::addTitleBar(root, title().empty() ? kDefaultTitle : title(), [weak] {
      if (auto screen = weak.lock())
        if (UINavigationController* navigation = screen->navigationController())
          navigation->popViewControllerAnimated(true);
    });
  }
  const CGFloat placeholderTop = QRScreenParts::barHeight();
  reload_ = GroupScreenChrome::addReloadView(root, placeholderTop, kReloadTitle, [weak] {
    if (auto screen = weak.lock()) screen->loadFirstPage();
  });
  spinner_ = GroupScreenChrome::addSpinner(root, 37);
  hint_ = QRScreenParts::addHintBox(root);
}

CGFloat MarketListScreen::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6OrLater() ? 80 : 66;
}

void MarketListScreen::showHint(const std::string& text) {
  if (!text.empty()) QRScreenParts::flashHint(*hint_, text);
}

void MarketListScreen::loadFirstPage() {
  currentPage_ = 1;
  if (rowCount() == 0) {
    spinner_->startAnimating();
    loadPage(currentPage_);
  }
}

void MarketListScreen::pullDown() {
  if (rowCount() == 0) {
    table_->loadDataFaild();
  } else if (!loading_) {
    allLoaded_ = false;
    loadPage(1);
  }
}

void MarketListScreen::pullUp() {
  if (rowCount() == 0) {
    table_->loadDataFaild();
  } else if (!loading_) {
    loadPage(currentPage_);
  }
}

bool MarketListScreen::scrolledPastAll(const UITableView& table) const {
  return rowCount() == total_ && table.bounds().size.height > table.contentSize().height - table.contentOffset().y;
}

void MarketListScreen::loadPage(int64_t page) {
  if (loading_) return;
  loading_ = true;
  std::weak_ptr<MarketListScreen> weak = std::static_pointer_cast<MarketListScreen>(sharedController());
  auto self = weak.lock();
  MainQueueReply::run(
      DispatchQueue::global(), weak, [self, page] { return self->fetchPage(page); },
      [weak, page](std::optional<GroupAPIResult> result) {
        auto screen = weak.lock();
        if (!screen) return;
        std::string message;
        const Outcome outcome = screen->takePage(result, page, message);
        screen->loading_ = false;
        screen->spinner_->stopAnimating();
        if (outcome == Outcome::kLoaded) {
          screen->currentPage_ = page + 1;
          screen->table_->loadDataSucceed();
          if (screen->allLoaded_) {
            screen->table_->cancelPullUpRefresh();
          } else {
            screen->table_->enablePullUpRefresh();
          }
          return;
        }
        screen->table_->loadDataFaild();
        if (screen->rowCount() > 0) return;
        if (outcome == Outcome::kEmpty) {
          // A lasting hint: no fade.
          screen->hint_->setAlpha(1);
          screen->hint_->setMessage(screen->emptyText());
          screen->hint_->show();
          return;
        }
        screen->view()->bringSubviewToFront(screen->reload_.get());
        screen->reload_->setHidden(false);
        screen->showHint(message);
      });
}
