/*
 * Lists the resources another person has subscribed to and lets the visitor open them or subscribe
 * to them. viewDidLoad() builds the bar, the table, the hint box and the dispatcher. The first
 * appearance then runs sync(), whose answer fills resources_, is filtered into rows_ and is
 * followed by a request for petal counts. Tapping a resource asks for the visitor's rights before
 * the dispatcher or the folder screen opens it. The add button leads through login, if needed, to
 * a folder chooser, whose callback writes the subscription to the local store and broadcasts it.
 */
#include "app/subscriptions/screens/mine/UserSubscribedResViewController.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/petal/data/PetalApi.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/subscriptions/screens/mine/UserBookShelfViewController.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/records/WebAppRecordNotice.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

#include <algorithm>
#include <limits>

namespace other_user_detail {
// viewDidLoad() compares the link table's entries with this link and gives the matching one its
// own open action.
constexpr const char* kShelfLink = "vesk://webapp_rodaz";

}  // namespace other_user_detail

UserSubscribedResViewController::UserSubscribedResViewController() = default;

// Detaches the screen from its ResSync so that no reply is delivered to a destroyed delegate. The
// test covers an object constructed without create(), which has no rssSync_.
UserSubscribedResViewController::~UserSubscribedResViewController() {
  if (rssSync_) {
    rssSync_->cancelAllRequests();
    rssSync_->setDelegate({});
  }
}

// Works in two steps because ResSync::create() takes the screen as a shared pointer, which does
// not exist yet inside the constructor. sync() and triggerGoBack() use rssSync_ without testing
// it, so screens must be made here.
std::shared_ptr<UserSubscribedResViewController> UserSubscribedResViewController::create() {
  auto screen = std::make_shared<UserSubscribedResViewController>();
  screen->rssSync_ = ResSync::create(screen);
  return screen;
}

void UserSubscribedResViewController::install() {
  ScreenMakers::registerRequest<UserSubscribedResRequest>(
      [](const UserSubscribedResRequest& request) -> std::shared_ptr<UIViewController> {
        // The name, uid and type are set before the screen is handed out, since viewDidLoad()
        // builds the title and the name button from them just once.
        auto screen = create();
        screen->setShowUserName(request.showUserName);
        // A request read with faults names nobody: the list stays empty.
        screen->setShowUserUID(request.faults.empty() ? request.showUserUID : std::string());
        screen->setDataType(request.dataType);
        return screen;
      });
}

std::shared_ptr<UserSubscribedResViewController> UserSubscribedResViewController::self() {
  return std::static_pointer_cast<UserSubscribedResViewController>(sharedController());
}

// The name comes first, and viewDidLoad() relies on that when it colours the title from position
// 0. Type 1 with the name "abc" gives "abc的专题"; any other type gives "abc的订阅".
std::string UserSubscribedResViewController::title() const {
  return showUserName_ + (dataType_ == 1 ? "的专题" : "的订阅");
}

void UserSubscribedResViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  auto me = self();
  // The handlers below are kept by objects this screen owns, so they hold it weakly; a shared
  // pointer in them would form a cycle and the screen would never be freed.
  std::weak_ptr<UserSubscribedResViewController> weak = me;
  topToolbar_ = SubscribedRows::openListScreen(
      *this, title(), UIEdgeInsetsMake(0, -15, 0, 15),
      guardedBy(weak, [](UserSubscribedResViewController& screen) { screen.triggerGoBack(); }), &backBtn_);
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width;
  // Without a name the title is just the suffix, so there is nothing to colour and no button to
  // place.
  if (!showUserName_.empty()) {
    // The name in the title is coloured and opens the person's page.
    NSMutableAttributedString styled{NSAttributedString(title())};
    // Attributed string ranges count UTF-16 units, not the bytes of a std::string. A name of three
    // Chinese characters takes 9 bytes in UTF-8 but 3 units here; the byte length would colour the
    // suffix too or run past the end.
    styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(0, 153, 255),
                        NSMakeRange(0, Strings::utf16Length(showUserName_)));
    topToolbar_->setTitleAttributedText(styled);
    const bool newer = Device::isIphone6OrLater();
    const CGFloat area = newer ? 200 : 150;
    const UIFontPtr font = getDefaultFontWithSize(newer ? 21 : 18);
    const CGFloat titleWidth = sizeWithFont(title(), font).width;
    const CGFloat nameWidth = sizeWithFont(showUserName_, font).width;
    nameBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
    // Lays the button exactly over the name in the centred title. With w = 375, area = 200 and a
    // title 120 wide, x is 87.5 + 40 = 127.5. For a title wider than the area, max() holds the
    // offset at 0, so the button starts at the area's left edge, and min() keeps it from growing
    // beyond the area.
    nameBtn_->setFrame(CGRectMake((w - area) / 2 + std::max<CGFloat>(0, (area - titleWidth) / 2), 29,
                                  std::min(nameWidth, area), 25));
    nameBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
    nameBtn_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->showUserInfo();
        },
        UIControlEventTouchUpInside, this);
    topToolbar_->addSubview(nameBtn_);
  }
  listTableView_ = SubscribedRows::addList(root, me, me);
  listTableView_->tableView().setSectionFooterHeight(0);

  messageView_ = SubscribedRows::addMessageView(root, 44);

  // The badges follow a new flower configuration.
  NSNotificationCenter::defaultCenter().addObserver(
      me, FlowerConfigInfo::kLocalFlowerConfigInfoChanged, nullptr,
      [](UserSubscribedResViewController& screen, const NSNotification&) { screen.listTableView_->reloadData(); });

  // Needs messageView_, so it comes after addMessageView(). The dispatcher below in turn needs
  // this host.
  dispatchHost_ = std::make_shared<ScreenDispatchHost>(me, messageView_);
  // The host's table, with the bookshelf app showing the shown person's shelf.
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, [weak](FunctionDispatcher& d, FunctionLinkTable& t) {
    // Fills t with the standard links first; the loop then copies them in the same order into a
    // new table, swapping the action of one entry.
    FunctionDispatcher::mineLinks(d, t);
    FunctionLinkTable links;
    for (const auto& entry : t.entries()) {
      if (entry.link != other_user_detail::kShelfLink) {
        links.add(entry.link, entry.needsNetwork, entry.open);
        continue;
      }
      // The shelf entry is registered as not needing the network, whatever the standard entry
      // says. Name and uid are read when the link is opened, not when the table is built.
      links.add(entry.link, false, [weak, &d](const RssAppInfo&) {
        auto screen = weak.lock();
        if (!screen) return;
        d.push(ScreenMakers::make(UserBookShelfRequest{screen->showUserName_, screen->showUserUID_}));
      });
    }
    // The fallback is not among entries(), so it has to be carried over separately or the new
    // table would lose it.
    links.setFallback(t.fallback().needsNetwork, t.fallback().open);
    t = std::move(links);
  });
}

void UserSubscribedResViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  // viewDidAppear() runs again whenever a pushed screen is closed; the flag keeps the list from
  // being loaded anew each time. It is cleared before the user type and network tests, so a first
  // appearance that fails them starts no load, and neither do later ones.
  if (!firstStepIn_) return;
  firstStepIn_ = false;
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1 && BaseAppConfigInfo::isNetWorkReachable()) sync();
}

// Starts the list request from scratch: a running one is cancelled first, so two answers cannot
// compete for rows_. With an empty uid it stops before loading_ is set, leaving the list as it
// was.
void UserSubscribedResViewController::sync() {
  rssSync_->cancelAllRequests();
  if (showUserUID_.empty()) return;
  loading_ = true;
  // Asking for the view loads it if that has not happened yet, which runs viewDidLoad() and so
  // creates the dispatchHost_ used on the next line.
  view();
  dispatchHost_->showMessage(kLoadingText);
  rssSync_->getAllResFromCloudWithUserUID(showUserUID_);
}

void UserSubscribedResViewController::ResSyncActionDidFinished(int32_t action, const std::string& result,
                                                               const ResModel&) {
  // Replies to other actions are ignored and leave loading_ untouched.
  if (action != ResSync::kGetSubscribeByUid) return;
  loading_ = false;
  const auto answer = parseJsonLenient(result);
  // The order of the tests matters: value() may be called only on an object, so an unreadable
  // answer and a non-object are ruled out first. A missing "result" is read as a null value. On
  // refusal the rows already shown stay.
  if (!answer || !answer->is_object() || JsonValues::integer(answer->value("result", Json())) != 1) {
    dispatchHost_->displayMessageAtBottom(kListFailedText);
    return;
  }
  dispatchHost_->dismissMessageView();
  resources_ = QMResParser::parserResInfoInJsonString(result);
  // Keeps the resources with pin flag 0 at the top level (-1). The others remain in resources_,
  // where arrListDataWithTopSignFlag() finds them for a folder.
  rows_ = arrListDataWithTopSignFlag(0, -1);
  listTableView_->reloadData();
  if (!rows_.empty()) asyncGetPetalInfo();
}

