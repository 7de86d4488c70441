/*
 * Shows the current user's subscriptions as a table and carries deletes, moves and edits from the
 * rows to the local store and on to the cloud. The store is written first and the lists are
 * rebuilt from it; for a logged-in user a request then goes out through resSync_, and for cancels
 * and moves an entry waits in a pending member until the reply confirms or undoes it. Other
 * screens open mostly through dispatcher_, which is made in viewDidLoad, so methods that push with
 * it call view() first to force the load.
 */
#include "app/subscriptions/mine/MySubscribedResViewController.h"

#include <algorithm>

#include "app/subscriptions/mine/MySubscribedResStore.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/store/rssSqlite.h"
#include "app/course/records/Clazz.h"
#include "app/resource/records/FolderInfor.h"
#include "app/resource/records/QMResInfo.h"
#include "app/resource/records/ResControlInfo.h"
#include "app/resource/records/QMResParser.h"
#include "app/webapp/records/RssAppInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/webapp/FunctionAccessGate.h"
#include "app/webapp/FunctionDispatcher.h"
#include "app/webapp/ScreenDispatchHost.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/foundation/ServiceHosts.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIBarItem.h"

namespace {

constexpr CGFloat kMsrBarHeight = 64;
constexpr CGFloat kTopButtonScreens = 7;  // screen heights scrolled before the back-to-top button shows

}  // namespace

// Fills the lists from the store while there is still no view; the table made later in viewDidLoad
// finds its rows ready.
MySubscribedResViewController::MySubscribedResViewController() {
  initTableListData();
  resetTableListData();
}

// Takes this screen's registrations from create() off the notification center, which outlives the
// screen.
MySubscribedResViewController::~MySubscribedResViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

// Construction has two steps because ResSync and the observers are given a shared_ptr to the
// screen, which does not exist until the constructor has finished. A screen made without this
// function has no resSync_, and its deletes and moves end at the local store.
std::shared_ptr<MySubscribedResViewController> MySubscribedResViewController::create(bool needToReceiveNotificationMsg) {
  auto screen = std::make_shared<MySubscribedResViewController>();
  screen->setNeedToReceiveNotificationMsg(needToReceiveNotificationMsg);
  screen->resSync_ = ResSync::create(screen);
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(screen, &MySubscribedResViewController::refreshChatMsgIfNeeded, kChatUnreadNotification);
  // The store is written by the one owner of the broadcasts; every screen rebuilds.
  auto sync = MySubscriptionSync::shared();
  center.addObserver(screen, MySubscriptionSync::kResRefreshNotification, nullptr,
                     [](MySubscribedResViewController& mine, const NSNotification&) { mine.reLoadListTableView(); });
  // The observer is registered for any screen, and the flag is read when the notice arrives, so
  // setting it later still takes effect.
  center.addObserver(screen, MySubscriptionSync::kUserDidChanged, nullptr,
                     [](MySubscribedResViewController& mine, const NSNotification&) {
                       if (mine.needToReceiveNotificationMsg()) mine.userDidChange();
                     });
  center.addObserver(screen, "UserLoginCancelNotification", nullptr,
                     [](MySubscribedResViewController& mine, const NSNotification&) {
                       if (mine.needToReceiveNotificationMsg() && mine.dispatcher_) mine.dispatcher_->clearNextAction();
                     });
  // A screen without the flag, such as one opened for a moment on top of the tab, leaves the host
  // of the shared sync as it is.
  if (needToReceiveNotificationMsg) sync->setHost(std::static_pointer_cast<MySubscriptionSyncHost>(screen));
  return screen;
}

bool MySubscribedResViewController::isShelfApp(const QMResInfo& res) {
  return MySubscribedResLists::isShelfApp(res);
}

// The category tests run from special to general. The shelf test must stay ahead of the app test:
// a shelf row that also has the app category would otherwise get "Subscribe" and share reused
// cells with ordinary apps.
std::string MySubscribedResViewController::reuseIdentifierFor(const QMResInfo& res) {
  if (res.cateIdStr == QMResInfo::kCateUserFolder) return "cellIdentifierfolder";
  if (res.cateIdStr == QMResInfo::kCateGroup) return "cellIdentifiergroup";
  if (isShelfApp(res)) return "cellIdentifiershelf";
  if (res.cateIdStr == QMResInfo::kCateApp) return "Subscribe";
  return "cellIdentifierres";
}

// --- Data -----------------------------------------------------------------------------

void MySubscribedResViewController::initTableListData() {
  // The second argument is the test that loggedIn() makes: true for user type code 1.
  lists_.setAllResList(rssSqlite().allResInforForCurrentUser(), BaseUserConfigInfo::getCurrUserTypeCode() == 1);
}

// Derives what is shown from the list already in memory, without reading the store. The steps
// depend on each other: the counts are brought up to date before the badge sums them, and the
// table reloads last so that its cells bind the finished rows. It may run before the view has
// loaded, hence the check of the table.
void MySubscribedResViewController::resetListTableView() {
  lists_.resetTableListData();
  lists_.updateMsgCounts();
  refreshMyResTabImage();
  if (listTableView_) listTableView_->reloadData();
}

// The full refresh, for use after the store has changed: it reads the store again and then
// rebuilds. After a change made to lists_ alone, resetListTableView is enough.
void MySubscribedResViewController::reLoadListTableView() {
  initTableListData();
  resetListTableView();
}

