/*
 * Shows one folder of someone else's subscriptions and opens what the viewer taps. The rows are
 * read from a weakly held delegate when the screen appears, and petal counts are fetched
 * afterwards and attached to the same rows. A tapped resource waits for a rights answer, then goes
 * either to openFolder or to the dispatcher. A nested folder gets this screen as its delegate, so
 * its request for rows climbs from screen to screen up to the first source.
 */
#include "app/subscriptions/screens/folders/UserResInFolderViewController.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/petal/data/PetalApi.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/subscriptions/data/SubscribedResRequests.h"
#include "app/subscriptions/screens/folders/FolderLinks.h"
#include "app/subscriptions/screens/folders/FolderRows.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/subscriptions/screens/mine/UserBookShelfViewController.h"
#include "app/subscriptions/screens/mine/UserSubscribedResViewController.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {
constexpr const char* kUserFolderCellIdentifier = "cellIdentifierSubscribe1";
}  // namespace

// Reserves capacity only. The list stays empty, which viewWillAppear reads as not yet filled.
UserResInFolderViewController::UserResInFolderViewController() { rows_.reserve(30); }

// Defaulted here rather than in the header, since destroying dispatcher_ needs the full
// FunctionDispatcher type included above.
UserResInFolderViewController::~UserResInFolderViewController() = default;

std::shared_ptr<UserResInFolderViewController> UserResInFolderViewController::create(
    const UserResInFolderRequest& request) {
  auto screen = std::make_shared<UserResInFolderViewController>();
  screen->folderInfo_ = request.folderInfo;
  screen->showUserName_ = request.showUserName;
  screen->showUserUID_ = request.showUserUID;
  // Stored as a weak pointer: the screen does not keep its row source alive and has to lock it for
  // each use.
  screen->delegate_ = request.delegate;
  return screen;
}

void UserResInFolderViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  auto me = self();
  std::weak_ptr<UserResInFolderViewController> weak = me;
  // A missing folder gives an empty title instead of a null access.
  layOutFolder(*this, UIColor::colorWithRed(0.9333, 0.9333, 0.9569), folderInfo_ ? folderInfo_->cfName : std::string(),
               guarded([](UserResInFolderViewController& screen) { screen.triggerGoBack(); }), me, me);

  // Only redraws the rows already held; no new petal counts are requested.
  NSNotificationCenter::defaultCenter().addObserver(
      me, FlowerConfigInfo::kLocalFlowerConfigInfoChanged, nullptr,
      [](UserResInFolderViewController& screen, const NSNotification&) { screen.table_->reloadData(); });

  // The host has to be built first, because the dispatcher is constructed on it.
  dispatchHost_ = std::make_shared<ScreenDispatchHost>(me, messageView_);
  // The bookshelf app shows the person's shelf, at any depth.
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FolderLinks::othersTable([weak](FunctionDispatcher& d) {
    auto screen = weak.lock();
    if (!screen) return;
    d.push(ScreenMakers::make(UserBookShelfRequest{screen->showUserName_, screen->showUserUID_}), false);
  }));
}

void UserResInFolderViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Rows are read once. Coming back from a pushed screen keeps them together with their attached
  // counts, while a list that is still empty is asked for again.
  if (rows_.empty() && folderInfo_) {
    if (auto source = delegate_.lock()) {
      // The order of the flags is the order on screen: with one row for flag 2, two for 1 and
      // three for 0, they land at indexes 0, 1 to 2 and 3 to 5.
      for (int64_t flag : {2, 1, 0}) {
        for (const auto& res : source->arrListDataWithTopSignFlag(flag, folderInfo_->cfid)) rows_.push_back(res);
      }
    }
    // Drawn before the counts are requested, so the rows do not wait for that answer.
    table_->reloadData();
    if (!rows_.empty()) asyncGetPetalInfo();
  }
  // Worked out on each appearance, so the tip also shows when the folder or its source is missing.
  tipLabel_->setHidden(!rows_.empty());
}

