/*
 * Shows one of the user's own folders and carries out what its rows, its "more" menu and its
 * search ask for. The screen keeps just a copy of the list: reLoadListTableView reads it from the
 * data source, while changes go up through chainLink_, whose callback brings them back as a
 * reload. Sub-folders, the batch editor and the search get that same link, so their changes reach
 * this list too. Actions that need a login wait in pendingFolder_ or in the dispatcher until the
 * user changes or cancels.
 */
#include "app/subscriptions/screens/folders/MyResInFolderViewController.h"

#include "app/subscriptions/data/RecentResManger.h"
#include "app/subscriptions/data/records/SubscriptionScreenRequests.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/subscriptions/screens/folders/FolderLinks.h"
#include "app/subscriptions/screens/folders/FolderRows.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/subscriptions/screens/folders/MyFolderChainLink.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/subscriptions/screens/mine/MySubscriptionSync.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

MyResInFolderViewController::MyResInFolderViewController() = default;

MyResInFolderViewController::~MyResInFolderViewController() {
  dataSource_.reset();
  delegate_.reset();
}

std::shared_ptr<MyResInFolderViewController> MyResInFolderViewController::create(const MyResInFolderRequest& request) {
  auto screen = std::make_shared<MyResInFolderViewController>();
  screen->folderInfo_ = request.folderInfo;
  screen->dataSource_ = request.dataSource;
  screen->delegate_ = request.delegate;
  // The screen owns the link and the link owns this callback, so a strong pointer here would keep
  // both alive for ever.
  std::weak_ptr<MyResInFolderViewController> weak = screen;
  screen->chainLink_ = std::make_shared<MyFolderChainLink>(request.dataSource, request.delegate,
                                                           request.folderInfo ? request.folderInfo->cfid : -1, [weak] {
                                                             if (auto folder = weak.lock()) folder->reLoadListTableView();
                                                           });
  return screen;
}

const std::vector<std::string>& MyResInFolderViewController::moreMenuTitles() {
  // The position of a title is the index that didChooseMoreMenuItem switches on, so the two must
  // change together.
  static const std::vector<std::string> titles{"新建专题", "新建课程", "新建文件夹", "批量编辑", "排序"};
  return titles;
}

// --- the screen ---

void MyResInFolderViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  auto me = self();
  std::weak_ptr<MyResInFolderViewController> weak = me;
  topToolbar_ = FolderRows::openFolderScreen(
      *this, UIColor::colorWithRGB255(238, 238, 244), folderInfo_ ? folderInfo_->cfName : std::string(),
      guarded([](MyResInFolderViewController& screen) { screen.triggerGoBack(); }), &backBtn_);
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  // Turns a method of this screen into a button action that holds the screen weakly: a tap after
  // the screen is gone does nothing.
  auto on = [weak](void (MyResInFolderViewController::*action)()) {
    return [weak, action](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) ((*screen).*action)();
    };
  };

  moreBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Sits at the right edge, at x 275 in a view 320 wide; the flexible left margin keeps it there
  // when the width changes.
  moreBtn_->setFrame(CGRectMake(w - 45, 29, 45, 25));
  moreBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  moreBtn_->setImage(UIImage::imageNamed("global_add_horizontal.png"), UIControlStateNormal);
  moreBtn_->setImage(UIImage::imageNamed("global_add_horizontal.png"), UIControlStateSelected);
  moreBtn_->addTarget(on(&MyResInFolderViewController::showMoreMenu), UIControlEventTouchUpInside, this);
  topToolbar_->addSubview(moreBtn_);

  listTableView_ = SubscribedRows::addList(root, me, me);
  // The search field at the head of the list: a picture of a field under a button.
  auto header = std::make_shared<UIView>(CGRectMake(0, -44, w, 44));
  header->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, w - 16, 30), "搜索", false);
  // The field takes no touches; the button added after it covers the whole header and opens the
  // real search view.
  field->setUserInteractionEnabled(false);
  header->addSubview(field);
  searchBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchBtn_->setFrame(header->bounds());
  searchBtn_->addTarget(on(&MyResInFolderViewController::showSearchView), UIControlEventTouchUpInside, this);
  header->addSubview(searchBtn_);
  listTableView_->setTableHeardView(header, 44);

  tipLabel_ = FolderRows::makeEmptyPrompt(w, h);
  root.addSubview(tipLabel_);

  messageView_ = SubscribedRows::addMessageView(root);

  // The hint layer has to exist by now, because the host is built on it and the dispatcher on the
  // host.
  dispatchHost_ = std::make_shared<ScreenDispatchHost>(me, messageView_);
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FunctionDispatcher::mineLinks);
  // Each resource it opens goes into the user's recent-use log.
  dispatcher_->setOpening(
      [](const QMResInfo& res) { RecentResManger::sharedManager().logRecentEventWithQMResInfor(&res); });
  // What waited for a login opens once the user is there; a cancelled login drops it.
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  center.addObserver(me, MySubscriptionSync::kUserDidChanged, nullptr,
                     [](MyResInFolderViewController& screen, const NSNotification&) { screen.dealWithNextAction(); });
  center.addObserver(me, "UserLoginCancelNotification", nullptr, [](MyResInFolderViewController& screen, const NSNotification&) {
    // Both waiting places are emptied, the sub-folder kept here and the action kept by the
    // dispatcher; otherwise a later login would open what the user had given up.
    screen.pendingFolder_.reset();
    if (screen.dispatcher_) screen.dispatcher_->clearNextAction();
  });
  reLoadListTableView();
}

void MyResInFolderViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Reads the list again on every appearance, so changes made while another screen was on top show
  // up.
  reLoadListTableView();
}

void MyResInFolderViewController::reLoadListTableView() {
  // Without a folder the list stays as it is; with a folder whose data source is gone it becomes
  // empty, and the prompt then shows.
  if (folderInfo_) {
    if (auto supplier = dataSource_.lock()) {
      arrListdata_ = supplier->getResInFolderWithFolderID(folderInfo_->cfid);
    } else {
      arrListdata_.clear();
    }
  }
  // The views are tested because the link's callback can come before viewDidLoad has made them.
  if (listTableView_) listTableView_->reloadData();
  if (tipLabel_) tipLabel_->setHidden(!arrListdata_.empty());
}

void MyResInFolderViewController::triggerGoBack() {
  SubscribedRows::leave(*this);
}

// --- opening ---

void MyResInFolderViewController::didSelectedResInfo(const std::shared_ptr<QMResInfo>& res) {
  if (!res || !dispatcher_) return;
  const auto control = QMResParser::getControlInfoWithResInfo(*res);
  // Everything but a user folder goes to the dispatcher, which gets the control record along with
  // the resource.
  if (res->cateIdStr != QMResInfo::kCateUserFolder) {
    // Changed on the shared record itself, before the dispatcher gets it; this method does not
    // write it to the database.
    res->unReadMsgCount = 0;
    dispatcher_->functionItemSelectedWithDataInfo(res, control);
    return;
  }
  // A sub-folder passes the same gate on its own control record; the dispatcher has no folder screens.
  const auto folder = QMResParser::realUserFolderInfoWithInfo(*res);
  if (!folder) return;
  // A missing control record counts as unavailable, and the alert is then built from a default
  // one.
  if (!control || control->availableType == 0) {
    alert_ = FunctionAccessGate::unavailableAlertWithSiteInfo(control ? *control : ResControlInfo());
    return;
  }
  // Only a login flag of 1 asks for a login; with any other value the folder opens at once.
  if (control->loginFlag != 1) return openFolder(folder);
  FunctionAccessGate::Request request;
  request.loginId = control->loginId;
  std::weak_ptr<MyResInFolderViewController> weak = self();
  request.open = [weak, folder] {
    if (auto screen = weak.lock()) screen->openFolder(folder);
  };
  // Leaves the folder in pendingFolder_, where dealWithNextAction picks it up after the user has
  // changed.
  request.remember = [weak, folder] {
    if (auto screen = weak.lock()) screen->pendingFolder_ = folder;
  };
  dispatcher_->gate().requireLogin(std::move(request));
}

void MyResInFolderViewController::openFolder(const std::shared_ptr<FolderInfor>& folder) {
  if (!folder || !dispatcher_) return;
  // Opening a folder drops the one that was waiting, so a later change of user does not open it on
  // top.
  pendingFolder_.reset();
  MyResInFolderRequest request;
  request.folderInfo = folder;
  // The sub-folder reads and changes through this screen's link, so each change it makes also
  // reloads this list on its way back.
  request.dataSource = chainLink_;
  request.delegate = chainLink_;
  dispatcher_->push(ScreenMakers::make(request), false);
}

