/*
 * Shows a table of groups fetched in the background, with a search overlay laid over it on demand.
 * viewDidLoad builds the bar and the table and then starts the request, whose answer fills
 * groupArray_ on the main queue. The table rows and the overlay both take their groups from that
 * array, and a tap in either one ends in goGMemberList. The table ignores touches while the
 * overlay is up and takes them again once it has faded out.
 */
#include "app/friends/screens/groups/GroupListViewController.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/screens/groups/GroupListCell.h"
#include "app/friends/data/records/GMemberListRequest.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

// Ties the request type to this screen, so that other code can open it through ScreenMakers
// without naming the class; the fields of the request are not read.
void GroupListViewController::install() {
  ScreenMakers::registerRequest<FriendsGroupListRequest>([](const FriendsGroupListRequest&) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<GroupListViewController>();
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
}

GroupListViewController::GroupListViewController() = default;
GroupListViewController::~GroupListViewController() = default;

std::shared_ptr<GroupListViewController> GroupListViewController::self() {
  return std::static_pointer_cast<GroupListViewController>(sharedController());
}

void GroupListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.922, 0.925, 0.929));
  const double W = root.bounds().size.width, H = root.bounds().size.height;
  const double B = ScreenParts::barHeight();
  // The bar and the search band live inside this screen's view, so their handlers hold it weakly
  // to avoid a reference cycle.
  std::weak_ptr<GroupListViewController> weak = self();
  titleBar_ = ScreenParts::addTitleBar(root, kTitle, WebAppPageRequest::kBackImageName, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  titleBar_->setBackgroundColor(UIColor::colorWithRed(0.969, 0.969, 0.969));
  // The table fills what the bar leaves: with a height of 568 and a bar of 64 it starts at 64 and
  // is 504 high.
  tableView_ = UIMyTableView::create(CGRectMake(0, B, W, H - B));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(UIColor::whiteColor());
  tableView_->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = tableView_->tableView();
  table.setSeparatorColor(UIColor::colorWithRed(0.85, 0.85, 0.85));
  table.setSeparatorInset(UIEdgeInsetsZero);
  // An empty footer keeps a plain table from drawing separators for the blank rows below the last
  // group.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table.setTableHeaderView(FriendListParts::searchBand(W, "搜索", root.backgroundColor(), [weak] {
    if (auto screen = weak.lock()) screen->showSectionSearchView();
  }));
  auto me = self();
  tableView_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
  root.addSubview(tableView_);
  // Comes last because the answer writes to tableView_, which has to exist by then.
  getGroupInfoFromServer();
}

void GroupListViewController::getGroupInfoFromServer(const void*) {
  std::weak_ptr<GroupListViewController> weak = self();
  // Both ids are read before the hand-over, so the worker uses the values that were current when
  // loading began.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string fid = BaseUserConfigInfo::getppFidString();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, fid] {
        auto answer = GroupAPI::getGroupListInfo(uid, fid);
        std::vector<std::shared_ptr<GroupInfo>> groups;
        // A missing answer and an answer without groups both leave the vector empty, and the reply
        // treats them alike.
        if (answer) groups = answer->groupList;
        return groups;
      },
      [weak](std::vector<std::shared_ptr<GroupInfo>> groups) {
        auto screen = weak.lock();
        if (!screen) return;
        // Set before the empty check, so it tells that an answer came, not that groups were found.
        screen->loaded_ = true;
        if (groups.empty()) {
          // An empty result returns before groupArray_ is touched, so groups shown earlier stay.
          screen->tableView_->loadDataFaild();
          return;
        }
        // The array is replaced before reloadData, because the row count and the cells are read
        // from it during the reload.
        screen->groupArray_ = std::move(groups);
        screen->tableView_->loadDataSucceed();
        screen->tableView_->reloadData();
      });
}

CGFloat GroupListViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return GroupListCell::rowHeight();
}

std::shared_ptr<UITableViewCell> GroupListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& path) {
  // Each call makes a new cell, so no state of an earlier row has to be reset.
  auto cell = std::make_shared<GroupListCell>();
  cell->setFrame(CGRectMake(0, 0, table.bounds().size.width, GroupListCell::rowHeight()));
  const auto row = static_cast<size_t>(path.row);
  if (row < groupArray_.size()) cell->setGroupInfo(groupArray_[row]);
  // The 14-point picture ends 12 points from the right edge and is centred: its top is (80 - 14) /
  // 2 = 33 in the tall row and 26 in the 66-point one.
  auto accessory = std::make_shared<UIImageView>(
      CGRectMake(table.bounds().size.width - 12 - 14, (GroupListCell::rowHeight() - 14) / 2, 14, 14));
  accessory->setImage(UIImage::imageNamed(GroupListCell::kAccessoryImage));
  accessory->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  cell->contentView().addSubview(accessory);
  return cell;
}

void GroupListViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (row < groupArray_.size()) goGMemberList(groupArray_[row]);
}

// Shared by table taps and search picks; a null group opens nothing.
void GroupListViewController::goGMemberList(const std::shared_ptr<GroupInfo>& group) {
  if (!group) return;
  GMemberListRequest request;
  request.actionType = 0;
  request.isSelectMode = false;
  request.groupInfo = group;
  auto next = ScreenMakers::make(request);
  next->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(next, true);
}

// The overlay is built on the first opening and kept for later ones. Groups, channel and frame are
// set on each opening, because the list may have loaded and the view may have changed size since
// the last one.
void GroupListViewController::showSectionSearchView() {
  if (!sectionSearchView_) {
    sectionSearchView_ = GroupListSearchView::create(view()->bounds(), false);
    sectionSearchView_->delegate = std::static_pointer_cast<GroupListSearchViewDelegate>(self());
    // Starts transparent so that the animation below has something to fade in from.
    sectionSearchView_->setAlpha(0);
  }
  sectionSearchView_->setGroupArray(groupArray_);
  sectionSearchView_->searchType = kSearchHistoryChannel;
  sectionSearchView_->setFrame(view()->bounds());
  sectionSearchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(sectionSearchView_);
  // Keeps touches from the table beneath the overlay until the dismissal has finished.
  tableView_->setUserInteractionEnabled(false);
  sectionSearchView_->showSearchBar();
  UIView::animateWithDuration(0.25, [view = sectionSearchView_] { view->setAlpha(1); });
}

void GroupListViewController::dismissSectionSearchWithSearchWords(const std::optional<std::string>&) {
  if (!sectionSearchView_) return;
  sectionSearchView_->dismissSearchBar();
  std::weak_ptr<GroupListViewController> weak = self();
  // The overlay is taken off only after the fade, as removing it at once would cut the animation
  // short. The member keeps the object for the next opening.
  UIView::animateWithDuration(0.25, [view = sectionSearchView_] { view->setAlpha(0); }, [weak](bool) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->sectionSearchView_->removeFromSuperview();
    screen->tableView_->setUserInteractionEnabled(true);
  });
}

// The overlay is not dismissed here, so coming back from the member list shows the search again.
void GroupListViewController::didSelectItem(const std::shared_ptr<GroupInfo>& group, bool) { goGMemberList(group); }

void GroupListViewController::goBack() {
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}
