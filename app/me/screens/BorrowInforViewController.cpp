/*
 * Shows the links handed to setUrls as a plain table and opens the tapped one in the in-app
 * browser. viewDidLoad builds the table and the title bar and makes the screen both data source
 * and delegate, after which the table's callbacks read urls_ directly. setUrls stores the list
 * without reloading the table, so links set later need a reload to appear.
 */
#include "app/me/screens/BorrowInforViewController.h"

#include "app/shell/data/records/VCMyWebBrowserRequest.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/me/screens/MeScreenExit.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"

BorrowInforViewController::BorrowInforViewController() = default;

// table_ is still null when the view was never loaded. The root view holds the table as well, so
// the table is cut off from the screen here in case it lives on longer.
BorrowInforViewController::~BorrowInforViewController() {
  if (table_) {
    table_->setDataSource({});
    table_->setDelegate({});
  }
}

void BorrowInforViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  const CGRect below = AccountTitleBar::prepareScreen(*this);
  const CGRect bounds = root.bounds();
  auto self = std::static_pointer_cast<BorrowInforViewController>(sharedController());
  table_ = std::make_shared<UITableView>(below, UITableViewStylePlain);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  // The empty footer stops a plain table from drawing separator lines for blank rows under the
  // last link.
  auto footer = std::make_shared<UIView>(CGRectZero);
  footer->setBackgroundColor(UIColor::clearColor());
  table_->setTableFooterView(footer);
  root.addSubview(table_);
  // The screen owns the toolbar and the toolbar keeps this closure, so a strong pointer here would
  // be a cycle that keeps both alive.
  std::weak_ptr<BorrowInforViewController> weak = self;
  toolbar_ = AccountTitleBar::make(bounds.size.width, kTitle, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  root.addSubview(toolbar_);
}

int64_t BorrowInforViewController::numberOfRowsInSection(UITableView& table, int64_t) {
  const auto count = static_cast<int64_t>(urls_.size());
  // Set on every count, so the separators follow the list: no lines for an empty one, single lines
  // from the first link on.
  table.setSeparatorStyle(count == 0 ? UITableViewCellSeparatorStyleNone : UITableViewCellSeparatorStyleSingleLine);
  return count;
}

std::shared_ptr<UITableViewCell> BorrowInforViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("cell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "cell");
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  // A row past the end of urls_ still gets a cell, without indexing outside the array.
  if (path.row < static_cast<int64_t>(urls_.size())) {
    cell->textLabel()->setText(DictionaryValues::text(urls_[static_cast<size_t>(path.row)], "showName"));
    cell->textLabel()->setFont(getDefaultFontWithSize(16));
  }
  return cell;
}

void BorrowInforViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // Deselected before the range check, so the row's highlight goes even when nothing is opened.
  table.deselectRowAtIndexPath(path, false);
  if (path.row >= static_cast<int64_t>(urls_.size())) return;
  const Json& link = urls_[static_cast<size_t>(path.row)];
  auto browser = ScreenMakers::make(VCMyWebBrowserRequest::forLink(
      DictionaryValues::text(link, "opaclendurl"), DictionaryValues::text(link, "showName"), 1));
  browser->view()->setFrame(view()->bounds());
  if (auto* nav = navigationController()) nav->pushViewController(browser, true);
}

void BorrowInforViewController::goBack() {
  MeScreenExit::leave(*this);
}
