/*
 * Shows one kind of bound app as an editable list, with the local table as the source of what is
 * displayed. Each appearance reads list_ from the store; the first one and each user change may
 * also ask the server, whose reply is compared with list_, written to the store and read back.
 * Taps go through the dispatcher, while deletes and moves change list_ at once and are saved to
 * the same table. The type and title have to be set before the view loads, since viewDidLoad
 * builds the buttons and texts from them.
 */
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/webapp/screens/WebAppShelfViewController.h"

#include <algorithm>

#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebAppRecordNotice.h"
#include "app/webapp/screens/AppMarketViewController.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/WebAppKinds.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/Rearrange.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

namespace web_app_shelf_detail {

// Separates rows the server merge may change or delete from rows it leaves alone; a tap also uses
// it to decide whether availability is still to be checked.
bool isWebApp(const RssAppInfo& app) { return app.siteType == RssAppInfo::kSiteType; }

}  // namespace web_app_shelf_detail

WebAppShelfViewController::WebAppShelfViewController() = default;

WebAppShelfViewController::~WebAppShelfViewController() = default;

std::shared_ptr<WebAppShelfViewController> WebAppShelfViewController::self() {
  return std::static_pointer_cast<WebAppShelfViewController>(sharedController());
}

// Type 3 has no text of its own and gets the general one, as does the 0 a shelf holds until
// setAppType is called.
std::string WebAppShelfViewController::tipTextOfType(int64_t type) {
  switch (type) {
    case 1: return "快去添加应用，体验更多功能吧！";
    case 2: return "海量的专题正等着您呢，快去添加吧！";
    case 4: return "期刊从未如此近，快去添加期刊吧！";
    default: return "您还未添加任何应用哦，快去添加吧！";
  }
}

CGFloat WebAppShelfViewController::rowHeightOfType(int64_t type) { return type == 4 ? 75 : 60; }

// --- the screen ---

void WebAppShelfViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  // The button closures hold the shelf weakly: the shelf owns the buttons, so a strong capture
  // would form a cycle and it would never be freed.
  std::weak_ptr<WebAppShelfViewController> weak = self();
  toolbar_ = AccountTitleBar::make(bounds.size.width, toolbarTitle_, [weak] {
    if (auto shelf = weak.lock()) shelf->goBack();
  });
  root.addSubview(toolbar_);
  const CGFloat buttonTop = AccountTitleBar::buttonTop();
  // Type 3 is read-only: it gets no add button here, and long press, delete and move refuse it
  // below. addButton_ then stays null, which later code has to check.
  if (appType_ != 3) {
    addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    addButton_->setFrame(CGRectMake(bounds.size.width - 45, buttonTop, 45, 25));
    addButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    addButton_->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
    addButton_->setImage(UIImage::imageNamed(kAddImage), UIControlStateHighlighted);
    addButton_->addTarget([weak](UIControl&, UIEvent*) {
      if (auto shelf = weak.lock()) shelf->addButtonPressed();
    }, UIControlEventTouchUpInside, this);
    toolbar_->addSubview(addButton_);
  }
  doneButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Shares the right corner with the add button: on a width of 320 this spans 265 to 310 and the
  // other 275 to 320. setListEditing shows one and hides the other.
  doneButton_->setFrame(CGRectMake(bounds.size.width - 55, buttonTop, 45, 25));
  doneButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  doneButton_->setTitle(std::string(kDoneTitle), UIControlStateNormal);
  doneButton_->setTitleColor(UIColor::colorWithWhite(0.4), UIControlStateNormal);
  doneButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  doneButton_->layer().setBorderWidth(1);
  doneButton_->layer().setBorderColor(UIColor::colorWithWhite(0.4));
  doneButton_->layer().setCornerRadius(1.5);
  doneButton_->setHidden(true);
  doneButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto shelf = weak.lock()) shelf->setListEditing(false);
  }, UIControlEventTouchUpInside, this);
  toolbar_->addSubview(doneButton_);

  const CGFloat top = AccountTitleBar::height();
  const CGRect listFrame = CGRectMake(0, top, bounds.size.width, bounds.size.height - top);
  table_ = std::make_shared<UITableView>(listFrame);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // An empty footer stops the table from drawing separator lines for rows that don't exist.
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  root.addSubview(table_);

  tipView_ = std::make_shared<UIView>(listFrame);
  tipView_->setBackgroundColor(UIColor::clearColor());
  // The tip lies over the table, so it must let touches through to it.
  tipView_->setUserInteractionEnabled(false);
  tipView_->setHidden(true);
  auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed(kTipImage));
  const CGSize arrowSize = arrow->frame().size;
  arrow->setFrame(CGRectMake(bounds.size.width - 29 - arrowSize.width, 5, arrowSize.width, arrowSize.height));
  tipView_->addSubview(arrow);
  // Sits 5 points below the arrow: with an arrow 40 high the label starts at 50.
  tipLabel_ = std::make_shared<UILabel>(CGRectMake(0, 5 + arrowSize.height + 5, bounds.size.width, 25));
  tipLabel_->setTextColor(UIColor::colorWithWhite(0.8));
  tipLabel_->setTextAlignment(NSTextAlignmentCenter);
  tipLabel_->setFont(UIFont::systemFontOfSize(17));
  tipLabel_->setBackgroundColor(UIColor::clearColor());
  tipLabel_->setText(tipTextOfType(appType_));
  tipView_->addSubview(tipLabel_);
  root.addSubview(tipView_);

  messageView_ = MessageView::create(bounds);
  // Covers the whole screen but starts invisible and ignores touches, so it doesn't block the list
  // or the toolbar.
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);

  // The order matters: the host needs the message view, and the dispatcher needs the host.
  dispatchHost_ = std::make_shared<ScreenDispatchHost>(self(), messageView_);
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FunctionDispatcher::shelfLinks);
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self(), WebAppViewController::kUserDidChanged, nullptr,
                     [](WebAppShelfViewController& shelf, const NSNotification&) { shelf.userDidChange(); });
  // A cancelled login drops the dispatcher's next action; otherwise a later user change would run
  // it through userDidChange().
  center.addObserver(self(), WebAppViewController::kUserLoginCancelNotification, nullptr,
                     [](WebAppShelfViewController& shelf, const NSNotification&) {
                       if (shelf.dispatcher_) shelf.dispatcher_->clearNextAction();
                     });
}

void WebAppShelfViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Read on each appearance, so apps added or removed on another screen show up when the user
  // returns.
  reloadList();
  if (!firstStepIn_) return;
  // Cleared before the fetch and whatever its outcome, so later appearances read the store alone
  // and only a user change asks the server again.
  firstStepIn_ = false;
  fetchFromServer();
}

void WebAppShelfViewController::fetchFromServer() {
  // Without user type code 1 or a network the stored list simply stays as it is.
  if (BaseUserConfigInfo::getCurrUserTypeCode() != 1 || !BaseAppConfigInfo::isNetWorkReachable()) return;
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  // Built here and not in the background block, which then captures just the address and never
  // touches the shelf.
  const std::string address = WebAppKinds::listAddress(WebAppKinds::kBoundAppsPath, appType_);
  std::weak_ptr<WebAppShelfViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [address]() -> Json { return WebAppKinds::fetchObject(address); },
      [weak](Json reply) {
        // Comes before the weak lock so that the indicator is switched off even when the shelf has
        // gone in the meantime.
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (auto shelf = weak.lock()) shelf->mergeServerReply(reply);
      });
}

// The new user's stored rows are shown first. The fetch runs in the background, so the
// dispatcher's next action does not wait for the server's reply.
void WebAppShelfViewController::userDidChange() {
  reloadList();
  fetchFromServer();
  dispatcher_->dealWithNextAction();
}

// --- the store ---

void WebAppShelfViewController::reloadList() {
  // The table holds several kinds together; this category id picks out the rows of this shelf.
  const std::string kind = WebAppKinds::cataidOfType(appType_);
  list_.clear();
  for (auto& app : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable))
    if (app->cateIdStr == kind) list_.push_back(std::move(app));
  // Guarded because reloadList() is public and may be called before the view exists.
  if (table_) table_->reloadData();
  updateTip();
}

void WebAppShelfViewController::updateTip() {
  if (tipView_) tipView_->setHidden(!list_.empty());
}

