/*
 * Shows the user's subscribed resources in a two-section table, with a second pane for shared
 * data, a search entry, an add button and a back-to-top button. Rows come from lists_, filled from
 * the local store and rebuilt when a broadcast or a change reports new data. Taps go to the
 * opening object, edits to the changes object, and both reach back through callbacks holding the
 * screen weakly. Screens must be made with create(), which sets up the changes and observers; the
 * opening object is made when the view loads.
 */
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"

#include <algorithm>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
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

// The height of the title bar the screen draws itself. The table and the shared pane both start
// below it.
constexpr CGFloat kMsrBarHeight = 64;
constexpr CGFloat kTopButtonScreens = 7;  // screen heights scrolled before the back-to-top button shows

}  // namespace

// The lists are filled before there is a view, so the first table load already finds its rows.
// Work that needs a shared pointer to the screen waits for create(), since there is none during
// construction.
MySubscribedResViewController::MySubscribedResViewController() {
  initTableListData();
  resetTableListData();
}

MySubscribedResViewController::~MySubscribedResViewController() {
  // The notification center outlives the screen, so its registrations are removed here.
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<MySubscribedResViewController> MySubscribedResViewController::create(bool needToReceiveNotificationMsg) {
  auto screen = std::make_shared<MySubscribedResViewController>();
  screen->setNeedToReceiveNotificationMsg(needToReceiveNotificationMsg);
  // The callbacks below are stored in objects the screen owns. Strong pointers in them would form
  // a cycle and keep the screen alive for good, so each locks the weak one and does nothing once
  // the screen is gone.
  const std::weak_ptr<MySubscribedResViewController> weak = screen;
  MySubscribedResChanges::Host host;
  host.lists = [weak]() -> MySubscribedResLists* {
    auto mine = weak.lock();
    // The pointer leads into the screen itself, so callers may use it only while the screen lives
    // and shouldn't store it.
    return mine ? &mine->lists_ : nullptr;
  };
  host.reload = [weak] {
    if (auto mine = weak.lock()) mine->reLoadListTableView();
  };
  host.relayout = [weak] {
    if (auto mine = weak.lock()) mine->resetListTableView();
  };
  host.reloadRows = [weak] {
    auto mine = weak.lock();
    if (mine && mine->listTableView_) mine->listTableView_->reloadData();
  };
  host.displayMessageAtBottom = [weak](const std::string& text) {
    if (auto mine = weak.lock()) mine->displayMessageAtBottom(text);
  };
  host.showMessage = [weak](const std::string& text) {
    if (auto mine = weak.lock()) mine->showMessage(text);
  };
  host.dismissMessageView = [weak] {
    if (auto mine = weak.lock()) mine->dismissMessageView();
  };
  screen->changes_ = MySubscribedResChanges::create(std::move(host));
  // Chat notices reach the changes object through this function, which refreshChatMsgIfNeeded()
  // calls with the classes that need a subscription.
  screen->batchSubscribe_ = [weak](const std::vector<std::string>& classIDs) {
    if (auto mine = weak.lock()) mine->changes_->addResLessonsToCLoudWithInfors(classIDs);
  };
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(screen, &MySubscribedResViewController::refreshChatMsgIfNeeded, kChatUnreadNotification);
  // The store is written by the one owner of the broadcasts; every screen rebuilds.
  auto sync = MySubscriptionSync::shared();
  center.addObserver(screen, MySubscriptionSync::kResRefreshNotification, nullptr,
                     [](MySubscribedResViewController& mine, const NSNotification&) { mine.reLoadListTableView(); });
  center.addObserver(screen, MySubscriptionSync::kUserDidChanged, nullptr,
                     [](MySubscribedResViewController& mine, const NSNotification&) {
                       // The flag is read when the notification arrives, not when the observer is
                       // added, so a later change of the flag takes effect.
                       if (mine.needToReceiveNotificationMsg()) mine.userDidChange();
                     });
  center.addObserver(screen, "UserLoginCancelNotification", nullptr,
                     [](MySubscribedResViewController& mine, const NSNotification&) {
                       // After a cancelled login the action that was waiting for it is dropped, so
                       // it can't run at some later login. Before the view has loaded there is no
                       // opening object and nothing to clear.
                       if (mine.needToReceiveNotificationMsg() && mine.opening_) mine.opening_->dispatcher()->clearNextAction();
                     });
  // Only a screen made to receive notifications becomes the host of the shared sync; other
  // instances just rebuild their lists on its broadcast.
  if (needToReceiveNotificationMsg) sync->setHost(std::static_pointer_cast<MySubscriptionSyncHost>(screen));
  return screen;
}

bool MySubscribedResViewController::isShelfApp(const QMResInfo& res) {
  return MySubscribedResLists::isShelfApp(res);
}

// Each kind of row has its own identifier, so the table doesn't hand a recycled folder cell to a
// group. isShelfApp() is asked before the app category, so a resource that meets both tests gets
// the shelf identifier.
std::string MySubscribedResViewController::reuseIdentifierFor(const QMResInfo& res) {
  if (res.cateIdStr == QMResInfo::kCateUserFolder) return "cellIdentifierfolder";
  if (res.cateIdStr == QMResInfo::kCateGroup) return "cellIdentifiergroup";
  if (isShelfApp(res)) return "cellIdentifiershelf";
  if (res.cateIdStr == QMResInfo::kCateApp) return "Subscribe";
  return "cellIdentifierres";
}

// --- Data -----------------------------------------------------------------------------

void MySubscribedResViewController::initTableListData() {
  // The second argument tells the lists whether the user is logged in, by the same type code 1
  // that the changes object uses.
  lists_.setAllResList(rssSqlite().allResInforForCurrentUser(), BaseUserConfigInfo::getCurrUserTypeCode() == 1);
}

void MySubscribedResViewController::resetListTableView() {
  // The order matters: the rows are rebuilt first, the unread counts are then set on them, the tab
  // badge is taken from the sum, and the table draws last. This reads nothing from the store,
  // which is what a drag needs.
  lists_.resetTableListData();
  lists_.updateMsgCounts();
  refreshMyResTabImage();
  if (listTableView_) listTableView_->reloadData();
}

void MySubscribedResViewController::reLoadListTableView() {
  // Reads the store again and then lays out. Use this after a store write; resetListTableView()
  // alone would show the old rows.
  initTableListData();
  resetListTableView();
}

void MySubscribedResViewController::refreshMyResTabImage() {
  UINavigationController* stack = navigationController();
  if (!stack) return;
  // The badge belongs to the navigation controller's tab item, not to this screen's own, so
  // nothing is set while the screen is outside a navigation controller.
  stack->tabBarItem()->setBadgeValue(MySubscribedResLists::badgeTextForCount(lists_.unreadSum()));
}

void MySubscribedResViewController::refreshChatMsgIfNeeded(const NSNotification& notification) {
  // Notices are ignored on screens not made to receive them, and so is a payload that isn't an
  // array.
  if (!needToReceiveNotificationMsg_ || !notification.userInfo.is_array()) return;
  const auto result = lists_.applyChatNotice(notification.userInfo);
  // A notice changes unread counts but not which rows exist, so the counts, badge and cells are
  // refreshed without rebuilding the lists.
  if (result.changed) {
    lists_.updateMsgCounts();
    refreshMyResTabImage();
    if (listTableView_) listTableView_->reloadData();
  }
  // This is checked apart from result.changed, so classes are subscribed even when no count moved.
  // The rows for them appear once the server's answer has been stored.
  if (!result.classesToSubscribe.empty() && batchSubscribe_) batchSubscribe_(result.classesToSubscribe);
}

void MySubscribedResViewController::relayoutAfterGetResInfos(
    const std::optional<MySubscribedResLists::ResList>& server) {
  // The shared sync writes the server's list to the store and its result decides whether this
  // screen rebuilds.
  if (MySubscriptionSync::shared()->relayoutAfterGetResInfos(server)) reLoadListTableView();
}

void MySubscribedResViewController::userDidChange() {
  if (listTableView_) listTableView_->tableView().setContentOffset(CGPointZero, false);
  if (UINavigationController* stack = navigationController()) stack->tabBarItem()->setBadgeValue(std::nullopt);
  // The previous user's chat state is cleared before the reload, or its unread counts would be
  // laid over the new user's rows and badge.
  lists_.clearChatState();
  reLoadListTableView();
  // The action held back for the login runs last, when the lists already belong to the new user.
  if (opening_) opening_->dispatcher()->dealWithNextAction();
}

void MySubscribedResViewController::sync() { MySubscriptionSync::shared()->sync(); }


// --- Views ----------------------------------------------------------------------------

void MySubscribedResViewController::segmentedControlDidChange(int64_t index) {
  const bool shared = index == 1;
  // The shared pane is made the first time its segment is chosen and kept afterwards, so switching
  // back and forth only hides and shows it.
  if (shared && !sharedData_) {
    sharedData_ = ScreenMakers::make(ShareDataRequest{true});
    addChildViewController(sharedData_);
    const CGRect bounds = view()->bounds();
    UIView& pane = *sharedData_->view();
    pane.setFrame(CGRectMake(0, kMsrBarHeight, bounds.size.width, bounds.size.height - kMsrBarHeight));
    pane.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(sharedData_->sharedViewHandle());
    // The pane was just added on top of the message layer, which has to be raised again or its
    // messages would be covered.
    if (messageView_) view()->bringSubviewToFront(messageView_.get());
  }
  if (listTableView_) listTableView_->setHidden(shared);
  if (moreGroupBtn_) moreGroupBtn_->setHidden(shared);
  // The button is only hidden here. Going back to the list doesn't show it again;
  // willDisplayCell() decides that when the next row comes up.
  if (topButton_ && shared) topButton_->setHidden(true);
  if (sharedData_) sharedData_->view()->setHidden(!shared);
}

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
  // Centred in the bar: on a view 320 wide the 150-wide control starts at x = 85. The flexible
  // margins on both sides keep it centred when the width changes.
  segment_->setFrame(CGRectMake((bounds.size.width - 150) / 2, 27, 150, 30));
  segment_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  segment_->setTintColor(UIColor::colorWithRGB255(0, 153, 255));
  segment_->setSelectedSegmentIndex(0);
  segment_->layer().setCornerRadius(4);
  // The control is held by the screen, so its handler keeps only a weak pointer to it.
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
  // An empty footer keeps the table from drawing separator lines for blank rows below the last
  // one.
  listTableView_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  listTableView_->tableView().setSectionHeaderHeight(0);
  listTableView_->setRefreshViewType(UIMyTableView::kNone);
  listTableView_->setShowRefreshTimeLable(true);
  auto self = std::static_pointer_cast<MySubscribedResViewController>(sharedController());
  listTableView_->setDataSource(self);
  listTableView_->setDelegate(self);
  root.addSubview(listTableView_);

  // The search field at the head of the list: a picture of a field under a button that opens the search view.
  auto header = std::make_shared<UIView>(CGRectMake(0, -44, bounds.size.width, 44));
  header->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, bounds.size.width - 16, 30), "搜索", false);
  field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // The field is only a picture: it is disabled so it can't take the keyboard, and the clear
  // button with the same frame, added after it, lies on top and receives the touch.
  field->setEnabled(false);
  header->addSubview(field);
  searchEntry_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchEntry_->setFrame(field->frame());
  searchEntry_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchEntry_->setBackgroundColor(UIColor::clearColor());
  searchEntry_->addTarget([weak = std::weak_ptr<MySubscribedResViewController>(self)](UIControl&, UIEvent*) {
    if (auto mine = weak.lock()) mine->search().showSearchView();
  }, UIControlEventTouchUpInside);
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
  // Equal and opposite insets shift the image without resizing it. On screens at least 375 wide it
  // moves 4 points to the left, on narrower ones 2.
  moreGroupBtn_->setImageEdgeInsets(UIEdgeInsets{0, inset, 0, -inset});
  moreGroupBtn_->addTarget([weak = std::weak_ptr<MySubscribedResViewController>(self)](UIControl&, UIEvent*) {
    if (auto mine = weak.lock()) mine->opening().showAddMenu();
  }, UIControlEventTouchUpInside);
  topToolbar_->addSubview(moreGroupBtn_);

  topButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The 44-point button ends 15 points from the right edge (59 - 44) and 20 from the bottom (64 -
  // 44). Flexible left and top margins hold it in that corner.
  topButton_->setFrame(CGRectMake(bounds.size.width - 59, bounds.size.height - 64, 44, 44));
  topButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
  topButton_->setImage(UIImage::imageNamed(kTopImage), UIControlStateNormal);
  // Hidden at first, as the list starts at its top; willDisplayCell() shows it after enough
  // scrolling.
  topButton_->setHidden(true);
  std::weak_ptr<MySubscribedResViewController> weak = self;
  topButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        auto mine = weak.lock();
        if (mine && mine->listTableView_) mine->listTableView_->tableView().setContentOffset(CGPointZero, true);
      },
      UIControlEventTouchUpInside, this);
  root.addSubview(topButton_);

  // The message layer is added last, so it lies above the list and the buttons, and it stays
  // transparent until there is something to show.
  messageView_ = MessageView::create(bounds);
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  // The opening object is made at the end because it needs the message layer as its hints. It
  // holds changes_ weakly, so create() must have set changes_ before the view loads, or folder
  // screens and the editor would get no delegate.
  MySubscribedOpening::Host host;
  host.screen = self;
  host.hints = messageView_;
  host.changes = changes_;
  host.title = kTitle;
  host.closeOpenRows = [weak] {
    if (auto mine = weak.lock()) mine->closeEditStatu();
  };
  host.menuAnchor = [weak]() -> UIButton* {
    auto mine = weak.lock();
    return mine ? mine->moreGroupBtn_.get() : nullptr;
  };
  opening_ = MySubscribedOpening::create(std::move(host));
}