// loadingPetals_ is cleared on both outcomes. A null counts pointer means there is nothing to
// attach, and the rows stay as they are.
void UserSubscribedResViewController::asyncGetPetalInfo() {
  loadingPetals_ = true;
  SubscribedRows::askPetalCounts(
      rows_, guardedBy(std::weak_ptr<UserSubscribedResViewController>(self()),
                       [](UserSubscribedResViewController& screen, const SubscribedRows::PetalCounts* counts) {
                         screen.loadingPetals_ = false;
                         if (counts) screen.petalCountsArrived(*counts);
                       }));
}

void UserSubscribedResViewController::petalCountsArrived(const std::vector<std::shared_ptr<PetalInfo>>& counts) {
  // The table is redrawn only if attachPetalCounts() reports true.
  if (SubscribedRows::attachPetalCounts(rows_, counts)) listTableView_->reloadData();
}

bool UserSubscribedResViewController::didTriggerPetalTapEventInCellWithInfo(const SubscribedItem& item) {
  // get_if() yields null when the item holds a folder instead of a resource; the second test
  // covers a resource pointer that is itself null.
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return true;
  petalView_ = SubscribedRows::showPetals(view(), **held);
  return true;
}

void UserSubscribedResViewController::ResSyncActionDidFailed(int32_t action, const HttpResponse&, const ResModel&) {
  if (action != ResSync::kGetSubscribeByUid) return;
  loading_ = false;
  dispatchHost_->displayMessageAtBottom(kListFailedText);
}

// Both conditions must hold, null entries are skipped and the order of resources_ is kept. The
// result shares its records with resources_, so petal counts attached to a row are also seen
// through the full list.
std::vector<std::shared_ptr<QMResInfo>> UserSubscribedResViewController::arrListDataWithTopSignFlag(
    int64_t topSign, int64_t folder) const {
  std::vector<std::shared_ptr<QMResInfo>> matching;
  for (const auto& res : resources_) {
    if (res && res->resTop == topSign && res->parentFid == folder) matching.push_back(res);
  }
  return matching;
}

void UserSubscribedResViewController::triggerGoBack() {
  // Set before anything else because a running rights check is not cancelled here; rightsArrived()
  // reads the flag and then opens nothing on a screen that has been left.
  hasGoback_ = true;
  rssSync_->cancelAllRequests();
  rssSync_->setDelegate({});
  SubscribedRows::leave(*this);
}

void UserSubscribedResViewController::showUserInfo() {
  UserInforRequest person = UserInforRequest::person(showUserUID_, "", "", showUserName_);
  // The visitor may be looking at their own list; comparing the uids makes the page open as their
  // own in that case.
  person.isSelfInfo = showUserUID_ == BaseUserConfigInfo::getUserUID();
  auto page = ScreenMakers::make(person);
  dispatcher_->push(page);
}

// --- opening ---

void UserSubscribedResViewController::didSelectedResInfo(const std::shared_ptr<QMResInfo>& res) {
  // One check runs at a time: further taps are dropped until rightsArrived() clears
  // checkingRights_. dispatcher_ is null until viewDidLoad() has run.
  if (!res || !dispatcher_ || checkingRights_) return;
  checkingRights_ = true;
  dispatchHost_->showMessage(kLoadingText);
  std::weak_ptr<UserSubscribedResViewController> weak = self();
  // The record is held strongly, so it outlives a reload of the list, while the screen is held
  // weakly and may disappear before the answer comes.
  SubscribedResRequests::askRights(res->cateIdStr, res->resUID, [weak, res](Rights rights) {
    if (auto screen = weak.lock()) screen->rightsArrived(res, rights);
  });
}

void UserSubscribedResViewController::rightsArrived(const std::shared_ptr<QMResInfo>& res, const Rights& rights) {
  // Cleared ahead of the early returns; otherwise a refusal would block later taps.
  checkingRights_ = false;
  if (hasGoback_) return;
  if (!rights.allowed) {
    dispatchHost_->displayMessageAtBottom(rights.errorMsg.empty() ? kRefusedText : rights.errorMsg);
    return;
  }
  dispatchHost_->dismissMessageWithNoAnimate();
  // No unread count, no recent use and no control record here: the service's check stands for them.
  if (res->cateIdStr == QMResInfo::kCateUserFolder) {
    // A user folder is unpacked from its resource record and opened by its cfid; if it cannot be
    // unpacked, nothing opens.
    if (auto folder = QMResParser::realUserFolderInfoWithInfo(*res)) openFolder(folder->cfid, folder->cfName);
    return;
  }
  dispatcher_->triggerFunctionWithDataInfor(res, "");
}

