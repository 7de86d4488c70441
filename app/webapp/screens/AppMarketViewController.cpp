/*
 * Loads the offered apps in the background, lists them, and binds or unbinds them in a local table
 * that decides each row's mark. A tap on an add button passes a login check, then the folder
 * picker, and its answer leads to the stored record and a broadcast. Messages and pushed screens
 * go through one dispatch host, which the function dispatcher also uses. Two flags guard the flow:
 * hasExitView_ stops late replies and taps after leaving, and isLoadingCata_ holds back table
 * refreshes until the list has arrived.
 */
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/webapp/screens/AppMarketViewController.h"
#include "app/webapp/screens/AppMarketCell.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebAppRecordNotice.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/WebAppKinds.h"
#include "app/webapp/screens/WebAppTableViewCell.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

AppMarketViewController::AppMarketViewController() = default;

AppMarketViewController::~AppMarketViewController() = default;

std::shared_ptr<AppMarketViewController> AppMarketViewController::self() {
  return std::static_pointer_cast<AppMarketViewController>(sharedController());
}

void AppMarketViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  // The handlers hold the market weakly, so that a title bar owned by its view does not keep it
  // alive.
  std::weak_ptr<AppMarketViewController> weak = self();
  root.addSubview(AccountTitleBar::make(bounds.size.width, toolbarTitle_, [weak] {
    if (auto market = weak.lock()) market->goBack();
  }));
  const CGFloat top = AccountTitleBar::height();
  const CGRect below = CGRectMake(0, top, bounds.size.width, bounds.size.height - top);
  table_ = std::make_shared<UITableView>(below);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  // An empty footer keeps a plain table from drawing separators for rows that do not exist.
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  root.addSubview(table_);

  // Built here but not attached; sizeFooter hands it to the table once the number of rows is
  // known.
  footer_ = std::make_shared<UIView>(CGRectMake(0, 0, bounds.size.width, kRowHeight));
  footer_->setBackgroundColor(UIColor::clearColor());
  footer_->setHidden(true);
  auto note = std::make_shared<UILabel>(CGRectMake(0, 28, bounds.size.width, 20));
  note->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  note->setTextColor(UIColor::colorWithRGB255(178, 178, 178));
  note->setTextAlignment(NSTextAlignmentCenter);
  note->setFont(UIFont::systemFontOfSize(12));
  note->setNumberOfLines(0);
  note->setBackgroundColor(UIColor::clearColor());
  note->setText(kMoreAppsText);
  footer_->addSubview(note);

  messageView_ = MessageView::create(below);
  // The message view lies over the table, so it starts invisible and lets touches through.
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);

  // The order matters: the host needs the message view, the dispatcher needs the host, and
  // loadList at the end already shows its message through the host.
  dispatchHost_ = std::make_shared<ScreenDispatchHost>(self(), messageView_);
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FunctionDispatcher::marketLinks);
  // The handler receives the market as an argument instead of capturing it, and ignores a user
  // change after the screen has been left.
  NSNotificationCenter::defaultCenter().addObserver(
      self(), WebAppViewController::kUserDidChanged, nullptr,
      [](AppMarketViewController& market, const NSNotification&) {
        if (!market.hasExitView_) market.dispatcher_->dealWithNextAction();
      });
  loadList();
}

void AppMarketViewController::loadList() {
  // Set before the request starts and cleared in listArrived; until then refreshUnlessLoading does
  // nothing.
  isLoadingCata_ = true;
  dispatchHost_->showMessage(kLoadingText);
  const std::string address = WebAppKinds::listAddress(WebAppKinds::kAppInfosPath, webAppType_, Json{{"page", "1"}});
  std::weak_ptr<AppMarketViewController> weak = self();
  // The first function runs on a background queue and works on a copied address alone, without
  // touching the controller. Its result goes to the second one, which may find the market gone.
  MainQueueReply::run(
      DispatchQueue::global(),
      [address] {
        const Json reply = WebAppKinds::fetchObject(address);
        std::vector<std::shared_ptr<RssAppInfo>> apps;
        // A reply without a "channelList" array gives an empty list, and entries the parser
        // refuses are left out, so no null record gets into list_.
        if (reply.contains("channelList") && reply["channelList"].is_array())
          for (const auto& entry : reply["channelList"])
            if (auto app = WebappDictInfoParser::parserRssAppInfoInDictInfo(entry)) apps.push_back(app);
        return apps;
      },
      [weak](std::vector<std::shared_ptr<RssAppInfo>> apps) {
        if (auto market = weak.lock()) market->listArrived(std::move(apps));
      });
}