void MySubscribedResViewController::refreshMyResTabImage() {
  UINavigationController* stack = navigationController();
  // Without a navigation stack there is no tab item to carry the badge; the counts in lists_ are
  // up to date all the same.
  if (!stack) return;
  stack->tabBarItem()->setBadgeValue(MySubscribedResLists::badgeTextForCount(lists_.unreadSum()));
}

void MySubscribedResViewController::refreshChatMsgIfNeeded(const NSNotification& notification) {
  // A notice whose userInfo is not an array is dropped before lists_ sees it.
  if (!needToReceiveNotificationMsg_ || !notification.userInfo.is_array()) return;
  const auto result = lists_.applyChatNotice(notification.userInfo);
  // The rows themselves stay the same, so the counts, badge and table are refreshed without going
  // back to the store.
  if (result.changed) {
    lists_.updateMsgCounts();
    refreshMyResTabImage();
    if (listTableView_) listTableView_->reloadData();
  }
  // Independent of the branch above: a notice can name classes to subscribe to without having
  // changed a count. Without a batchSubscribe_ handler they are passed over.
  if (!result.classesToSubscribe.empty() && batchSubscribe_) batchSubscribe_(result.classesToSubscribe);
}

void MySubscribedResViewController::relayoutAfterGetResInfos(
    const std::optional<MySubscribedResLists::ResList>& server) {
  // The shared sync takes in the server's list and its result says whether to rebuild; on false
  // the table keeps its rows and scroll position.
  if (MySubscriptionSync::shared()->relayoutAfterGetResInfos(server)) reLoadListTableView();
}

// Resets the screen for another user. The chat state has to go before the reload, because the
// reload counts unread messages and would show the former user's numbers on the badge. The
// dispatcher's waiting action runs last, when the lists already belong to the new user.
void MySubscribedResViewController::userDidChange() {
  if (listTableView_) listTableView_->tableView().setContentOffset(CGPointZero, false);
  if (UINavigationController* stack = navigationController()) stack->tabBarItem()->setBadgeValue(std::nullopt);
  lists_.clearChatState();
  reLoadListTableView();
  if (dispatcher_) dispatcher_->dealWithNextAction();
}

void MySubscribedResViewController::moveResourceToFolder(const std::shared_ptr<QMResInfo>& res, int64_t folderID) {
  if (!res) return;
  // Taken before the store call, which may change the record's folder and order. For a row in
  // folder 3 at order 8 that goes to folder 12, this keeps 3 and 8, and a refusal writes those two
  // values back.
  const PendingMove before{res, res->parentFid, res->resOrder};
  // When the store does not make the move, nothing is shown, rebuilt or sent.
  if (!MySubscribedResStore::moveToFolder(*res, folderID, lists_.getResInFolderWithFolderID(folderID))) return;
  displayMessageAtBottom(kMovedText);
  reLoadListTableView();
  // For a guest the move is complete at this point: it lives in the local store and no reply will
  // come.
  if (!loggedIn() || !resSync_) return;
  // Queued before the request goes out, so that the reply finds its entry however soon it arrives.
  pendingMoves_.push_back(before);
  resSync_->changeFolderToCloud(ResModel(res));
}

void MySubscribedResViewController::changeParentFolderWithInfo(const std::shared_ptr<QMResInfo>& res) {
  // The folder screen has already moved the row, so this starts with the rebuild and then sends
  // the move to the cloud.
  reLoadListTableView();
  if (!res || !loggedIn() || !resSync_) return;
  // A refusal puts the row back where the folder screen left it: the server's list has the rest.
  pendingMoves_.push_back(PendingMove{res, res->parentFid, res->resOrder});
  resSync_->changeFolderToCloud(ResModel(res));
}

bool MySubscribedResViewController::loggedIn() { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; }

void MySubscribedResViewController::sync() { MySubscriptionSync::shared()->sync(); }

// The cloud half of cancelling one resource; the caller has already taken the row out of the
// store. The model is what the request names, while res is the row that would be put back. Without
// res the request still goes out, but no chat is cleared and nothing is queued for an undo.
void MySubscribedResViewController::removeFromCloudIfNeed(const ResModel& model, const std::shared_ptr<QMResInfo>& res) {
  if (!loggedIn() || !resSync_) return;
  // Posted after the store was changed, so the screens that rebuild on it read the list without
  // the row.
  NSNotificationCenter::defaultCenter().postNotificationName(kResRefreshNotification);
  if (res) clearCourseChats({res});
  if (res) pendingCancels_.push_back(res);
  resSync_->deleteResFromCloud(model);
}

// Looks at course rows alone and skips one whose lesson record can't be read. The chat IDs are
// gathered and posted as one notice, and with none found no notice is posted. The remembered chat
// state goes by the class's ID, not its chat ID, so either can be empty without stopping the
// other.
void MySubscribedResViewController::clearCourseChats(const MySubscribedResLists::ResList& list) {
  Json chats = Json::array();
  for (const auto& res : list) {
    if (!res || res->cateIdStr != QMResInfo::kCateCourse) continue;
    const auto clazz = resModelAs<Clazz>(QMResParser::realLessonInfoWithInfo(res.get()));
    if (!clazz) continue;
    if (!clazz->chatID.empty()) chats.push_back(clazz->chatID);
    if (!clazz->ID.empty()) lists_.forgetChatState(clazz->ID);
  }
  if (!chats.empty()) NSNotificationCenter::defaultCenter().postNotificationName(kChatClearNotification, nullptr, chats);
}