// For folder C inside B inside A, C asks B, B asks A, and A asks its own source. The links are
// weak, so one that has gone yields an empty list.
FolderResList UserResInFolderViewController::arrListDataWithTopSignFlag(int64_t topSign, int64_t folder) const {
  auto source = delegate_.lock();
  return source ? source->arrListDataWithTopSignFlag(topSign, folder) : FolderResList();
}

void UserResInFolderViewController::triggerGoBack() {
  SubscribedRows::leave(*this);
}

void UserResInFolderViewController::asyncGetPetalInfo() {
  loadingPetals_ = true;
  SubscribedRows::askPetalCounts(
      rows_, guarded([](UserResInFolderViewController& screen, const SubscribedRows::PetalCounts* counts) {
        // Cleared before counts is tested, so a failed request, which arrives as null, ends the
        // loading state too. The table is redrawn only if attachPetalCounts reports a change.
        screen.loadingPetals_ = false;
        if (counts && SubscribedRows::attachPetalCounts(screen.rows_, *counts)) screen.table_->reloadData();
      }));
}

// --- opening ---

void UserResInFolderViewController::didSelectedResInfo(const std::shared_ptr<QMResInfo>& res) {
  // One check at a time: taps made while an answer is pending are dropped, otherwise two quick
  // taps could open two screens.
  if (!res || !dispatcher_ || checkingRights_) return;
  checkingRights_ = true;
  dispatchHost_->showMessage(FolderRows::kLoadingText);
  std::weak_ptr<UserResInFolderViewController> weak = self();
  // The record is captured strongly so it outlives the request, and the screen weakly so a late
  // answer does not keep a closed screen alive.
  SubscribedResRequests::askRights(
      res->cateIdStr, res->resUID, [weak, res](SubscribedResRequests::Rights rights) {
        auto screen = weak.lock();
        if (!screen) return;
        // Reset ahead of the branches, so refusal, folder and ordinary opening alike allow the
        // next tap.
        screen->checkingRights_ = false;
        // The service's own text wins; the fixed text is used only when that is empty.
        if (!rights.allowed) {
          screen->dispatchHost_->displayMessageAtBottom(rights.errorMsg.empty() ? FolderRows::kRefusedText
                                                                                : rights.errorMsg);
          return;
        }
        screen->dispatchHost_->dismissMessageWithNoAnimate();
        // A user folder is a list of further rows, so it is converted to a folder record and shown
        // by another screen of this class instead of going through the function table.
        if (res->cateIdStr == QMResInfo::kCateUserFolder) {
          screen->openFolder(QMResParser::realUserFolderInfoWithInfo(*res));
          return;
        }
        screen->dispatcher_->triggerFunctionWithDataInfor(res, "");
      });
}

void UserResInFolderViewController::openFolder(const std::shared_ptr<FolderInfor>& folder) {
  if (!folder || !dispatcher_) return;
  UserResInFolderRequest request;
  request.folderInfo = folder;
  request.showUserName = showUserName_;
  request.showUserUID = showUserUID_;
  // The nested screen holds this one weakly, so it can read its rows only while this screen is
  // still alive beneath it.
  request.delegate = std::static_pointer_cast<UserResInFolderViewDelegate>(self());
  dispatcher_->push(ScreenMakers::make(request));
}

// --- the table ---

int64_t UserResInFolderViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(rows_.size());
}

std::shared_ptr<UITableViewCell> UserResInFolderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& path) {
  return SubscribedRows::rowAt(table, rows_, path, {SubscribedRowKind::OtherUser, kUserFolderCellIdentifier, true},
                               std::static_pointer_cast<SubscribedResViewCellDelegate>(self()));
}

void UserResInFolderViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  tapRow(table, path, rows_);
}

bool UserResInFolderViewController::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  if (canShowEditStatus() != std::optional<bool>(true)) return true;
  // A resource goes through the rights check first, while a folder record opens at once. An item
  // of another kind is left alone, and the result is true in each case.
  if (const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&item)) {
    didSelectedResInfo(*res);
  } else if (const auto* folder = std::get_if<std::shared_ptr<FolderInfor>>(&item)) {
    openFolder(*folder);
  }
  return true;
}