void UserSubscribedResViewController::openFolder(int64_t cfid, const std::string& name) {
  // The folder screen asks this screen for the person's rows of the folder.
  auto folder = std::make_shared<FolderInfor>();
  folder->cfid = cfid;
  folder->cfName = name;
  SubscribedRows::openPersonsFolder(*dispatcher_, folder, showUserName_, showUserUID_,
                                    std::static_pointer_cast<UserResInFolderViewDelegate>(self()));
}

// --- the list ---

bool UserSubscribedResViewController::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  if (!tapMayAct()) return true;
  // The item holds either a resource or a folder. A resource goes through the rights check, and
  // didSelectedResInfo() tests it for null itself; a folder opens directly.
  if (const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&item)) {
    didSelectedResInfo(*res);
  } else if (const auto* folder = std::get_if<std::shared_ptr<FolderInfor>>(&item); folder && *folder) {
    openFolder((*folder)->cfid, (*folder)->cfName);
  }
  return true;
}

bool UserSubscribedResViewController::didTriggerEditFolderEventInCellWithInfo(const SubscribedItem&) {
  canShowEditStatus();
  return true;
}

// --- subscribing to a special topic ---

bool UserSubscribedResViewController::didTriggerAddToEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held || !dispatcher_) return true;
  const auto res = *held;
  // An authorised visitor gets the chooser at once. Otherwise the same step is handed to the login
  // gate as the action to continue with.
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    showFolderChooser(res);
    return true;
  }
  listTableView_->reloadData();
  FunctionAccessGate::Request request;
  std::weak_ptr<UserSubscribedResViewController> weak = self();
  request.open = [weak, res] {
    if (auto screen = weak.lock()) screen->showFolderChooser(res);
  };
  dispatcher_->gate().requireLogin(std::move(request));
  return true;
}

void UserSubscribedResViewController::showFolderChooser(const std::shared_ptr<QMResInfo>& res) {
  // The chooser's callbacks return just a folder id, so the resource waits here until one of them
  // picks it up or drops it.
  pendingAdd_ = res;
  MoveToFolderRequest request;
  request.dataInfo = res;
  request.eventType = 1;
  request.delegate = std::static_pointer_cast<MoveToFolderViewDelegate>(self());
  dispatcher_->push(ScreenMakers::make(request));
}

void UserSubscribedResViewController::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                                       int64_t parentFid) {
  // Moving empties pendingAdd_, so a repeated callback finds null and adds nothing a second time.
  const auto res = std::move(pendingAdd_);
  if (res) {
    // Folder and state are set before getItemInfoInResInfo() derives the app record from this
    // resource.
    res->parentFid = parentFid;
    res->resState = 1;
    if (auto app = resModelAs<RssAppInfo>(QMResParser::getItemInfoInResInfo(ResModel(res)))) {
      rssSqlite store;
      // A siteUUID already in the table is not written twice; the visitor sees kAlreadyBoundText
      // and nothing is broadcast.
      if (store.rssExist(app->siteUUID, rssSqlite::kBoundAppTable, "siteUUID")) {
        dispatchHost_->displayMessageAtBottom(kAlreadyBoundText);
      } else {
        const int64_t least = store.getMinOrderInAllRssInfoInTable(rssSqlite::kBoundAppTable);
        // Gives the new entry the smallest order in the table: a least value of -4 leads to -5.
        // The minimum int64 stands for no usable order and leads to -1, which also avoids the
        // overflow of subtracting 1 from it.
        app->siteOrder = least == std::numeric_limits<int64_t>::min() ? -1 : least - 1;
        store.addToRssAppSubscription(*app, rssSqlite::kBoundAppTable);
        dispatchHost_->displayMessageAtBottom(kSubscribedText);
        // Sent after the row is stored, so an observer that reads the table on this notice finds
        // the new entry.
        SubscriptionBroadcasts::postModel(SubscriptionBroadcasts::kDidAddRssSite, ResModel(app),
                                          WebAppRecordNotice::userInfoOf(app));
      }
    }
  }
  // Runs on each path, whether or not something was added, so the rows are redrawn from the
  // current state.
  listTableView_->reloadData();
}

// Forgets the waiting resource, so cancelling leaves the store unchanged.
void UserSubscribedResViewController::moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&,
                                                                                   const std::string&) {
  pendingAdd_.reset();
  listTableView_->reloadData();
}