void MyResInFolderViewController::dealWithNextAction() {
  // The waiting folder goes before the dispatcher's own action. It is taken out before the login
  // test, so a change of user that ends logged out drops it instead of keeping it for later.
  if (auto folder = std::move(pendingFolder_)) {
    pendingFolder_.reset();
    if (FunctionAccessGate::isLoggedIn()) openFolder(folder);
    return;
  }
  if (dispatcher_) dispatcher_->dealWithNextAction();
}

// --- the order ---

void MyResInFolderViewController::resetResOrder(const FolderResList& list) {
  ResFolderOrderViewController::resetResOrder(list, false, &updateOrderLock_);
}

void MyResInFolderViewController::showResFolderOrderView() {
  // While this pointer is set an order screen is open, and a second request is ignored;
  // didTriggerBackEventWithUpdateFlag clears it.
  if (folderOrderViewController_ || !dispatcher_) return;
  // The order screen works on this screen's own list.
  auto list = std::make_shared<FolderResList>(arrListdata_);
  // The list handed over is a copy whose entries are the same shared records: moving entries in it
  // does not rearrange the rows here, which change when the list is read again.
  folderOrderViewController_ = ResFolderOrderViewController::create(list);
  folderOrderViewController_->setDelegate(std::static_pointer_cast<ResFolderOrderViewDelegate>(self()));
  dispatcher_->push(folderOrderViewController_);
}

void MyResInFolderViewController::didTriggerBackEventWithUpdateFlag(bool updated) {
  // A back event without an open order screen is ignored, so a repeated one cannot pop a second
  // time.
  if (!folderOrderViewController_) return;
  // The local pointer keeps the order screen alive to the end of this method, although the member
  // is cleared and the pop takes it off the stack.
  auto order = std::move(folderOrderViewController_);
  folderOrderViewController_.reset();
  if (auto* nav = navigationController()) nav->popToViewController(this, true);
  // Confirmed only after an actual change; the link passes it up and then has this screen read its
  // list again.
  if (updated) chainLink_->didTriggerConfirmOrderEvent();
}

void MyResInFolderViewController::exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& moved,
                                                                      const std::shared_ptr<QMResInfo>& target) {
  chainLink_->exchangeObjectInArrAllResWithObject(moved, target);
}

// --- the cells ---

void MyResInFolderViewController::closeEditStatu() {
  if (!listTableView_) return;
  // Goes through the cells now on screen and closes an open swipe panel without animation, so it
  // is gone before another screen covers the list.
  for (const auto& cell : listTableView_->tableView().visibleCells()) {
    auto row = std::dynamic_pointer_cast<SubscribedResViewCell>(cell);
    if (row && row->editStatus()) row->closeEditStatusAnimated(false);
  }
}

bool MyResInFolderViewController::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  // A refused tap still answers true but opens nothing.
  if (!tapMayAct()) return true;
  if (const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&item); res && *res) {
    // A resource passes the availability and login checks of didSelectedResInfo, while a folder
    // record in the other branch opens directly.
    didSelectedResInfo(*res);
  } else if (const auto* folder = std::get_if<std::shared_ptr<FolderInfor>>(&item); folder && *folder) {
    openFolder(*folder);
  }
  return true;
}

bool MyResInFolderViewController::didTriggerLongPressEventInCellWithInfo(const SubscribedItem&) {
  // Compared with a filled optional, so that both false and no answer keep the editor closed.
  if (canShowEditStatus() == std::optional<bool>(true)) showResEditViewController();
  return true;
}

bool MyResInFolderViewController::didTriggerDeleteEventInCellWithInfo(const SubscribedItem& item) {
  const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!res || !*res) return false;
  // The reply of the link above is not used: the result just tells whether the item was a
  // resource.
  chainLink_->didTriggerDeleteEventInFolderWithInfo(*res);
  return true;
}

bool MyResInFolderViewController::didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held || !dispatcher_) return false;
  closeEditStatu();
  const auto res = *held;
  std::weak_ptr<MyResInFolderViewController> weak = self();
  // The login may take a while, so the screen is held weakly and the resource strongly until the
  // chooser can open.
  FolderLinks::afterLogin(*dispatcher_, [weak, res] {
    if (auto screen = weak.lock()) screen->showFolderChooser(res);
  });
  return true;
}