MySubscribedSearch& MySubscribedResViewController::search() {
  // The search is made on first use and kept. It gets this screen as the delegate of its rows, so
  // a tap on a result takes the same path as a tap in the list.
  if (!search_) {
    MySubscribedSearch::Host host;
    host.over = [weak = std::weak_ptr<MySubscribedResViewController>(
                     std::static_pointer_cast<MySubscribedResViewController>(sharedController()))]() -> UIView* {
      auto mine = weak.lock();
      return mine ? mine->view() : nullptr;
    };
    host.changes = changes_;
    host.rows = std::static_pointer_cast<SubscribedResViewCellDelegate>(
        std::static_pointer_cast<MySubscribedResViewController>(sharedController()));
    search_ = std::make_shared<MySubscribedSearch>(std::move(host));
  }
  return *search_;
}

MySubscribedOpening& MySubscribedResViewController::opening() {
  view();  // the opening comes with the view
  return *opening_;
}

// --- Opening and the row events --------------------------------------------------------

void MySubscribedResViewController::closeEditStatu() {
  if (!listTableView_) return;
  // Only visible cells are asked, and cells of another class are skipped. Rows close without
  // animation, because a new screen is usually about to cover them.
  for (const auto& cell : listTableView_->tableView().visibleCells()) {
    auto row = std::dynamic_pointer_cast<SubscribedResViewCell>(cell);
    if (row && row->editStatus()) row->closeEditStatusAnimated(false);
  }
}