// Example: the shelf stores web apps A, B and C, and the reply lists a changed B and a new D. B is
// updated, D is added, A and C are removed if the rule below allows it, and the list is read
// again. An empty "msg" array is a valid reply that names no apps, so all stored web apps then
// count as missing.
void WebAppShelfViewController::mergeServerReply(const Json& reply) {
  namespace d = web_app_shelf_detail;
  // Only a reply that lists the kind's apps is merged.
  if (!reply.is_object() || !reply.contains("msg") || !reply["msg"].is_array()) return;
  std::vector<std::shared_ptr<RssAppInfo>> server;
  // Entries the parser can't turn into an app are skipped.
  for (const auto& entry : reply["msg"])
    if (auto app = WebappDictInfoParser::parserRssAppInfoInDictInfo(entry)) server.push_back(app);
  const std::string kind = WebAppKinds::cataidOfType(appType_);
  // A reply that names another kind's app does not move it onto this shelf.
  std::erase_if(server, [&kind](const auto& app) { return app->cateIdStr != kind; });
  // Starts as the whole reply and loses each app that matches a stored row; what is left is new.
  std::vector<std::shared_ptr<RssAppInfo>> fresh = server;
  std::vector<std::string> gone;
  bool changed = false;
  rssSqlite store;
  // Compares against list_, not the table, so reloadList() must have run for the current type.
  // list_ holds this kind alone, which keeps other kinds out of the deletion.
  for (const auto& stored : list_) {
    if (!d::isWebApp(*stored)) continue;
    auto found = std::find_if(server.begin(), server.end(),
                              [&stored](const auto& app) { return app->siteUUID == stored->siteUUID; });
    if (found != server.end()) {
      // Equal records cause no write and, on their own, no reload.
      if (!(*found)->isEqualToOther(stored.get())) {
        store.updateWebAppSiteInfo(**found, rssSqlite::kBoundAppTable);
        changed = true;
      }
      // Compares pointers, so exactly this entry goes. `server` itself is not changed, which keeps
      // `found` valid.
      std::erase(fresh, *found);
    } else if (BaseUserConfigInfo::getCurrUserTypeCode() != 0 || stored->focusState == 1) {
      // A row missing from the reply is removed for any user type code but 0; for code 0 it goes
      // only when its focusState is 1.
      gone.push_back(stored->siteUUID);
    }
  }
  if (!gone.empty()) {
    // Deleted in one call after the loop, once all stored rows have been compared.
    store.deleteRssSiteWithArrSiteID(gone, rssSqlite::kBoundAppTable);
    changed = true;
  }
  // Each call takes the lowest order anew, so two new apps on a table whose lowest is 0 get -1 and
  // -2, and the last one in the reply ends up lowest.
  for (const auto& app : fresh) addToAppSubscription(*app);
  if (!fresh.empty() || changed) reloadList();
}

void WebAppShelfViewController::addToAppSubscription(RssAppInfo& app) {
  rssSqlite store;
  const int64_t first = store.getMinOrderInAllRssInfoInTable(rssSqlite::kBoundAppTable);
  // The smallest int64 is treated as "no order yet" and gives -1; subtracting 1 from it would
  // overflow. Otherwise a lowest order of -3 gives -4. The minimum covers the whole table, not
  // just this kind.
  app.siteOrder = first == std::numeric_limits<int64_t>::min() ? -1 : first - 1;
  store.addToRssAppSubscription(app, rssSqlite::kBoundAppTable);
}

// Deletes before posting, so an observer that reads the table no longer finds the app. list_ is
// left to the caller.
void WebAppShelfViewController::removeRssSiteFromAppSubscription(const std::shared_ptr<RssAppInfo>& app) {
  rssSqlite().deleteRssSiteWithArrSiteID({app->siteUUID}, rssSqlite::kBoundAppTable);
  SubscriptionBroadcasts::postModel(kRemovedNotification, ResModel(app), WebAppRecordNotice::userInfoOf(app));
}

// Renumbers the whole list from 0 by position: B, A, C are saved as 0, 1, 2. An app added later
// takes an order below the table's lowest and so comes before them. The lock keeps two saves from
// interleaving.
void WebAppShelfViewController::updateRssSitesOrder(const std::vector<std::shared_ptr<RssAppInfo>>& list) {
  std::lock_guard<std::mutex> hold(orderLock_);
  std::vector<rssSqlite::OrderChange> changes;
  for (size_t k = 0; k < list.size(); ++k)
    changes.push_back({rssSqlite::kBoundAppTable, list[k]->siteUUID, "", static_cast<int64_t>(k)});
  rssSqlite().updateOrder(changes);
}

// --- editing ---

bool WebAppShelfViewController::isEditing() const { return table_ && table_->isEditing(); }

// Does nothing until the view is loaded. The two buttons swap here, so editing has to be switched
// through this method and not on the table directly.
void WebAppShelfViewController::setListEditing(bool editing) {
  if (!table_) return;
  table_->setEditing(editing, true);
  doneButton_->setHidden(!editing);
  if (addButton_) addButton_->setHidden(editing);
}

// --- the row's gestures ---

void WebAppShelfViewController::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<RssAppInfo>& app) {
  if (!app) return;
  // While editing, a tap just ends the editing and opens nothing.
  if (isEditing()) {
    setListEditing(false);
    return;
  }
  auto control = FunctionDispatcher::controlOfApp(*app);
  // Only web apps are checked for availability here; the gate does not ask again.
  if (!web_app_shelf_detail::isWebApp(*app)) control->availableType = 1;
  dispatcher_->functionItemSelectedWithDataInfo(ResModel(app), control);
}

void WebAppShelfViewController::didTriggerLongPressEventInCellWithInfo(const std::shared_ptr<RssAppInfo>&) {
  // A long press during editing is ignored; the Done button or a tap ends it.
  if (appType_ == 3 || isEditing()) return;
  setListEditing(true);
}