// Deletes several chosen rows together with everything inside the chosen folders. Two lists are in
// play: `list` is what the user chose and what the cloud is told, `expanded` adds the folders'
// contents and is what leaves the store and what a refusal brings back.
void MySubscribedResViewController::removeAllDataInArrInfo(const MySubscribedResLists::ResList& list) {
  if (list.empty()) return;
  MySubscribedResLists::ResList expanded;
  for (const auto& res : list) {
    // Drops nulls and repeated records, so the walk below can dereference each entry.
    if (res && std::find(expanded.begin(), expanded.end(), res) == expanded.end()) expanded.push_back(res);
  }
  // Folders at any depth; a folder met twice is walked once.
  for (size_t i = 0; i < expanded.size(); ++i) {
    if (expanded[i]->cateIdStr != QMResInfo::kCateUserFolder) continue;
    const auto folder = QMResParser::realUserFolderInfoWithInfo(*expanded[i]);
    if (!folder) continue;
    for (const auto& member : lists_.getResInFolderWithFolderID(folder->cfid)) {
      // The vector grows while it is walked, which is why the walk goes by index and not by
      // iterator. With folder A holding B and folder C, and C holding D, the list A becomes A, B,
      // C after the first step and A, B, C, D after the third.
      if (std::find(expanded.begin(), expanded.end(), member) == expanded.end()) expanded.push_back(member);
    }
  }
  clearCourseChats(expanded);
  rssSqlite().deleteAllResSubscriptionInArrInfo(expanded);
  if (loggedIn() && resSync_) {
    NSNotificationCenter::defaultCenter().postNotificationName(kResRefreshNotification);
    std::vector<ResModel> chosen;
    for (const auto& res : list) {
      if (res) chosen.emplace_back(res);
    }
    // One entry for the whole batch, matching its one reply. It holds the expanded rows because
    // those are the ones the store has lost.
    pendingBatchCancels_.push_back(expanded);
    resSync_->deleteResFromCloudWithArrInfo(chosen);
  }
  reLoadListTableView();
}

// Receives the replies of the requests this screen sent. A reply counts as accepted when its
// "result" is the number 1; unreadable text, a missing "result" or one that is no number gives 0
// and is handled as a refusal.
void MySubscribedResViewController::ResSyncActionDidFinished(int32_t action, const std::string& result,
                                                            const ResModel& rssSite) {
  const Json reply = parseJsonLenient(result).value_or(Json::object());
  const int64_t code = reply.is_object() && reply.contains("result") && reply["result"].is_number()
                           ? reply["result"].get<int64_t>()
                           : 0;
  switch (action) {
    case ResSync::kDelCustomFolder:
      if (code == 1) {
        // Ends the working hint that didTriggerDeleteEventInCellWithInfo put up when it asked for
        // the deletion.
        dismissMessageView();
      } else {
        const auto text = reply.is_object() && reply.contains("errorMsg") && reply["errorMsg"].is_string()
                              ? reply["errorMsg"].get<std::string>()
                              : std::string(kNetworkErrorText);
        displayMessageAtBottom(text);
      }
      return;
    case ResSync::kSubsStuCourseBatch:
      if (code != 1) return;
      // The accepted courses come back in the reply itself, so they are stored from there and the
      // rebuild follows once, after the last of them.
      for (const auto& res : QMResParser::parserResInfoInJsonString(result)) {
        if (res) MySubscribedResStore::addToResSubscription(*res);
      }
      reLoadListTableView();
      return;
    case ResSync::kCancelSubscribe:
    case ResSync::kMoveFolder:
      // The replies carry no request number. An empty model marks the reply of a batch, a filled
      // one that of a single row, and within each queue the front entry is taken as the one
      // answered, which relies on replies arriving in the order the requests were sent.
      if (code != 1) {
        undoRefusedChange(action, rssSite, reply);
      } else if (action == ResSync::kMoveFolder && resModelIsEmpty(rssSite) && pendingBatchMoves_ > 0) {
        // Batch moves are merely counted, since no earlier positions are kept for them; a
        // confirmed one lowers the count.
        --pendingBatchMoves_;
      } else if (action == ResSync::kMoveFolder && !pendingMoves_.empty()) {
        // The oldest move is confirmed, so its old folder and order are no longer needed.
        pendingMoves_.erase(pendingMoves_.begin());
      } else if (resModelIsEmpty(rssSite) && !pendingBatchCancels_.empty()) {
        pendingBatchCancels_.erase(pendingBatchCancels_.begin());
      } else if (!pendingCancels_.empty()) {
        pendingCancels_.erase(pendingCancels_.begin());
      }
      return;
    default:
      return;
  }
}

