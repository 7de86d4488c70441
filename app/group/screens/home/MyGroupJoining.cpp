/*
 * Joins recommended groups in one of two ways. An open group enters the lists at once, the request
 * follows, and a refusal takes the group out again. A group that wants a check first shows a
 * dialog, and confirming sends the message and touches only the group's checkState. Both requests
 * run through host_.queue, and their replies are dropped if this object is gone by then.
 */
#include "app/group/screens/home/MyGroupJoining.h"

#include <algorithm>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/data/GroupUnreadMarks.h"
#include "app/group/data/MyGroupLists.h"
#include "app/group/data/MarketJoining.h"
#include "app/group/screens/members/MarketScreens.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIViewController.h"

// Shared by a join made here and one reported from another screen; changes the lists first, then
// lets the home redraw them.
void MyGroupJoining::addJoinedGroup(const std::shared_ptr<GroupInfo>& group) {
  host_.lists->joined(group, BaseUserConfigInfo::getUserUID(), GroupUnreadMarks::openStamp());
  if (host_.listsChanged) host_.listsChanged();
}

// Takes touches away from the table while the dialog is up; closeCheckView() must follow to give
// them back. Does nothing once the screen is gone.
void MyGroupJoining::askToJoin(const GroupInfo& group) {
  auto home = host_.screen.lock();
  if (!home) return;
  checkView_ = MarketScreens::showCheckView(
      *home->view(), checkView_, std::static_pointer_cast<JoinGroupCheckViewDelegate>(shared_from_this()), group.groupId);
  if (auto table = host_.table.lock()) table->setUserInteractionEnabled(false);
}

void MyGroupJoining::closeCheckView() {
  MarketScreens::hideCheckView(checkView_);
  if (auto table = host_.table.lock()) table->setUserInteractionEnabled(true);
}

void MyGroupJoining::didJoinCircleSelected(int64_t index) {
  const auto& recommended = host_.lists->recommendGroupArray();
  if (index < 0 || static_cast<size_t>(index) >= recommended.size()) return;
  // Copies the pointer because joining may change the list that `recommended` refers to.
  const auto group = recommended[static_cast<size_t>(index)];
  group->groupFolderID = "0";
  group->hasJoin = true;
  // The group's place among the recommended ones, noted before the lists change.
  group->index = index;
  if (group->needCheckJoin) {
    // Still only a request, so the joined mark set above is taken back before the dialog opens.
    group->hasJoin = false;
    askToJoin(*group);
    return;
  }
  // The group shows as joined before the server has answered; sendJoin() undoes this if the join
  // fails.
  addJoinedGroup(group);
  sendJoin(group);
}

void MyGroupJoining::sendJoin(const std::shared_ptr<GroupInfo>& group) {
  // Plain copies for the queued work, which then does not touch the shared group record.
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = group->groupId;
  MainQueueReply::run(
      *host_.queue, weak_from_this(), [uid, groupId] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [weak = weak_from_this(), group](GroupAPI::Reply reply) {
        auto joining = weak.lock();
        if (!joining) return;
        if (GroupLeaving::succeeded(reply)) {
          joining->host_.hint(GroupLeaving::replyText(reply, "msg"));
          // Saved only after the server agreed, so a refused join leaves nothing to undo in the
          // database.
          GroupSqlite().updateGroupInfo(*group);
          return;
        }
        // No reply at all gets a fixed text; a reply that refuses gets its own "errorMsg".
        joining->host_.hint(reply ? GroupLeaving::replyText(reply, "errorMsg") : GroupLeaving::kNoReplyText);
        joining->host_.lists->joinRefused(group);
        if (joining->host_.listsChanged) joining->host_.listsChanged();
      });
}

void MyGroupJoining::cancelJoinGroupCheck(const std::string&, const std::string&) { closeCheckView(); }

void MyGroupJoining::confirmJoinGroupCheck(const std::string& message, const std::string& groupId) {
  // Closed before the lookup, so the table takes touches again even if the group has left the
  // recommended list.
  closeCheckView();
  const auto group = host_.lists->recommendedWithId(groupId);
  if (!group) return;
  // Clears the mark of an earlier failed request while the new one is under way.
  group->checkState = 0;
  if (auto table = host_.table.lock()) table->reloadData();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      *host_.queue, weak_from_this(),
      [uid, groupId, message] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, message); },
      [weak = weak_from_this(), group](GroupAPI::Reply reply) {
        auto joining = weak.lock();
        if (!joining) return;
        // Any reply is shown, accepted or not; a missing one gives no hint but still marks the
        // request as failed below.
        if (reply) joining->host_.hint(GroupLeaving::replyText(reply, "msg"));
        if (GroupLeaving::succeeded(reply)) return;
        group->checkState = MarketJoining::kRequestFailed;
        if (auto table = joining->host_.table.lock()) table->reloadData();
      });
}

// Takes over a join made on another screen, so no request is sent. The group is matched by id and
// the list's own record is used, not the one in the notification. An id that is not among the
// recommended groups changes nothing.
void MyGroupJoining::joinedElsewhere(const NSNotification& notification) {
  const auto* joined = static_cast<const GroupInfo*>(notification.object);
  if (!joined) return;
  const auto& recommended = host_.lists->recommendGroupArray();
  const auto found = std::find_if(recommended.begin(), recommended.end(),
                                  [&](const auto& group) { return group->groupId == joined->groupId; });
  if (found == recommended.end()) return;
  const auto group = *found;
  group->hasJoin = true;
  // Distance from the start of the list, so the third recommended group gets 2.
  group->index = found - recommended.begin();
  addJoinedGroup(group);
}
