/*
 * Shows the recommended resources of one folder, fetched page by page. The first page is asked
 * when the screen appears; rows_ keeps the items, the loading state and the number of the next
 * page. Each answer goes to pageArrived, which hands it back to rows_, updates the table and then
 * asks the petal counts for the new items. Taps go through the dispatcher, which can hold an item
 * until the user has logged in, and notifications release or drop it. A cancelled subscription is
 * only broadcast, for other screens to act on.
 */
#include "app/subscriptions/screens/folders/UserRecoInFolderViewController.h"

#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/petal/data/PetalApi.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/subscriptions/screens/folders/FolderLinks.h"
#include "app/subscriptions/screens/folders/FolderRows.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResFolderInfo.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebAppRecordNotice.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace {
constexpr CGFloat kRecoBarHeight = FolderRows::kTitleBarHeight;
constexpr const char* kRecoCellIdentifier = "cellIdentifierSubscribe1";
}  // namespace

UserRecoInFolderViewController::UserRecoInFolderViewController() = default;

UserRecoInFolderViewController::~UserRecoInFolderViewController() = default;

std::shared_ptr<UserRecoInFolderViewController> UserRecoInFolderViewController::create(
    const UserRecoInFolderRequest& request) {
  auto screen = std::make_shared<UserRecoInFolderViewController>();
  screen->resFolderInfor_ = request.resFolderInfor;
  return screen;
}

void UserRecoInFolderViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  auto me = self();
  // Returns the toolbar and fills backBtn_ through the last argument. Without a folder the title
  // is empty.
  topToolbar_ = FolderRows::openFolderScreen(
      *this, UIColor::colorWithRed(0.9333, 0.9333, 0.9569), resFolderInfor_ ? resFolderInfor_->resName : std::string(),
      guarded([](UserRecoInFolderViewController& screen) { screen.triggerGoBack(); }), &backBtn_);
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;

  listTableView_ = UIMyTableView::create(CGRectMake(0, kRecoBarHeight, w, h - kRecoBarHeight));
  listTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  listTableView_->setBackgroundColor(UIColor::clearColor());
  // Only the pull-up gesture is offered: the list grows by further pages and is not reloaded from
  // the top.
  listTableView_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  listTableView_->setShowRefreshTimeLable(true);
  UITableView& table = listTableView_->tableView();
  table.setSeparatorColor(UIColor::colorWithWhite(0.8));
  table.setSeparatorInset(UIEdgeInsetsZero);
  table.setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  footerView_ = std::make_shared<UIView>(CGRectMake(0, 0, w, 40));
  footerView_->setBackgroundColor(UIColor::clearColor());
  auto end = std::make_shared<UILabel>(CGRectMake(0, 10, w, 20));
  end->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  end->setText(kEndText);
  end->setTextAlignment(NSTextAlignmentCenter);
  end->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
  end->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
  footerView_->addSubview(end);
  // Stays hidden until pageArrived has seen the last page, so the end text does not show while
  // more can be loaded.
  footerView_->setHidden(true);
  table.setTableFooterView(footerView_);
  listTableView_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  listTableView_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
  root.addSubview(listTableView_);

  // Made before the dispatch host, which is given this view to show its messages in.
  messageView_ = SubscribedRows::addMessageView(root);

  dispatchHost_ = std::make_shared<ScreenDispatchHost>(me, messageView_);
  // The bookshelf app is the viewer's own, with the tab bar kept.
  dispatcher_ = std::make_unique<FunctionDispatcher>(
      dispatchHost_, FolderLinks::othersTable([](FunctionDispatcher& d) { d.showBookShelf(false); }));

  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  // An item whose opening waited for a login goes on once the user has changed.
  center.addObserver(me, AccountNotifications::kUserDidChanged, nullptr,
                     [](UserRecoInFolderViewController& screen, const NSNotification&) {
                       if (screen.dispatcher_) screen.dispatcher_->dealWithNextAction();
                     });
  // A cancelled login drops the waiting item; otherwise a later, unrelated login would open it.
  center.addObserver(me, AccountNotifications::kUserLoginCancel, nullptr,
                     [](UserRecoInFolderViewController& screen, const NSNotification&) {
                       if (screen.dispatcher_) screen.dispatcher_->clearNextAction();
                     });
  // Just redraws the rows with the changed configuration; neither the list nor the counts are
  // asked again.
  center.addObserver(me, FlowerConfigInfo::kLocalFlowerConfigInfoChanged, nullptr,
                     [](UserRecoInFolderViewController& screen, const NSNotification&) {
                       screen.listTableView_->reloadData();
                     });
}

void UserRecoInFolderViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // This runs at every return to the screen, for example from an opened resource. The check keeps
  // a filled list from being asked again.
  if (rows_.empty() && rows_.nextPage() == 1) asyGetResInfoInRes();
}

void UserRecoInFolderViewController::triggerGoBack() {
  SubscribedRows::leave(*this);
}