// A refused cancel puts the row back; a refused move puts it back in its folder.
// Either way the server's text (or the network hint) is shown.
void MySubscribedResViewController::undoRefusedChange(int32_t action, const ResModel& model, const Json& reply) {
  // The tests for a batch come before those for a single row, because an empty model also
  // satisfies the later conditions and would use up a single row's entry.
  if (action == ResSync::kCancelSubscribe && resModelIsEmpty(model) && !pendingBatchCancels_.empty()) {
    // A batch: every row it took out of the store comes back.
    const auto rows = pendingBatchCancels_.front();
    pendingBatchCancels_.erase(pendingBatchCancels_.begin());
    rssSqlite store;
    for (const auto& res : rows) store.addToResSubscription(*res);
  } else if (action == ResSync::kMoveFolder && resModelIsEmpty(model) && pendingBatchMoves_ > 0) {
    // The editor has already written the moved rows: the server's list puts them back.
    --pendingBatchMoves_;
    sync();
  } else if (action == ResSync::kMoveFolder && !pendingMoves_.empty()) {
    const PendingMove move = pendingMoves_.front();
    pendingMoves_.erase(pendingMoves_.begin());
    // The record is shared with the lists, so the old folder and order are first set on it and
    // then written to the store from it.
    move.res->parentFid = move.parentFid;
    move.res->resOrder = move.resOrder;
    rssSqlite().updateResContentInfo(*move.res);
  } else if (action == ResSync::kCancelSubscribe && !pendingCancels_.empty()) {
    const auto res = pendingCancels_.front();
    pendingCancels_.erase(pendingCancels_.begin());
    rssSqlite().addToResSubscription(*res);
  }
  std::string text = kNetworkErrorText;
  // The first key with text wins, "msg" before "errorMsg". A reply with an empty "msg" and
  // "errorMsg" of "full" shows "full"; with neither, the network text stays.
  for (const char* key : {"msg", "errorMsg"}) {
    if (reply.is_object() && reply.contains(key) && reply[key].is_string() && !reply[key].get<std::string>().empty()) {
      text = reply[key].get<std::string>();
      break;
    }
  }
  // The rebuild comes after the branches have corrected the store; done earlier, it would show the
  // refused change again.
  reLoadListTableView();
  displayMessageAtBottom(text);
}

// The request got no usable answer. Cancels and moves are undone through the same path as a
// refusal, with an empty reply, so the user sees the general network text. A failed batch
// subscription changes nothing here and shows nothing.
void MySubscribedResViewController::ResSyncActionDidFailed(int32_t action, const HttpResponse&, const ResModel& rssSite) {
  if (action == ResSync::kDelCustomFolder) {
    displayMessageAtBottom(kUnknownNetworkErrorText);
  } else if (action == ResSync::kCancelSubscribe || action == ResSync::kMoveFolder) {
    undoRefusedChange(action, rssSite, Json::object());
  }
}

// Deletes the row the user swiped, and for a folder its contents at any depth. The store and the
// table are updated at once; what goes to the cloud then depends on the category. The result is
// false when the item holds no resource, as with the recent-use row or a bare folder record.
bool MySubscribedResViewController::didTriggerDeleteEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return false;
  // A folder goes with everything below it, as the batch delete does.
  MySubscribedResLists::ResList doomed{*held};
  for (size_t i = 0; i < doomed.size(); ++i) {
    if (doomed[i]->cateIdStr != QMResInfo::kCateUserFolder) continue;
    const auto folder = QMResParser::realUserFolderInfoWithInfo(*doomed[i]);
    if (!folder) continue;
    for (const auto& member : lists_.getResInFolderWithFolderID(folder->cfid)) {
      // The list is extended during its own walk, so folders found inside are opened in turn, and
      // the search for the member keeps a folder from being walked twice.
      if (std::find(doomed.begin(), doomed.end(), member) == doomed.end()) doomed.push_back(member);
    }
  }
  for (const auto& res : doomed) MySubscribedResStore::deleteResSubscription(*res);
  reLoadListTableView();
  const std::shared_ptr<QMResInfo>& res = *held;
  if (res->cateIdStr == QMResInfo::kCateCourse) {
    // A course is sent as the row itself, while the last branch sends the item unwrapped from the
    // row.
    removeFromCloudIfNeed(ResModel(res), res);
  } else if (res->cateIdStr == QMResInfo::kCateUserFolder) {
    // One request names the folder, and its contents get none of their own. The hint shown here
    // stays until the kDelCustomFolder reply or failure replaces or dismisses it.
    if (const auto folder = QMResParser::realUserFolderInfoWithInfo(*res); folder && loggedIn() && resSync_) {
      showMessage(kWorkingText);
      resSync_->deleteFolderFromCloud(ResModel(folder));
    }
  } else {
    removeFromCloudIfNeed(QMResParser::getItemInfoInResInfo(ResModel(res)), res);
  }
  return true;
}

// --- Views ----------------------------------------------------------------------------

void MySubscribedResViewController::segmentedControlDidChange(int64_t index) {
  const bool shared = index == 1;
  // Made at the first switch and kept, so a user who does not look at the second segment does not
  // pay for its screen.
  if (shared && !sharedData_) {
    sharedData_ = ScreenMakers::make(kSharedDataScreen, Json{{"hideTopbar", true}});
    addChildViewController(sharedData_);
    const CGRect bounds = view()->bounds();
    UIView& pane = *sharedData_->view();
    // The pane fills what lies below the bar: in a 375 by 667 view it starts at y 64 and is 603
    // high.
    pane.setFrame(CGRectMake(0, kMsrBarHeight, bounds.size.width, bounds.size.height - kMsrBarHeight));
    pane.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(sharedData_->sharedViewHandle());
    // The new pane was added on top of the hint layer and would cover the messages.
    if (messageView_) view()->bringSubviewToFront(messageView_.get());
  }
  if (listTableView_) listTableView_->setHidden(shared);
  if (moreGroupBtn_) moreGroupBtn_->setHidden(shared);
  // Hidden here but not shown again on the way back; willDisplayCell decides that from the scroll
  // offset.
  if (topButton_ && shared) topButton_->setHidden(true);
  if (sharedData_) sharedData_->view()->setHidden(!shared);
}