void AppMarketViewController::listArrived(std::vector<std::shared_ptr<RssAppInfo>> apps) {
  // A late list is dropped before anything is touched, so the loading flag also stays set after
  // leaving.
  if (hasExitView_) return;
  isLoadingCata_ = false;
  if (!apps.empty()) {
    // list_ must be filled first, since both the reload and the footer size are computed from it.
    // An empty result skips this and just takes the loading message away.
    list_.insert(list_.end(), apps.begin(), apps.end());
    table_->reloadData();
    sizeFooter();
  }
  dispatchHost_->dismissMessageView();
}

void AppMarketViewController::sizeFooter() {
  const CGFloat content = kRowHeight * static_cast<CGFloat>(list_.size());
  const CGSize size = table_->bounds().size;
  // The note is shown only if more than one row's height stays free. With a table height of 600,
  // three rows take 228 and the footer gets the other 372; seven rows take 532, and as 532 + 76
  // exceeds 600 the note is hidden.
  if (content + kRowHeight < size.height) {
    footer_->setFrame(CGRectMake(0, 0, size.width, size.height - content));
    footer_->setHidden(false);
    // The footer is assigned again after its frame has changed, because a table view takes over
    // the footer's height on assignment.
    table_->setTableFooterView(footer_);
  } else {
    footer_->setHidden(true);
    table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  }
}

void AppMarketViewController::refreshUnlessLoading() {
  if (!isLoadingCata_ && table_) table_->reloadData();
}

// --- binding ---

void AppMarketViewController::collectionButtonPressedInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) {
  if (!app || hasExitView_) return;
  // Four cases in order: logged in opens the picker at once; a login under way only shows a
  // message; a possible silent login opens the picker when it calls back; otherwise a login is
  // requested and this tap's app is not remembered. The refresh in the last three makes the rows
  // read their bound mark again.
  if (FunctionAccessGate::isLoggedIn()) {
    pushFolderPicker(app);
  } else if (FunctionAccessGate::isLoginRunning()) {
    refreshUnlessLoading();
    dispatchHost_->displayMessageAtBottom(FunctionAccessGate::kLoggingInText);
  } else if (BaseUserConfigInfo::canReLoginSilently()) {
    std::weak_ptr<AppMarketViewController> weak = self();
    // The callback keeps the app alive but not the market, so nothing is pushed if the market is
    // gone by then.
    dispatcher_->gate().reLogin([weak, app] {
      if (auto market = weak.lock()) market->pushFolderPicker(app);
    });
    refreshUnlessLoading();
  } else {
    refreshUnlessLoading();
    FunctionAccessGate::postLoginRequest(0);
  }
}

void AppMarketViewController::pushFolderPicker(const std::shared_ptr<RssAppInfo>& app) {
  // Remembered before the push, because the picker's answer brings a folder id but not the app. It
  // is not cleared on a move or cancel; the next push replaces it.
  pickedApp_ = app;
  dispatchHost_->pushScreen(
      ScreenMakers::make(MoveToFolderRequest{ResModel(app), 1, std::static_pointer_cast<MoveToFolderViewDelegate>(self())}),
      true);
}

void AppMarketViewController::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                               int64_t parentFid) {
  // The market's picker picks the folder of a new subscription (type 1) for the
  // app it was handed.
  if (pickedApp_) {
    // The folder must be set before the call below, which writes the record to the store.
    pickedApp_->parentFid = parentFid;
    addToAppSubscription(pickedApp_);
  }
  refreshUnlessLoading();
}

void AppMarketViewController::moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&,
                                                                           const std::string&) {
  refreshUnlessLoading();
}

