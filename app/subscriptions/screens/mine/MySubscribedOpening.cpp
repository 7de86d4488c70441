/*
 * Opens the screens that taps, row events and the add menu lead to. A resource goes through its
 * control record to the dispatcher, while folders, the recent-use row, publishing and the menu
 * pages are turned into requests that ScreenMakers makes into screens and the dispatcher pushes.
 * The folder picker is the exception: it is pushed on the tab screen's own navigation controller,
 * and its answer comes back later as a delegate call that relies on the resource remembered when
 * it was opened. Changes to the subscriptions are not made here but handed to the changes object,
 * held weakly through the host.
 */
#include "app/subscriptions/screens/mine/MySubscribedOpening.h"

#include "app/subscriptions/data/RecentResManger.h"
#include "app/subscriptions/data/records/SubscriptionScreenRequests.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/subscriptions/screens/mine/MyResEditViewController.h"
#include "app/subscriptions/screens/mine/MySubscribedResChanges.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"

std::shared_ptr<MySubscribedOpening> MySubscribedOpening::create(Host host) {
  return std::make_shared<MySubscribedOpening>(std::move(host));
}

// The dispatch host is shared with the dispatcher and also kept here, because isCanSign() reads
// the sign-in state from that same object. It must exist before the dispatcher is made from it.
MySubscribedOpening::MySubscribedOpening(Host host) : host_(std::move(host)) {
  dispatchHost_ = std::make_shared<ScreenDispatchHost>(host_.screen, host_.hints);
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FunctionDispatcher::mineLinks);
  // Each resource it opens goes into the user's recent-use log.
  dispatcher_->setOpening(
      [](const QMResInfo& res) { RecentResManger::sharedManager().logRecentEventWithQMResInfor(&res); });
}

MySubscribedOpening::~MySubscribedOpening() = default;

void MySubscribedOpening::didSelectedResInfo(const SubscribedItem& item) {
  // A null resource or folder pointer matches none of the three branches, so such an item opens
  // nothing.
  if (const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item); held && *held) {
    const auto& res = *held;
    // A folder of the user opens as its folder record: folders have no control record.
    if (res->cateIdStr == QMResInfo::kCateUserFolder) {
      // The recursion goes one level deep: the argument is now a folder record, so the second call
      // takes the folder branch. A row whose folder record can't be read opens nothing.
      if (auto folder = QMResParser::realUserFolderInfoWithInfo(*res)) didSelectedResInfo(folder);
      return;
    }
    // A category without a stored control record is not available here.
    const auto control = QMResParser::getControlInfoWithResInfo(*res);
    // The alert gets an empty control record because there is none to describe. It is kept in
    // alert_ so that it outlives this call and alert() can return it.
    if (!control) {
      alert_ = FunctionAccessGate::unavailableAlertWithSiteInfo(ResControlInfo());
      return;
    }
    dispatcher_->functionItemSelectedWithDataInfo(res, control);
  } else if (const auto* folder = std::get_if<std::shared_ptr<FolderInfor>>(&item); folder && *folder) {
    MyResInFolderRequest request;
    request.folderInfo = *folder;
    // One lock serves both casts, so the folder screen gets the same object as data source and
    // delegate, or null for both once the changes are gone.
    const auto changes = host_.changes.lock();
    request.dataSource = std::static_pointer_cast<MyResInFolderViewDataSource>(changes);
    request.delegate = std::static_pointer_cast<MyResInFolderViewDelegate>(changes);
    dispatcher_->push(ScreenMakers::make(request));
  } else if (const auto* text = std::get_if<std::string>(&item); text && *text == MySubscribedResLists::kRecentUseTitle) {
    dispatcher_->push(ScreenMakers::make(MyResRecentlyRequest{}));
  }
}

bool MySubscribedOpening::isCanSign() const { return dispatchHost_ && dispatchHost_->canSign(); }

bool MySubscribedOpening::didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return false;
  // Open rows are closed before the picker covers the list, so the user doesn't come back to a row
  // still showing its buttons.
  if (host_.closeOpenRows) host_.closeOpenRows();
  // The row the picker files, kept here: the picker is another subsystem's screen.
  movingRes_ = *held;
  MoveToFolderRequest request;
  request.dataInfo = *held;
  request.eventType = 0;
  // The picker's answer arrives through this object's delegate method, which is why the class must
  // be held by a shared_ptr: shared_from_this() throws otherwise.
  request.delegate = std::static_pointer_cast<MoveToFolderViewDelegate>(shared_from_this());
  auto picker = ScreenMakers::make(request);
  picker->setHidesBottomBarWhenPushed(true);
  const auto screen = host_.screen.lock();
  if (UINavigationController* nav = screen ? screen->navigationController() : nullptr) nav->pushViewController(picker, true);
  return true;
}

void MySubscribedOpening::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&, int64_t fid) {
  // The remembered resource is taken out before the move, so one choice files it once. A second
  // answer from the same picker finds a null pointer and changes nothing.
  auto moving = std::move(movingRes_);
  movingRes_.reset();
  if (auto changes = host_.changes.lock(); changes && moving) changes->moveResourceToFolder(moving, fid);
}