// Builds the view from back to front: bar, table, back-to-top button and last the hint layer, so
// that messages lie over the rest. The dispatcher is made at the end because its host takes that
// hint layer.
void MySubscribedResViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  topToolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, bounds.size.width, kMsrBarHeight));
  topToolbar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  topToolbar_->setFontColor(UIColor::blackColor());
  topToolbar_->setTitle("");
  root.addSubview(topToolbar_);
  segment_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{kTitle, kFriendsSegmentTitle});
  // Centred in the bar: with a width of 375 the control starts at x 112.5, and the flexible
  // margins keep it centred when the width changes.
  segment_->setFrame(CGRectMake((bounds.size.width - 150) / 2, 27, 150, 30));
  segment_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  segment_->setTintColor(UIColor::colorWithRGB255(0, 153, 255));
  segment_->setSelectedSegmentIndex(0);
  segment_->layer().setCornerRadius(4);
  // The handler holds the screen weakly. The screen owns the control and the control owns its
  // handler, so a strong pointer would keep all three alive.
  segment_->addTarget([weak = std::weak_ptr<MySubscribedResViewController>(
                           std::static_pointer_cast<MySubscribedResViewController>(sharedController()))](
                          UIControl& control, UIEvent*) {
    if (auto screen = weak.lock())
      screen->segmentedControlDidChange(static_cast<UISegmentedControl&>(control).selectedSegmentIndex());
  }, UIControlEventValueChanged);
  topToolbar_->addSubview(segment_);

  listTableView_ = UIMyTableView::create(
      CGRectMake(0, kMsrBarHeight, bounds.size.width, bounds.size.height - kMsrBarHeight), 1);
  listTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  listTableView_->tableView().setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  listTableView_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  listTableView_->tableView().setSectionHeaderHeight(0);
  listTableView_->setRefreshViewType(UIMyTableView::kNone);
  listTableView_->setShowRefreshTimeLable(true);
  auto self = std::static_pointer_cast<MySubscribedResViewController>(sharedController());
  // Rows can be asked for from here on; the lists were filled in the constructor.
  listTableView_->setDataSource(self);
  listTableView_->setDelegate(self);
  root.addSubview(listTableView_);

  // The search field at the head of the list: a picture of a field under a button that opens the search view.
  auto header = std::make_shared<UIView>(CGRectMake(0, -44, bounds.size.width, 44));
  header->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, bounds.size.width - 16, 30), "搜索", false);
  field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // The field is there for its look. The clear button laid over it with the same frame takes the
  // tap.
  field->setEnabled(false);
  header->addSubview(field);
  searchEntry_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchEntry_->setFrame(field->frame());
  searchEntry_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchEntry_->setBackgroundColor(UIColor::clearColor());
  searchEntry_->addTarget(self, &MySubscribedResViewController::showSearchView, UIControlEventTouchUpInside);
  header->addSubview(searchEntry_);
  listTableView_->setTableHeardView(header, 44);

  // The add button and its menu.
  const CGFloat inset = UIScreen::mainScreen().bounds().size.width >= 375 ? -4 : -2;
  moreGroupBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  moreGroupBtn_->setFrame(CGRectMake(bounds.size.width - 45, 29, 45, 25));
  moreGroupBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  moreGroupBtn_->setBackgroundColor(UIColor::clearColor());
  moreGroupBtn_->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
  moreGroupBtn_->setImage(UIImage::imageNamed(kAddImage), UIControlStateSelected);
  // Equal and opposite insets shift the picture without resizing it: with -4 it moves 4 points to
  // the left, and on screens narrower than 375 points it moves 2.
  moreGroupBtn_->setImageEdgeInsets(UIEdgeInsets{0, inset, 0, -inset});
  moreGroupBtn_->addTarget(self, &MySubscribedResViewController::showAddMenu, UIControlEventTouchUpInside);
  topToolbar_->addSubview(moreGroupBtn_);

  topButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Leaves 15 points to the right edge and 20 to the bottom around a 44-point button.
  topButton_->setFrame(CGRectMake(bounds.size.width - 59, bounds.size.height - 64, 44, 44));
  topButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
  topButton_->setImage(UIImage::imageNamed(kTopImage), UIControlStateNormal);
  // Hidden until willDisplayCell finds the list scrolled far enough.
  topButton_->setHidden(true);
  std::weak_ptr<MySubscribedResViewController> weak = self;
  topButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        auto mine = weak.lock();
        if (mine && mine->listTableView_) mine->listTableView_->tableView().setContentOffset(CGPointZero, true);
      },
      UIControlEventTouchUpInside, this);
  root.addSubview(topButton_);

  messageView_ = MessageView::create(bounds);
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  dispatchHost_ = std::make_shared<ScreenDispatchHost>(self, messageView_);
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FunctionDispatcher::mineLinks);
}

// --- Opening and the row events --------------------------------------------------------

const std::vector<std::string>& MySubscribedResViewController::addMenuTitles() {
  static const std::vector<std::string> titles{"新建文件夹", kNewTopicTitle, kNewCourseTitle, "批量编辑"};
  return titles;
}