bool MySubscribedResViewController::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  // When a row was open, the tap has closed it and opens nothing; the next tap opens the item. An
  // unset answer counts as permission. The event is reported as handled in both cases.
  if (canShowEditStatus().value_or(true)) opening().didSelectedResInfo(item);
  return true;
}

bool MySubscribedResViewController::didTriggerLongPressEventInCellWithInfo(const SubscribedItem&) {
  // A long press follows the same rule: with a row open it only closes that row, otherwise it
  // starts the batch editor.
  if (canShowEditStatus().value_or(true)) opening().showResEditViewController();
  return true;
}

bool MySubscribedResViewController::didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>& folder) {
  // The folder is wrapped as a list item, so a folder found by the search obeys the same open-row
  // rule and opens through the same branch as one in the list.
  return didTriggerSingleTapEventInCellWithInfo(folder);
}

// --- The search ---------------------------------------------------------------------------

void MySubscribedResViewController::willDisplayCell(UITableView& table, UITableViewCell&, const NSIndexPath&) {
  // The limit is seven view heights: on a view 568 high the button appears from an offset of 3976.
  // It is worked out as rows come on screen, not on each scroll step, so it may change slightly
  // after the exact point.
  shouldDisplayTopButton_ = table.contentOffset().y >= kTopButtonScreens * view()->bounds().size.height;
  // Hidden equal to wanted means the button is in the wrong state, so it is touched only when it
  // has to flip.
  if (topButton_ && topButton_->isHidden() == shouldDisplayTopButton_) topButton_->setHidden(!shouldDisplayTopButton_);
}

void MySubscribedResViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // The screen draws its own title bar.
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
  MySubscriptionSync::shared()->fetchOnFirstAppearance();
}

void MySubscribedResViewController::displayMessage(const std::string& text) {
  // The text is recorded before the check for the layer, so lastMessage_ holds it even when the
  // view hasn't loaded and nothing can be shown.
  lastMessage_ = text;
  if (!messageView_) return;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->displayMessage(text);
}

void MySubscribedResViewController::displayMessageAtBottom(const std::string& text) {
  lastMessage_ = text;
  if (!messageView_) return;
  // The layer is raised each time, as subviews added since the last message may lie above it.
  view()->bringSubviewToFront(messageView_.get());
  messageView_->displayMessageAtBottom(text);
}

void MySubscribedResViewController::showMessage(const std::string& text) {
  lastMessage_ = text;
  if (!messageView_) return;
  view()->bringSubviewToFront(messageView_.get());
  // Used for work under way, such as a folder delete; dismissMessageView() takes it down when the
  // answer arrives.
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
  // Section 0 holds the text entries, such as the recent-use row, and section 1 the resources. The
  // cell, height and selection methods below must keep to the same split.
  if (section == 0) return static_cast<int64_t>(lists_.arrCustomList().size());
  if (section == 1) return static_cast<int64_t>(lists_.arrCurResList().size());
  return 0;
}