bool MySubscribedOpening::didTriggerPublicAreaEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return false;
  const auto& res = *held;
  const auto changes = host_.changes.lock();
  if (res->cateIdStr == QMResInfo::kCateUserFolder && changes) {
    if (const auto folder = QMResParser::realUserFolderInfoWithInfo(*res)) {
      // Each direct member is checked, and the first one that is neither a special topic nor a
      // journal refuses the whole folder. With a journal, a course and a topic inside, the loop
      // passes the journal, shows the alert at the course and stops. An empty folder falls through
      // and is published.
      for (const auto& member : changes->getResInFolderWithFolderID(folder->cfid)) {
        if (member->cateIdStr == QMResInfo::kCateSpecialTopic || member->cateIdStr == QMResInfo::kCateJournal) continue;
        alert_ = UIAlertView::create("", kPublishRefusedText, {}, "确定");
        alert_->show();
        // A refusal also returns true: the event counts as handled, and false is kept for items
        // that hold no resource.
        return true;
      }
    }
  }
  if (host_.closeOpenRows) host_.closeOpenRows();
  // The request gets its own QMResInfo object, so fields the publishing screen sets on it don't
  // show up in the row's record.
  dispatcher_->push(ScreenMakers::make(CreateResAreaRequest{std::make_shared<QMResInfo>(*res), {}}));
  return true;
}

// --- The add button ---

const std::vector<std::string>& MySubscribedOpening::addMenuTitles() {
  static const std::vector<std::string> titles{"新建文件夹", kNewTopicTitle, kNewCourseTitle, "批量编辑"};
  return titles;
}

void MySubscribedOpening::showAddMenu() {
  // The menu is made once and then reused, with the anchor measured on that first call. Without a
  // button nothing is stored, so the next call tries again.
  if (!popMenuView_) {
    UIButton* anchorButton = host_.menuAnchor ? host_.menuAnchor() : nullptr;
    if (!anchorButton) return;
    const CGRect anchor = anchorButton->convertRectToView(anchorButton->bounds(), nullptr);
    // The menu is owned by this object, so its callback holds only a weak pointer. A strong one
    // would make a cycle and neither would be freed.
    popMenuView_ = PopMenuView::create(addMenuTitles(), anchor, [weak = weak_from_this()](int64_t index) {
      if (auto opening = weak.lock()) opening->didChooseAddMenuItem(index);
    });
  }
  popMenuView_->show();
}

void MySubscribedOpening::didChooseAddMenuItem(int64_t index) {
  // The cases follow the order of addMenuTitles(): index 1 is kNewTopicTitle and leads to
  // creatSubjectView(). A title added or moved there needs the same change here. Other indexes do
  // nothing.
  switch (index) {
    case 0: return showCustomCreateFolderController();
    case 1: return creatSubjectView();
    case 2: return creatCourseView();
    case 3: return showResEditViewController();
    default: return;
  }
}

void MySubscribedOpening::showCustomCreateFolderController() {
  // Creating a folder needs an authorized user. Otherwise a login request is posted and no screen
  // is pushed; the two web pages and the batch editor don't ask this.
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) return FunctionAccessGate::postLoginRequest(0);
  CreateFolderRequest create;
  // -1 stands for the root, as it does for the folder picker, so the new folder is made at the top
  // level.
  create.resParentID = -1;
  dispatcher_->push(ScreenMakers::make(create));
}

void MySubscribedOpening::creatSubjectView() {
  WebAppPageRequest page;
  page.title = std::string(kNewTopicTitle);
  // Topics and courses share one page and differ by the query: here the path becomes
  // "/phone/coursecontroller/factors?type=zt", while creatCourseView() passes it bare.
  page.link = ServiceHosts::urlForKey(kCourseApiHostKey, std::string(kCourseFactorsPath) + "?type=zt");
  page.toolbarType = 2;
  dispatcher_->push(ScreenMakers::make(page));
}

void MySubscribedOpening::creatCourseView() {
  WebAppPageRequest page;
  page.title = std::string(kNewCourseTitle);
  page.link = ServiceHosts::urlForKey(kCourseApiHostKey, kCourseFactorsPath);
  page.toolbarType = 2;
  dispatcher_->push(ScreenMakers::make(page));
}

void MySubscribedOpening::showResEditViewController() {
  auto editor = MyResEditViewController::create();
  editor->setTopToolbarTitle(host_.title);
  const auto changes = host_.changes.lock();
  editor->setDelegate(std::static_pointer_cast<MyResEditViewDelegate>(changes));
  editor->setDataSource(std::static_pointer_cast<MyResEditViewDataSource>(changes));
  // Only a weak pointer is kept, so this object doesn't prolong the editor's life and
  // editViewController() gives null once it has been freed.
  editViewController_ = editor;
  dispatcher_->push(editor);
}