void AppMarketViewController::didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) {
  if (!folder) return;
  rssSqlite store;
  const int64_t first = store.getMinOrderInResInfoTable();
  // The smallest int64 stands for "no order found"; subtracting from it would overflow, so the
  // first folder gets -1. With a lowest order of 5 the new folder gets 4 and sorts ahead of it.
  folder->resOrder = first == std::numeric_limits<int64_t>::min() ? -1 : first - 1;
  store.addToResSubscription(*folder);
}

void AppMarketViewController::addToAppSubscription(const std::shared_ptr<RssAppInfo>& app) {
  rssSqlite store;
  // siteUUID is the key of a binding. An app that is already in the table is not written a second
  // time and is reported as a failed subscription.
  if (store.rssExist(app->siteUUID, rssSqlite::kBoundAppTable, "siteUUID")) {
    dispatchHost_->displayMessageAtBottom(kBindFailedText);
    refreshUnlessLoading();
    return;
  }
  // Kind 0 appends the app after the last one, while the other kinds put it before the first. A
  // highest order of 7 gives 8, a lowest of -2 gives -3, and an empty table counts as 0 and gives
  // 1 or -1.
  const bool last = webAppType_ == 0;
  const int64_t edge = last ? store.getMaxOrderInAllRssInfoInTable(rssSqlite::kBoundAppTable)
                            : store.getMinOrderInAllRssInfoInTable(rssSqlite::kBoundAppTable);
  const int64_t known = edge == std::numeric_limits<int64_t>::min() ? 0 : edge;
  app->siteOrder = last ? known + 1 : known - 1;
  store.addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
  dispatchHost_->displayMessageAtBottom(kBoundText);
  // Sent after the record is stored, so that an observer reading the table finds the new app.
  SubscriptionBroadcasts::postModel(kAddedNotification, ResModel(app), WebAppRecordNotice::userInfoOf(app));
  refreshUnlessLoading();
}

void AppMarketViewController::removeFromCollectionInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) {
  if (!app || hasExitView_) return;
  removeRssSiteFromAppSubscription(app);
}

void AppMarketViewController::removeRssSiteFromAppSubscription(const std::shared_ptr<RssAppInfo>& app) {
  // The row is deleted before the broadcast for the same reason: observers must not find the app
  // any more. Unlike adding, removing asks for no login.
  rssSqlite().deleteRssSiteWithArrSiteID({app->siteUUID}, rssSqlite::kBoundAppTable);
  SubscriptionBroadcasts::postModel(kRemovedNotification, ResModel(app), WebAppRecordNotice::userInfoOf(app));
  refreshUnlessLoading();
}

void AppMarketViewController::goBack() {
  // Set before leaving, so that a list or user change arriving from here on is ignored even while
  // the controller still exists.
  hasExitView_ = true;
  accountLeaveScreen(*this);
}

// --- the list ---

int64_t AppMarketViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(list_.size());
}

std::shared_ptr<UITableViewCell> AppMarketViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& path) {
  // The identifier contains the row number, for example "cellIdentifier3", so a cell is reused
  // only for the row it was made for.
  const std::string identifier = stringWithFormat("cellIdentifier%@", std::to_string(path.row));
  auto cell = std::dynamic_pointer_cast<AppMarketCell>(table.dequeueReusableCellWithIdentifier(identifier));
  // Covers both an empty reuse queue and a dequeued cell of another type, for which the cast gives
  // null.
  if (!cell) cell = std::make_shared<AppMarketCell>(identifier, std::static_pointer_cast<AppMarketCellDelegate>(self()));
  const auto& app = list_.at(static_cast<size_t>(path.row));
  // The mark is looked up in the table each time a row is built, replacing whatever siteState the
  // shared record held. This is why a table reload is enough to show a change, at the cost of one
  // query per row.
  app->siteState = rssSqlite().rssExist(app->siteUUID, rssSqlite::kBoundAppTable, "siteUUID") ? 1 : 0;
  cell->bind(app);
  return cell;
}

void AppMarketViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  // A row beyond the list is ignored here, whereas the at() used for building cells would throw.
  if (static_cast<size_t>(path.row) >= list_.size()) return;
  const auto& app = list_[static_cast<size_t>(path.row)];
  dispatcher_->functionItemSelectedWithDataInfo(ResModel(app), FunctionDispatcher::controlOfApp(*app));
}