void UserRecoInFolderViewController::asyGetResInfoInRes() {
  // Without a folder there is no pid to ask for, and a page still on its way blocks a second
  // request.
  if (rows_.loading() || !resFolderInfor_) return;
  // Forces the view to load: viewDidLoad creates the dispatch host and the table that this method
  // and its answer use.
  view();
  // rows_ chooses the page, and no value means there is nothing to ask. The number travels with
  // the request, so the answer is reported for the page it was asked for.
  const std::optional<int64_t> asked = rows_.beginLoadMore();
  if (!asked) return;
  const int64_t page = *asked;
  dispatchHost_->showMessage(FolderRows::kLoadingText);
  Json query{{"version", BaseAppConfigInfo::getProductVersion()},
             {"page", std::to_string(page)},
             {"pageSize", std::to_string(kPageSize)},
             {"pid", resFolderInfor_->resPID}};
  // Missing from the very first request, since the value comes from the answer to page 1; the
  // pages after it send it along.
  if (!lastRequestTime_.empty()) query["lastRequestTime"] = lastRequestTime_;
  std::weak_ptr<UserRecoInFolderViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [query] { return SubscribedResRequests::getResList(kPath, query); },
      [weak, page](Page answer) {
        if (auto screen = weak.lock()) screen->pageArrived(page, answer);
      });
}

// Both outcomes give the page back to rows_ before the table is told, so the table never reads a
// state that is still loading. A failure passes no items, and the rows already shown stay.
void UserRecoInFolderViewController::pageArrived(int64_t page, const Page& answer) {
  if (!answer.ok) {
    rows_.finish(page, std::nullopt);
    dispatchHost_->displayMessageAtBottom(FolderLinks::failureText(answer));
    listTableView_->loadDataFaild();
    return;
  }
  dispatchHost_->dismissMessageWithNoAnimate();
  // Taken from page 1 alone. Stamps of later pages are ignored, so one run through the pages keeps
  // sending the same value.
  if (page == 1 && !answer.stamp.empty()) lastRequestTime_ = answer.stamp;
  // A page that is not full is the last one. When the total is an exact multiple of kPageSize, the
  // last full page still counts as having a successor, and one more request brings an empty page
  // that ends the list.
  const bool last = static_cast<int64_t>(answer.items.size()) < kPageSize;
  // The second value is the page to ask next: a full page 1 gives 2, while a short page 3 leaves
  // it at 3.
  rows_.finish(page, decltype(rows_)::Page{answer.items, last ? page : page + 1});
  listTableView_->loadDataSucceed();
  if (last) listTableView_->hasLoadAll();
  footerView_->setHidden(!last);
  // Asks for this page's items only; earlier pages have had their own request.
  asyncGetPetalInfo(answer.items);
}

void UserRecoInFolderViewController::asyncGetPetalInfo(const FolderResList& page) {
  // Counts are asked for special topics, so a page without one costs no request.
  if (SubscribedRows::specialTopicUids(page).empty()) return;
  SubscribedRows::askPetalCounts(
      page, guarded([](UserRecoInFolderViewController& screen, const SubscribedRows::PetalCounts* counts) {
        // The counts are null when there is no answer to use. They are matched against all rows
        // held by now, since more pages may have arrived meanwhile, and the table is redrawn only
        // if attaching reports true.
        if (counts && SubscribedRows::attachPetalCounts(screen.rows_.items(), *counts)) screen.listTableView_->reloadData();
      }));
}

// --- opening ---

void UserRecoInFolderViewController::didSelectedResInfo(const std::shared_ptr<QMResInfo>& res) {
  // The dispatcher exists only after viewDidLoad. The control record is passed on as found, and
  // the dispatcher decides whether the item opens, waits or shows a message.
  if (!res || !dispatcher_) return;
  dispatcher_->functionItemSelectedWithDataInfo(res, QMResParser::getControlInfoWithResInfo(*res));
}

int64_t UserRecoInFolderViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(rows_.items().size());
}

std::shared_ptr<UITableViewCell> UserRecoInFolderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& path) {
  return SubscribedRows::rowAt(table, rows_.items(), path, {SubscribedRowKind::Recommended, kRecoCellIdentifier, true},
                               std::static_pointer_cast<SubscribedResViewCellDelegate>(self()));
}

void UserRecoInFolderViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  tapRow(table, path, rows_.items());
}

bool UserRecoInFolderViewController::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  // A tap opens something only on a definite true; false and an empty optional both end here, with
  // the event still reported as handled.
  if (canShowEditStatus() != std::optional<bool>(true)) return true;
  if (const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&item)) didSelectedResInfo(*res);
  return true;
}

// Sets the state on the resource that rows_ shares and announces the removal. The row itself stays
// in the list, and this method does not redraw the table.
bool UserRecoInFolderViewController::didTriggerCancelEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return true;
  (*held)->resState = 0;
  // The my-subscriptions side drops it; this screen asks nothing itself.
  const ResModel model = QMResParser::getItemInfoInResInfo(ResModel(*held));
  const auto app = resModelAs<RssAppInfo>(model);
  // Every model is posted, but only an app content brings user info; for anything else, such as a
  // folder, the info is an empty Json.
  SubscriptionBroadcasts::postModel(SubscriptionBroadcasts::kDidRemoveRssSite, model,
                                    app ? WebAppRecordNotice::userInfoOf(app) : Json());
  return true;
}