std::shared_ptr<UITableViewCell> MySubscribedResViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  if (path.section == 0) {
    const std::string id = "cellIdentifierSubscribe0";
    auto cell = std::dynamic_pointer_cast<SubscribedResViewCell>(table.dequeueReusableCellWithIdentifier(id));
    if (!cell) cell = SubscribedResViewCell::make(SubscribedRowKind::TextEntry, id);
    // at() throws for a row outside the list, so the lists and the table must stay in step:
    // whoever changes the number of rows has to reload the table.
    cell->bindDataToCellWithInfo(lists_.arrCustomList().at(static_cast<size_t>(path.row)));
    return cell;
  }
  const auto& res = lists_.arrCurResList().at(static_cast<size_t>(path.row));
  const std::string id = reuseIdentifierFor(*res);
  auto cell = std::dynamic_pointer_cast<SubscribedResViewCell>(table.dequeueReusableCellWithIdentifier(id));
  if (!cell) cell = SubscribedResViewCell::make(SubscribedRowKind::Own, id);
  // The delegate is set on recycled cells as well as new ones. Text entries get none, as their
  // taps arrive through didSelectRowAtIndexPath().
  cell->setDelegate(std::static_pointer_cast<MySubscribedResViewController>(sharedController()));
  cell->bindDataToCellWithInfo(res);
  return cell;
}

CGFloat MySubscribedResViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // Text entries have a fixed height of 65; for resources the height depends on the record.
  if (path.section != 1) return 65;
  const auto& res = lists_.arrCurResList().at(static_cast<size_t>(path.row));
  return MySubscribedResLists::rowHeightFor(*res);
}

CGFloat MySubscribedResViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  // The header takes no visible room, but its height is not zero when text entries stand above the
  // resources. Without them it is exactly 0.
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
  // The row is checked against the current lists, so a path from an earlier layout is ignored
  // instead of reading past the end.
  if (path.section == 0 && path.row < static_cast<int64_t>(lists_.arrCustomList().size())) {
    didTriggerSingleTapEventInCellWithInfo(lists_.arrCustomList()[static_cast<size_t>(path.row)]);
  } else if (path.section == 1 && path.row < static_cast<int64_t>(lists_.arrCurResList().size())) {
    didTriggerSingleTapEventInCellWithInfo(lists_.arrCurResList()[static_cast<size_t>(path.row)]);
  }
}

std::optional<bool> MySubscribedResViewController::canShowEditStatus() {
  // Asking has a side effect: closeOpenRowsIn() is called on the table, and when it answers true
  // the result is false, which makes the callers drop the tap. Call it once per event, since a
  // second call would find the rows already closed and give true. Before the table exists the
  // answer is true.
  return !(listTableView_ && SubscribedResViewCell::closeOpenRowsIn(listTableView_->tableView()));
}
