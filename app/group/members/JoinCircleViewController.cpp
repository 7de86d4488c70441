#include "app/group/members/JoinCircleViewController.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/members/MarketScreens.h"
#include "app/group/records/GroupInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"

void JoinCircleViewController::viewDidLoad() {
  MarketListScreen::viewDidLoad();
  joining_ = std::make_unique<MarketJoining>(
      std::static_pointer_cast<MarketJoinHost>(std::static_pointer_cast<JoinCircleViewController>(sharedController())),
      kNoReplyText, false);
  loadFirstPage();
}

std::optional<GroupAPIResult> JoinCircleViewController::fetchPage(int64_t page) const {
  return GroupAPI::getAllGroupListInfo(BaseUserConfigInfo::getUserUID(), categoryId_, false, page, kSortOrder);
}

MarketListScreen::Outcome JoinCircleViewController::takePage(const std::optional<GroupAPIResult>& result, int64_t page,
                                                            std::string&) {
  if (!result) return Outcome::kFailed;
  if (result->joinList.empty()) return Outcome::kEmpty;
  if (page == 1) groups_.clear();
  groups_.insert(groups_.end(), result->joinList.begin(), result->joinList.end());
  setAllLoaded(result->hasAll());
  setTotal(result->number("totalResult"));
  return Outcome::kLoaded;
}

int64_t JoinCircleViewController::numberOfRowsInSection(UITableView&, int64_t) {
  if (groups_.empty()) {
    tableView().cancelPullDownRefresh();
  } else {
    tableView().enablePullDownRefresh();
  }
  return static_cast<int64_t>(groups_.size());
}

std::shared_ptr<UITableViewCell> JoinCircleViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CircleTableCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = std::make_shared<CircleTableCell>(UITableViewCellStyleDefault, kCellIdentifier);
  cell->setBackgroundColor(UIColor::whiteColor());
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= groups_.size()) return cell;
  cell->setDelegate(std::static_pointer_cast<CircleTableCellDelegate>(
      std::static_pointer_cast<JoinCircleViewController>(sharedController())));
  cell->setIndex(indexPath.row);
  cell->setContent(*groups_[row]);
  return cell;
}

void JoinCircleViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= groups_.size()) return;
  const GroupInfo& group = *groups_[row];
  // A group that asks for a message offers the dialog, as the market search does.
  if (!group.hasJoin && group.needCheckJoin) {
    showJoinCheck(group.groupId);
    return;
  }
  MarketScreens::openGroupPage(*this, group);
}

bool JoinCircleViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  if (!scrolledPastAll(table)) return false;
  showHint(kEndText);
  return true;
}

void JoinCircleViewController::setMarketBusy(bool busy) {
  if (busy) {
    spinner().startAnimating();
  } else {
    spinner().stopAnimating();
  }
}

void JoinCircleViewController::showJoinCheck(const std::string& groupId) {
  checkView_ = MarketScreens::showCheckView(
      *view(), checkView_,
      std::static_pointer_cast<JoinGroupCheckViewDelegate>(
          std::static_pointer_cast<JoinCircleViewController>(sharedController())),
      groupId);
  tableView().setUserInteractionEnabled(false);
}

void JoinCircleViewController::closeCheckView() {
  MarketScreens::hideCheckView(checkView_);
  tableView().setUserInteractionEnabled(true);
}

void JoinCircleViewController::cancelJoinGroupCheck(const std::string&, const std::string&) { closeCheckView(); }

void JoinCircleViewController::confirmJoinGroupCheck(const std::string& message, const std::string& groupId) {
  closeCheckView();
  joining_->confirmJoinGroupCheck(message, groupId);
}