std::shared_ptr<MoveToFolderViewDelegate> MyResInFolderViewController::pickerReply() {
  // Made once and then shared by the folder chooser and the screens that create and rename
  // folders. It stands between them and this screen and holds the screen weakly, so a picker that
  // keeps its delegate does not keep the screen alive.
  if (!pickerReply_) {
    struct Reply : MoveToFolderViewDelegate {
      std::weak_ptr<MyResInFolderViewController> screen;
      void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&, int64_t fid) override {
        if (auto folder = screen.lock()) folder->moveToFolderViewDidTriggerMoveEventWithParentFid(fid);
      }
      void didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& made) override {
        if (auto folder = screen.lock()) folder->chainLink_->didTriggerCreateNewFolderEventWithObject(made);
      }
      void didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& renamed) override {
        if (auto folder = screen.lock()) folder->chainLink_->didTriggerUpdateNewFolderEventWithObject(renamed);
      }
    };
    auto reply = std::make_shared<Reply>();
    reply->screen = self();
    pickerReply_ = reply;
  }
  return pickerReply_;
}

void MyResInFolderViewController::showFolderChooser(const std::shared_ptr<QMResInfo>& res) {
  // The picker answers with a folder id alone, so the resource being moved has to be remembered
  // here.
  movingRes_ = res;
  FolderLinks::chooseFolderFor(*dispatcher_, res, 0, pickerReply());
}

void MyResInFolderViewController::moveToFolderViewDidTriggerMoveEventWithParentFid(int64_t parentFid) {
  // Taken out before the move: a second answer finds null, and moveResource then does nothing.
  auto res = std::move(movingRes_);
  movingRes_.reset();
  moveResource(res, parentFid);
}

void MyResInFolderViewController::moveResource(const std::shared_ptr<QMResInfo>& res, int64_t folderID) {
  if (!res) return;
  res->parentFid = folderID;
  // First in its new folder: one less than the first listed there (the resource itself counts).
  const FolderResList members = chainLink_->getResInFolderWithFolderID(folderID);
  // If the first member has order 5 the resource gets 4, and with -3 it gets -4; an empty folder
  // or a null first entry gives -1.
  res->resOrder = members.empty() || !members.front() ? -1 : members.front()->resOrder - 1;
  // The new parent and order are stored before the link hears of the move, because that call ends
  // with this screen reading its list again.
  rssSqlite().updateResContentInfo(*res);
  chainLink_->changeParentFolderWithInfo(res);
  if (dispatchHost_) dispatchHost_->displayMessageAtBottom(kMovedText);
}

bool MyResInFolderViewController::didTriggerPublicAreaEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held || !dispatcher_) return false;
  const auto& res = *held;
  // Only a folder has its members checked. The first one that is neither a special topic nor a
  // journal stops the publishing with an alert; an empty folder passes, as does a resource that is
  // no folder.
  if (auto folder = resModelAs<FolderInfor>(QMResParser::getItemInfoInResInfo(ResModel(res)))) {
    for (const auto& member : chainLink_->getResInFolderWithFolderID(folder->cfid)) {
      if (member->cateIdStr == QMResInfo::kCateSpecialTopic || member->cateIdStr == QMResInfo::kCateJournal) continue;
      alert_ = UIAlertView::create("", kPublishRefusedText, {}, "确定");
      alert_->show();
      return true;
    }
  }
  closeEditStatu();
  // The publishing screen gets its own copy of the record, not the one this list holds.
  dispatcher_->push(ScreenMakers::make(CreateResAreaRequest{std::make_shared<QMResInfo>(*res), {}}));
  return true;
}

bool MyResInFolderViewController::didTriggerEditFolderEventInCellWithInfo(const SubscribedItem& item) {
  // Done before the checks, so the swipe panel closes even when no rename screen can be opened.
  closeEditStatu();
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held || !dispatcher_) return true;
  CreateFolderRequest rename;
  rename.resInfo = *held;
  rename.isEditeStatus = true;
  // The reply's update call takes the renamed folder up the chain, which then reloads this list.
  rename.delegate = pickerReply();
  dispatcher_->push(ScreenMakers::make(rename));
  return true;
}

bool MyResInFolderViewController::didTriggerPetalTapEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return true;
  petalView_ = SubscribedRows::showPetals(view(), **held);
  return true;
}

bool MyResInFolderViewController::didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>& folder) {
  // While a row's panel is open the tap opens nothing, though it still counts as handled.
  if (canShowEditStatus() == std::optional<bool>(true)) openFolder(folder);
  return true;
}

// --- the "more" menu ---

