/*
 * Feeds the notice page's table from callbacks, keeping no copy of the data. Table row 0 is the
 * notice and table row n is reply n - 1, a shift that the row count, the cells and the heights
 * must all apply alike. Cells are reused, so wiring that is the same for every row is done once at
 * creation and the values are set again each time. `notice`, `rows` and `look` are called untested
 * and must be set; `loadMore` may be empty.
 */
#include "app/notices/screens/page/NoticePageRows.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notices/screens/page/NoticeDetailTableViewCellNew.h"
#include "app/notices/screens/page/NoticePageOpenings.h"
#include "app/notices/screens/page/NoticeReplyTableViewCell.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

// A notice with three replies gives 4 rows. Without a notice the table is empty even if replies
// are there, so row 0 is not asked for before there is a notice to show.
int64_t NoticePageRows::numberOfRowsInSection(UITableView&, int64_t) {
  return host_.notice() ? static_cast<int64_t>(host_.rows().size()) + 1 : 0;
}

std::shared_ptr<UITableViewCell> NoticePageRows::cellForRowAtIndexPath(UITableView& table,
                                                                       const NSIndexPath& indexPath) {
  const double width = table.frame().size.width;
  const std::shared_ptr<NoticeInfo> notice = host_.notice();
  const Look look = host_.look();
  if (indexPath.row == 0) {
    auto cell = std::dynamic_pointer_cast<NoticeDetailTableViewCellNew>(
        table.dequeueReusableCellWithIdentifier(NoticeDetailTableViewCellNew::kReuseIdentifier));
    // Created when the table has no cell to reuse or the cast fails. isHomeWorkNotice is set at
    // creation alone, so a later change in the look does not reach a reused cell.
    if (!cell) {
      cell = NoticeDetailTableViewCellNew::create(width);
      cell->setDelegate(host_.openings);
      cell->isHomeWorkNotice = look.isHomeWorkNotice;
    }
    // A reused cell still holds its earlier values, so each of these is written every time.
    cell->topicIndex = 0;
    cell->userAuth = look.userAuth;
    cell->isTopTopic = look.isTopTopic;
    cell->canOperateTopicTopState = look.canOperateTopicTopState;
    cell->orderbyEnabled = look.orderbyEnabled;
    cell->sortOrderType = look.sortOrderType;
    cell->setNoticeInfo(notice, width);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<NoticeReplyTableViewCell>(
      table.dequeueReusableCellWithIdentifier(NoticeReplyTableViewCell::kReuseIdentifier));
  if (!cell) {
    cell = NoticeReplyTableViewCell::create(width);
    cell->setDelegate(host_.replyDelegate);
    // The callbacks hold the openings weakly: a cell neither keeps them alive nor calls into them
    // once they are gone.
    const std::weak_ptr<NoticePageOpenings> openings = host_.openings;
    cell->petalViewCallBack = [openings](const std::shared_ptr<ReplyInfo>& reply) {
      if (auto opening = openings.lock()) opening->showPetalOfReply(reply);
    };
    cell->addFriendCallBack = [openings](const std::shared_ptr<ReplyInfo>& reply) {
      // The reply is tested here because its createrID is read at once; showPetalOfReply tests its
      // own argument.
      if (auto opening = openings.lock(); opening && reply) opening->addUserFriend(reply->createrID);
    };
  }
  cell->userAuth = look.userAuth;
  cell->sendSign = notice ? notice->sendSign : 0;
  const auto& rows = host_.rows();
  const int64_t index = indexPath.row - 1;
  // If the rows have shrunk since the table counted them, the cell goes back without new reply
  // data instead of reading past the end; the height for such a row is 0.
  if (index < static_cast<int64_t>(rows.size())) {
    cell->replyIndex = index;
    cell->setReplyInfo(rows[static_cast<size_t>(index)], BaseUserConfigInfo::getUserUID());
  }
  return cell;
}

CGFloat NoticePageRows::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  if (indexPath.row == 0) return host_.look().noticeHeight;
  const auto& rows = host_.rows();
  const int64_t index = indexPath.row - 1;
  if (index >= static_cast<int64_t>(rows.size())) return 0;
  // Uses the same reply, width and viewer as the cell. Change them together, or rows will be cut
  // off or leave gaps. The rows must hold no null pointers, as the reply is dereferenced here.
  return NoticeReplyTableViewCell::getTopicReplyCellHeight(*rows[static_cast<size_t>(index)], table.frame().size.width,
                                                           BaseUserConfigInfo::getUserUID());
}

void NoticePageRows::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (host_.loadMore) host_.loadMore();
}

void NoticePageRows::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName("popMenuHiddenNotification", nullptr);
}