// Opens what a row stands for, by the kind of item it holds. An empty pointer or any text other
// than the recent-use title opens nothing.
void MySubscribedResViewController::didSelectedResInfo(const SubscribedItem& item) {
  view();  // the dispatcher comes with the view
  if (const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item); held && *held) {
    const auto& res = *held;
    // A folder of the user opens as its folder record: folders have no control record.
    if (res->cateIdStr == QMResInfo::kCateUserFolder) {
      // Calls itself once with the folder record, which lands in the FolderInfor branch below. A
      // folder whose record can't be read opens nothing.
      if (auto folder = QMResParser::realUserFolderInfoWithInfo(*res)) didSelectedResInfo(folder);
      return;
    }
    // A category without a stored control record is not available here.
    const auto control = QMResParser::getControlInfoWithResInfo(*res);
    if (!control) {
      alert_ = FunctionAccessGate::unavailableAlertWithSiteInfo(ResControlInfo());
      return;
    }
    dispatcher_->functionItemSelectedWithDataInfo(res, control);
  } else if (const auto* folder = std::get_if<std::shared_ptr<FolderInfor>>(&item); folder && *folder) {
    MyResInFolderRequest request;
    request.folderInfo = *folder;
    auto self = std::static_pointer_cast<MySubscribedResViewController>(sharedController());
    // The folder screen gets this screen as its source and its listener, so its rows come from
    // lists_ and its moves return through changeParentFolderWithInfo.
    request.dataSource = std::static_pointer_cast<MyResInFolderViewDataSource>(self);
    request.delegate = std::static_pointer_cast<MyResInFolderViewDelegate>(self);
    dispatcher_->push(ScreenMakers::make(request));
  } else if (const auto* text = std::get_if<std::string>(&item); text && *text == MySubscribedResLists::kRecentUseTitle) {
    dispatcher_->push(ScreenMakers::make(kRecentScreen));
  }
}

// Closes rows that show their edit buttons, without animation. Visible cells are enough, since a
// row must be on screen to be seen open.
void MySubscribedResViewController::closeEditStatu() {
  if (!listTableView_) return;
  for (const auto& cell : listTableView_->tableView().visibleCells()) {
    auto row = std::dynamic_pointer_cast<SubscribedResViewCell>(cell);
    if (row && row->editStatus()) row->closeEditStatusAnimated(false);
  }
}

bool MySubscribedResViewController::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  // Asking closes open rows as a side effect. When that happened the tap is used up by it, and a
  // second tap opens the resource.
  if (canShowEditStatus().value_or(true)) didSelectedResInfo(item);
  return true;
}

bool MySubscribedResViewController::didTriggerLongPressEventInCellWithInfo(const SubscribedItem&) {
  if (canShowEditStatus().value_or(true)) showResEditViewController();
  return true;
}

bool MySubscribedResViewController::didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>& folder) {
  return didTriggerSingleTapEventInCellWithInfo(folder);
}

// Starts a move: remembers the row, opens the folder picker and returns. The move itself happens
// when the picker answers through moveToFolderViewDidTriggerMoveEventWithParentFid.
bool MySubscribedResViewController::didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return false;
  closeEditStatu();
  // The listener is made once and serves later pickers too. It points back to the screen weakly,
  // because the screen owns it and a strong pointer would close a cycle.
  if (!pickerReply_) {
    struct Reply : MoveToFolderViewDelegate {
      std::weak_ptr<MySubscribedResViewController> screen;
      void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController& picker, int64_t fid) override {
        if (auto mine = screen.lock()) mine->moveToFolderViewDidTriggerMoveEventWithParentFid(picker, fid);
      }
    };
    auto reply = std::make_shared<Reply>();
    reply->screen = std::static_pointer_cast<MySubscribedResViewController>(sharedController());
    pickerReply_ = reply;
  }
  // The row the picker files, kept here: the picker is another subsystem's screen.
  movingRes_ = *held;
  MoveToFolderRequest request;
  request.dataInfo = *held;
  request.eventType = 0;
  request.delegate = pickerReply_;
  auto picker = ScreenMakers::make(request);
  picker->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
  return true;
}

void MySubscribedResViewController::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                                    int64_t fid) {
  // The row is taken out before it is moved, so a second answer from the same picker finds nothing
  // and moves nothing.
  auto moving = std::move(movingRes_);
  movingRes_.reset();
  if (moving) moveResourceToFolder(moving, fid);
}

// False until the view has loaded, as the host is made there.
bool MySubscribedResViewController::isCanSign() const { return dispatchHost_ && dispatchHost_->canSign(); }

// --- The search ---------------------------------------------------------------------------

void MySubscribedResViewController::showSearchView() {
  UIView& root = *view();
  // Made at the first search and kept; later calls set its frame again, since the view may have
  // changed size in between.
  if (!searchSubView_) {
    searchSubView_ = MySubscribedSearchView::create(root.bounds(), false);
    auto self = std::static_pointer_cast<MySubscribedResViewController>(sharedController());
    searchSubView_->setDelegate(std::static_pointer_cast<MySubscribedSearchViewDelegate>(self));
    searchSubView_->setDataSource(std::static_pointer_cast<MySubscribedSearchViewDataSource>(self));
  }
  // Set transparent before it is added, so that the fade at the end starts from nothing instead of
  // flashing the full view.
  searchSubView_->setAlpha(0);
  searchSubView_->setPlaceholder("搜索");
  searchSubView_->setFrame(root.bounds());
  searchSubView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.addSubview(searchSubView_);
  searchSubView_->showSearchBar();
  UIView::animateWithDuration(MySubscribedSearchView::kFieldDuration, [search = searchSubView_] { search->setAlpha(1); });
}

// Fades the search out and takes it off the view when the animation ends. The object itself stays
// in searchSubView_ for the next search; the words passed in are not used.
void MySubscribedResViewController::dismissDiscoverySearchViewWithSearchWords(const std::string*) {
  if (!searchSubView_) return;
  searchSubView_->dismissSearchBar();
  UIView::animateWithDuration(
      MySubscribedSearchView::kFieldDuration, [search = searchSubView_] { search->setAlpha(0); },
      [search = std::weak_ptr<MySubscribedSearchView>(searchSubView_)](bool) {
        if (auto view = search.lock()) view->removeFromSuperview();
      });
}