void MyResInFolderViewController::showMoreMenu() {
  if (!popMenuView_) {
    std::weak_ptr<MyResInFolderViewController> weak = self();
    // With no target view the rectangle is in window coordinates, as in UIKit. It is measured when
    // the menu is first built, and later openings reuse it.
    const CGRect anchor = moreBtn_->convertRectToView(moreBtn_->bounds(), nullptr);
    popMenuView_ = PopMenuView::create(moreMenuTitles(), anchor, [weak](int64_t index) {
      if (auto screen = weak.lock()) screen->didChooseMoreMenuItem(index);
    });
  }
  popMenuView_->show();
}

void MyResInFolderViewController::didChooseMoreMenuItem(int64_t index) {
  // The indexes follow moreMenuTitles: 2, for instance, is its third title and opens the screen
  // for a new folder. An index outside the list does nothing.
  switch (index) {
    // Both course entries open the same page; the added query marks the special topic.
    case 0: return showWebPage("新建专题", ServiceHosts::urlForKey(kCourseApiHostKey, std::string(kCourseFactorsPath) + "?type=zt"));
    case 1: return showWebPage("新建课程", ServiceHosts::urlForKey(kCourseApiHostKey, kCourseFactorsPath));
    case 2: return showCreateFolder();
    case 3: return showResEditViewController();
    case 4: return showResFolderOrderView();
    default: return;
  }
}

void MyResInFolderViewController::showWebPage(const std::string& title, const std::string& link) {
  if (!dispatcher_) return;
  WebAppPageRequest page;
  page.title = title;
  page.link = link;
  page.toolbarType = 2;
  dispatcher_->push(ScreenMakers::make(page));
}

void MyResInFolderViewController::showCreateFolder() {
  // Without a login this just asks for one; the wish for a folder is not remembered, so the user
  // has to choose the entry again.
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) return FunctionAccessGate::postLoginRequest(0);
  if (!dispatcher_) return;
  CreateFolderRequest create;
  // The new folder goes into the one shown here, or under -1 when the screen has no folder.
  create.resParentID = folderInfo_ ? folderInfo_->cfid : -1;
  create.delegate = pickerReply();
  dispatcher_->push(ScreenMakers::make(create));
}

void MyResInFolderViewController::showResEditViewController() {
  if (!dispatcher_) return;
  auto editor = MyResEditViewController::create();
  editor->setTopToolbarTitle(folderInfo_ ? folderInfo_->cfName : std::string());
  // As delegate and data source in one, the link gives the editor this folder's rows and reloads
  // this screen after each change made there.
  editor->setDelegate(std::static_pointer_cast<MyResEditViewDelegate>(chainLink_));
  editor->setDataSource(std::static_pointer_cast<MyResEditViewDataSource>(chainLink_));
  dispatcher_->push(editor);
}

// --- the search ---

void MyResInFolderViewController::showSearchView() {
  UIView& root = *view();
  // Built at the first search and kept; later searches present the same view again after it has
  // faded out.
  if (!searchSubView_) {
    searchSubView_ = MySubscribedSearchView::create(root.bounds(), false);
    // Taps on results come to this screen, while the searched resources come from the link, and so
    // from the top of the chain.
    searchSubView_->setDelegate(std::static_pointer_cast<MySubscribedSearchViewDelegate>(self()));
    searchSubView_->setDataSource(std::static_pointer_cast<MySubscribedSearchViewDataSource>(chainLink_));
  }
  searchSubView_->presentOver(root);
}

void MyResInFolderViewController::dismissDiscoverySearchViewWithSearchWords(const std::string*) {
  if (!searchSubView_) return;
  searchSubView_->fadeOut();
}

void MyResInFolderViewController::didTriggerSingleTapEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) {
  // Wrapped as a row's item, so a search result passes the same checks as a tap in the list.
  didTriggerSingleTapEventInCellWithInfo(SubscribedItem(res));
}

void MyResInFolderViewController::didTriggerSearchFoldWithInfo(const std::shared_ptr<FolderInfor>& folder) {
  didTriggerSearchFoldEventInCellWithInfo(folder);
}

void MyResInFolderViewController::didTriggerMoveToFolderEventInSearchWithInfo(const std::shared_ptr<QMResInfo>& res) {
  // Takes the same way as a row's move: the login first, then the folder chooser.
  didTriggerMoveToFolderEventInCellWithInfo(SubscribedItem(res));
}
