/*
 * Shows the groups of one category page by page and lets the user join from a row. The category id
 * must be set before the view loads, as viewDidLoad starts the first fetch. Joining is left to
 * joining_, which reports back through the MarketJoinHost methods. When a message is needed, the
 * check dialog covers the list, and its answer returns through confirmJoinGroupCheck or
 * cancelJoinGroupCheck.
 */
#include "app/group/screens/members/JoinCircleViewController.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/members/MarketScreens.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"

void JoinCircleViewController::viewDidLoad() {
  MarketListScreen::viewDidLoad();
  // Created before the first page is requested, because didJoinCircleSelected and
  // confirmJoinGroupCheck use joining_ without a null check.
  joining_ = std::make_unique<MarketJoining>(
      std::static_pointer_cast<MarketJoinHost>(std::static_pointer_cast<JoinCircleViewController>(sharedController())),
      kNoReplyText, false);
  loadFirstPage();
}

std::optional<GroupAPIResult> JoinCircleViewController::fetchPage(int64_t page) const {
  return GroupAPI::getAllGroupListInfo(BaseUserConfigInfo::getUserUID(), categoryId_, false, page, kSortOrder);
}

JoinCircleViewController::Reply JoinCircleViewController::readPage(const std::optional<GroupAPIResult>& result,
                                                                    int64_t page) const {
  Reply reply;
  // No result gives an empty reply, without a page.
  if (!result) return reply;
  // The next page number stays the same when everything has been delivered: page 3 gives 3 with
  // hasAll() and 4 without it.
  reply.page = Page{result->joinList, result->hasAll() ? page : page + 1};
  reply.total = result->number("totalResult");
  return reply;
}

// Pull-down is switched each time the table asks for its row count, so it follows the list: off
// while there are no groups, on once there are some.
int64_t JoinCircleViewController::numberOfRowsInSection(UITableView&, int64_t) {
  if (groups().empty()) {
    tableView().cancelPullDownRefresh();
  } else {
    tableView().enablePullDownRefresh();
  }
  return static_cast<int64_t>(groups().size());
}

std::shared_ptr<UITableViewCell> JoinCircleViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CircleTableCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = std::make_shared<CircleTableCell>(UITableViewCellStyleDefault, kCellIdentifier);
  cell->setBackgroundColor(UIColor::whiteColor());
  // A negative row becomes a huge unsigned number and fails the same bounds check.
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= groups().size()) return cell;
  cell->setDelegate(std::static_pointer_cast<CircleTableCellDelegate>(
      std::static_pointer_cast<JoinCircleViewController>(sharedController())));
  // A reused cell may have served another row, so the index and content are set again each time.
  cell->setIndex(indexPath.row);
  cell->setContent(*groups()[row]);
  return cell;
}

void JoinCircleViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= groups().size()) return;
  const GroupInfo& group = *groups()[row];
  // A group that asks for a message offers the dialog, as the market search does.
  if (!group.hasJoin && group.needCheckJoin) {
    // The dialog is opened directly here, without joining_; only a confirmed message reaches it
    // later.
    showJoinCheck(group.groupId);
    return;
  }
  // Reached by groups already joined and by those that need no check message.
  MarketScreens::openGroupPage(*this, group);
}

// The end hint is shown only when scrolledPastAll agrees; otherwise false is returned and nothing
// is shown.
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
  // The current view is passed in and the returned one is stored, so checkView_ refers to the
  // dialog on screen.
  checkView_ = MarketScreens::showCheckView(
      *view(), checkView_,
      std::static_pointer_cast<JoinGroupCheckViewDelegate>(
          std::static_pointer_cast<JoinCircleViewController>(sharedController())),
      groupId);
  // The list ignores touches while the dialog is open; closeCheckView must follow, or the rows
  // stay unresponsive.
  tableView().setUserInteractionEnabled(false);
}

// Undoes both halves of showJoinCheck. Cancel and confirm each pass through here.
void JoinCircleViewController::closeCheckView() {
  MarketScreens::hideCheckView(checkView_);
  tableView().setUserInteractionEnabled(true);
}

void JoinCircleViewController::cancelJoinGroupCheck(const std::string&, const std::string&) { closeCheckView(); }

// The dialog is closed and the list enabled first, so the list already takes touches when joining_
// gets the message.
void JoinCircleViewController::confirmJoinGroupCheck(const std::string& message, const std::string& groupId) {
  closeCheckView();
  joining_->confirmJoinGroupCheck(message, groupId);
}