void MySubscribedResViewController::didTriggerSingleTapEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) {
  didTriggerSingleTapEventInCellWithInfo(SubscribedItem(res));
}

void MySubscribedResViewController::didTriggerSearchFoldWithInfo(const std::shared_ptr<FolderInfor>& folder) {
  didTriggerSearchFoldEventInCellWithInfo(folder);
}

void MySubscribedResViewController::didTriggerMoveToFolderEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) {
  didTriggerMoveToFolderEventInCellWithInfo(SubscribedItem(res));
}

// Opens the publishing screen for a resource. A folder is first checked: its direct members must
// be special topics or journals, and the first one of another category brings up the refusal. An
// inner folder is neither, so it refuses too, while an empty folder passes.
bool MySubscribedResViewController::didTriggerPublicAreaEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return false;
  const auto& res = *held;
  if (res->cateIdStr == QMResInfo::kCateUserFolder) {
    if (const auto folder = QMResParser::realUserFolderInfoWithInfo(*res)) {
      for (const auto& member : lists_.getResInFolderWithFolderID(folder->cfid)) {
        if (member->cateIdStr == QMResInfo::kCateSpecialTopic || member->cateIdStr == QMResInfo::kCateJournal) continue;
        alert_ = UIAlertView::create("", kPublishRefusedText, {}, "确定");
        alert_->show();
        // The event counts as handled even though publishing was refused; false is kept for items
        // that hold no resource.
        return true;
      }
    }
  }
  closeEditStatu();
  // Loads the view if need be, so that dispatcher_ exists for the push.
  view();
  dispatcher_->push(ScreenMakers::make(kPublishScreen, Json{{"resUID", res->resUID}, {"cateIdStr", res->cateIdStr}, {"resJsonContent", res->resJsonContent}}));
  return true;
}

void MySubscribedResViewController::showAddMenu() {
  if (!popMenuView_) {
    std::weak_ptr<MySubscribedResViewController> weak =
        std::static_pointer_cast<MySubscribedResViewController>(sharedController());
    // With no target view the rectangle is given in window coordinates. It is measured when the
    // menu is first made and used again at later openings.
    const CGRect anchor = moreGroupBtn_->convertRectToView(moreGroupBtn_->bounds(), nullptr);
    popMenuView_ = PopMenuView::create(addMenuTitles(), anchor, [weak](int64_t index) {
      if (auto mine = weak.lock()) mine->didChooseAddMenuItem(index);
    });
  }
  popMenuView_->show();
}

void MySubscribedResViewController::didChooseAddMenuItem(int64_t index) {
  switch (index) {
    case 0: return showCustomCreateFolderController();
    case 1: return creatSubjectView();
    case 2: return creatCourseView();
    case 3: return showResEditViewController();
    default: return;
  }
}

void MySubscribedResViewController::showCustomCreateFolderController() {
  // Creating a folder needs an authorized user; anyone else is sent to the login and the method
  // ends there, so the tap has to be repeated afterwards.
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) return FunctionAccessGate::postLoginRequest(0);
  view();
  CreateFolderRequest create;
  create.resParentID = -1;
  dispatcher_->push(ScreenMakers::make(create));
}

void MySubscribedResViewController::creatSubjectView() {
  view();
  WebAppPageRequest page;
  page.title = std::string(kNewTopicTitle);
  // The same page as for a new course; the added query tells it to make a topic.
  page.link = ServiceHosts::urlForKey(kCourseApiHostKey, std::string(kCourseFactorsPath) + "?type=zt");
  page.toolbarType = 2;
  dispatcher_->push(ScreenMakers::make(page));
}

void MySubscribedResViewController::creatCourseView() {
  view();
  WebAppPageRequest page;
  page.title = std::string(kNewCourseTitle);
  page.link = ServiceHosts::urlForKey(kCourseApiHostKey, kCourseFactorsPath);
  page.toolbarType = 2;
  dispatcher_->push(ScreenMakers::make(page));
}

// Opens the batch editor with this screen as its data source and its listener. The pointer kept in
// editViewController_ follows the editor opened last.
void MySubscribedResViewController::showResEditViewController() {
  view();
  auto editor = MyResEditViewController::create();
  editor->setTopToolbarTitle(kTitle);
  auto self = std::static_pointer_cast<MySubscribedResViewController>(sharedController());
  editor->setDelegate(std::static_pointer_cast<MyResEditViewDelegate>(self));
  editor->setDataSource(std::static_pointer_cast<MyResEditViewDataSource>(self));
  editViewController_ = editor;
  dispatcher_->push(editor);
}

// Called after the editor has filed several rows. The store already has the new folders, so the
// lists are rebuilt first and for a logged-in user one request then carries the whole batch.
void MySubscribedResViewController::changeParentFolderWithArrInfo(const MySubscribedResLists::ResList& list) {
  reLoadListTableView();
  if (list.empty() || !loggedIn() || !resSync_) return;
  std::vector<ResModel> models;
  for (const auto& res : list) models.emplace_back(res);
  // Counts requests, not rows: moving five rows at once adds 1. Raised before sending, so the
  // reply finds it.
  ++pendingBatchMoves_;
  resSync_->changeFolderToCloudWithArrInfo(models);
}