// --- the list ---

int64_t WebAppShelfViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(list_.size());
}

std::shared_ptr<UITableViewCell> WebAppShelfViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  // The identifier contains the row number, so row 3 asks for "cellIdentifier3" and gets back only
  // a cell made for row 3.
  const std::string identifier = stringWithFormat("cellIdentifier%@", std::to_string(path.row));
  auto cell = std::dynamic_pointer_cast<WebAppTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell)
    cell = std::make_shared<WebAppTableViewCell>(
        appType_, std::static_pointer_cast<WebAppTableViewCellDelegate>(self()), identifier);
  const auto& app = list_.at(static_cast<size_t>(path.row));
  // Set for reused cells as well, since after a delete or move the same row number can stand for
  // another app.
  cell->titleLable().setText(app->siteName);
  cell->setDataInfo(app);
  cell->downloadLogoImageWithURLStr(app->siteLogoURL);
  return cell;
}

std::optional<CGFloat> WebAppShelfViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return rowHeightOfType(appType_);
}

bool WebAppShelfViewController::canEditRowAtIndexPath(UITableView&, const NSIndexPath&) { return appType_ != 3; }

UITableViewCellEditingStyle WebAppShelfViewController::editingStyleForRowAtIndexPath(UITableView&,
                                                                                    const NSIndexPath& path) {
  // A negative row turns into a huge number in the cast, so this one comparison rejects rows off
  // both ends.
  if (appType_ == 3 || static_cast<size_t>(path.row) >= list_.size()) return UITableViewCellEditingStyleNone;
  // Apps with focusState 1 can't be deleted by the user, though they can still be moved.
  return list_[static_cast<size_t>(path.row)]->focusState == 1 ? UITableViewCellEditingStyleNone
                                                               : UITableViewCellEditingStyleDelete;
}

std::optional<std::string> WebAppShelfViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
  return std::string(kDeleteTitle);
}

void WebAppShelfViewController::commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                                   const NSIndexPath& path) {
  if (style != UITableViewCellEditingStyleDelete || static_cast<size_t>(path.row) >= list_.size()) return;
  // A copy of the pointer, not a reference into list_, so the app outlives the erase below.
  const auto app = list_[static_cast<size_t>(path.row)];
  // Checked again here so that the rule holds even if the commit doesn't come through the delete
  // button.
  if (app->focusState == 1) return;
  removeRssSiteFromAppSubscription(app);
  // list_ must shrink before the reload, because the table takes its row count from it.
  list_.erase(list_.begin() + path.row);
  table.reloadData();
  // With no rows left to edit, this hides Done and brings the add button back.
  if (list_.empty()) setListEditing(false);
  updateTip();
}

bool WebAppShelfViewController::canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) { return appType_ != 3; }

void WebAppShelfViewController::moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) {
  // A drop on the starting row changes no order, so nothing is saved.
  if (from.row == to.row || static_cast<size_t>(from.row) >= list_.size()) return;
  moveObjectFromIndex(list_, from.row, to.row);
  // Saved after the move, on the main queue.
  std::weak_ptr<WebAppShelfViewController> weak = self();
  DispatchQueue::main().async([weak] {
    // Saves list_ as it stands when the block runs, so after several quick moves the latest order
    // is written. If the shelf has gone by then, nothing is saved.
    if (auto shelf = weak.lock()) shelf->updateRssSitesOrder(shelf->list_);
  });
}

// --- buttons ---

void WebAppShelfViewController::addButtonPressed() {
  // A shelf titled "期刊" opens a page titled "期刊市场".
  const std::string title = stringWithFormat("%@市场", toolbarTitle_);
  std::shared_ptr<UIViewController> next;
  if (appType_ == 1) {
    auto market = std::make_shared<AppMarketViewController>();
    market->setToolbarTitle(title);
    market->setWebAppType(1);
    next = market;
  } else if (appType_ == 2 || appType_ == 4) {
    // Types 2 and 4 have their market on a web page, while type 1 has a native screen.
    auto page = std::make_shared<WebAppViewController>();
    page->options().setWebAppHomeTitle(title);
    page->options().setWebAppHomeLink(appType_ == 2
                                ? ServiceHosts::urlForKey(ServiceHosts::kSpecialTopicHostKey, kSpecialTopicPath)
                                : ServiceHosts::urlForKey(kGuideHostKey, kJournalGuidePath));
    page->options().setToolbarType(2);
    next = page;
  }
  // Other types leave `next` null and push nothing. The host exists once viewDidLoad has run.
  if (next) dispatchHost_->pushScreen(next, true);
}

void WebAppShelfViewController::goBack() { accountLeaveScreen(*this); }