bool MySubscribedResViewController::didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) {
  if (!folder) return false;
  // Writes the changed folder to the store and redraws the table from the present lists, without
  // rebuilding them.
  rssSqlite().updateResContentInfo(*folder);
  if (listTableView_) listTableView_->reloadData();
  return true;
}

// A drag in the editor. The order is changed in lists_ and the shown rows are derived from it
// again, without a fresh read of the store.
void MySubscribedResViewController::exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& dragged,
                                                                        const std::shared_ptr<QMResInfo>& target) {
  lists_.moveInAllResList(dragged, target);
  resetListTableView();
}

void MySubscribedResViewController::willDisplayCell(UITableView& table, UITableViewCell&, const NSIndexPath&) {
  // Seven view heights: in a view 667 points high the button appears from an offset of 4669.
  shouldDisplayTopButton_ = table.contentOffset().y >= kTopButtonScreens * view()->bounds().size.height;
  // The two flags being equal means the button is in the wrong state, hidden when due or shown
  // when not; otherwise it is left alone. The test runs as rows come into view, not at each scroll
  // step.
  if (topButton_ && topButton_->isHidden() == shouldDisplayTopButton_) topButton_->setHidden(!shouldDisplayTopButton_);
}

void MySubscribedResViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // The screen draws its own title bar.
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
  MySubscriptionSync::shared()->fetchOnFirstAppearance();
}

void MySubscribedResViewController::displayMessage(const std::string& text) {
  // Recorded even when there is no hint layer yet, so the last text can be read without a loaded
  // view.
  lastMessage_ = text;
  if (!messageView_) return;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->displayMessage(text);
}

void MySubscribedResViewController::displayMessageAtBottom(const std::string& text) {
  lastMessage_ = text;
  if (!messageView_) return;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->displayMessageAtBottom(text);
}

void MySubscribedResViewController::showMessage(const std::string& text) {
  lastMessage_ = text;
  if (!messageView_) return;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showMessageAtBottom(text);
}

void MySubscribedResViewController::dismissMessageView() {
  if (messageView_) messageView_->dismissMessageView();
}

void MySubscribedResViewController::dismissMessageWithNoAnimate() {
  if (messageView_) messageView_->dismissMessageViewWithoutAnimation();
}

// --- Table ----------------------------------------------------------------------------

int64_t MySubscribedResViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // Section 0 holds the custom rows, section 1 the subscribed resources. The other table methods
  // index the same two lists, so a new section must be added to each of them.
  if (section == 0) return static_cast<int64_t>(lists_.arrCustomList().size());
  if (section == 1) return static_cast<int64_t>(lists_.arrCurResList().size());
  return 0;
}

std::shared_ptr<UITableViewCell> MySubscribedResViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  if (path.section == 0) {
    const std::string id = "cellIdentifierSubscribe0";
    auto cell = std::dynamic_pointer_cast<SubscribedResViewCell>(table.dequeueReusableCellWithIdentifier(id));
    if (!cell) cell = std::make_shared<SubscribedResViewCell>(3, id);
    // at() throws on a row past the end, so the table must be reloaded whenever the list gets
    // shorter.
    cell->bindDataToCellWithInfo(lists_.arrCustomList().at(static_cast<size_t>(path.row)));
    return cell;
  }
  const auto& res = lists_.arrCurResList().at(static_cast<size_t>(path.row));
  const std::string id = reuseIdentifierFor(*res);
  auto cell = std::dynamic_pointer_cast<SubscribedResViewCell>(table.dequeueReusableCellWithIdentifier(id));
  if (!cell) cell = std::make_shared<SubscribedResViewCell>(0, id);
  // Set at each use, for reused cells as well as new ones; the custom rows above get no delegate.
  cell->setDelegate(std::static_pointer_cast<MySubscribedResViewController>(sharedController()));
  cell->bindDataToCellWithInfo(res);
  return cell;
}

CGFloat MySubscribedResViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (path.section != 1) return 65;
  const auto& res = lists_.arrCurResList().at(static_cast<size_t>(path.row));
  return MySubscribedResLists::rowHeightFor(*res);
}

CGFloat MySubscribedResViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  // The header exists only between custom rows and resources; with no custom rows its height is 0.
  return section == 1 && !lists_.arrCustomList().empty() ? 0.0001 : 0;
}

std::shared_ptr<UIView> MySubscribedResViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  if (section != 1) return nullptr;
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, 0.0001));
  header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  header->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204, 0.5));
  return header;
}

void MySubscribedResViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  // The row is checked against the list as it is now, so a tap on a row that has since gone is
  // ignored instead of reading past the end.
  if (path.section == 0 && path.row < static_cast<int64_t>(lists_.arrCustomList().size())) {
    didTriggerSingleTapEventInCellWithInfo(lists_.arrCustomList()[static_cast<size_t>(path.row)]);
  } else if (path.section == 1 && path.row < static_cast<int64_t>(lists_.arrCurResList().size())) {
    didTriggerSingleTapEventInCellWithInfo(lists_.arrCurResList()[static_cast<size_t>(path.row)]);
  }
}

// Not a plain question: it closes open rows in passing. When closeOpenRowsIn returns true the
// answer is false and the tap or long press that asked goes no further. Before the view has loaded
// there is nothing to close and the answer is true.
std::optional<bool> MySubscribedResViewController::canShowEditStatus() {
  return !(listTableView_ && SubscribedResViewCell::closeOpenRowsIn(listTableView_->tableView()));
}
