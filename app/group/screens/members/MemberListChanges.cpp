/*
 * Carries out changes to a member of the group and brings the list in line with the service's
 * answer. Questions go out through GroupMemberQuestions, and their answers return through
 * clickedButtonAtIndex to the submit methods. Each submit sets a busy flag, sends its request, and
 * in the reply clears the flag before it looks at the result. The roster is altered only after a
 * success, and the host is then told to redraw.
 */
#include "app/group/screens/members/MemberListChanges.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupMemberQuestions.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/GroupMemberRoster.h"
#include "app/group/data/MemberActs.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/widgets/QMEventAlertView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIViewController.h"

// This object is handed over weakly as the one to be answered; nothing is sent until
// clickedButtonAtIndex gets the reply.
void MemberListChanges::askRemoval(const std::shared_ptr<MemberInfo>& member) {
  GroupMemberQuestions::askRemoval(weak_from_this(), member);
}

void MemberListChanges::askManagerChange(const std::shared_ptr<MemberInfo>& member) {
  GroupMemberQuestions::askManagerChange(weak_from_this(), member);
}

void MemberListChanges::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Only a QMEventAlertView carries the event info that tells which question was asked and about
  // whom; other alerts are ignored.
  auto* event = dynamic_cast<QMEventAlertView*>(&alert);
  if (!event) return;
  GroupMemberQuestions::Answers answers;
  answers.declined = [this] { host_.declined(); };
  answers.remove = [this](const std::shared_ptr<MemberInfo>& member) { submitDeleteMember(member); };
  answers.changeManager = [this](const std::shared_ptr<MemberInfo>& member) { submitSetAdminMember(member); };
  answers.cancelFriend = [this](const std::shared_ptr<MemberInfo>& member) { sendFriendChange(false, member); };
  GroupMemberQuestions::answered(event->eventInfo(), buttonIndex, answers);
}

// A null member or a running removal or role change drops the call silently: no hint, and nothing
// is queued.
void MemberListChanges::submitDeleteMember(const std::shared_ptr<MemberInfo>& member) {
  // One group action at a time.
  if (!member || removeBusy_ || managerBusy_) return;
  removeBusy_ = true;
  host_.working(true);
  host_.showSubmitting();
  MemberActs::removeMember(
      weak_from_this(), host_.groupId, member->createrId,
      [weak = weak_from_this(), member](const MemberActs::Outcome& outcome) {
        auto changes = weak.lock();
        changes->removeBusy_ = false;
        changes->host_.working(false);
        // On failure the roster and the member count stay as they were, and only the hint changes.
        if (!outcome.done) {
          changes->host_.hint(outcome.text);
          return;
        }
        // The count is optional in the outcome; without one the host's last count stands.
        if (outcome.memberCount) changes->host_.memberCount(*outcome.memberCount);
        // By uid: a member from the search is another object for the same person.
        changes->host_.roster().removeMember(*member);
        changes->host_.changed();
        // Posted after the roster has dropped the member, so observers that read the list no
        // longer find him there.
        NSNotificationCenter::defaultCenter().postNotificationName(kMemberRemovedNotice, member.get());
        changes->host_.hint(outcome.text);
      });
}

void MemberListChanges::submitSetAdminMember(const std::shared_ptr<MemberInfo>& member) {
  if (!member || removeBusy_ || managerBusy_) return;
  managerBusy_ = true;
  host_.working(true);
  // The wanted role is read from the member's `newManageType`, so it must be set before this call.
  MemberActs::changeRole(
      weak_from_this(), host_.groupId, member->createrId, member->newManageType,
      [weak = weak_from_this(), member](const MemberActs::Outcome& outcome) {
        auto changes = weak.lock();
        changes->managerBusy_ = false;
        changes->host_.working(false);
        if (!outcome.done) {
          changes->host_.hint(outcome.text);
          return;
        }
        // The list's own row for the person moves (the search holds other objects).
        changes->host_.roster().changeRole(member);
        NSNotificationCenter::defaultCenter().postNotificationName(kManagerChangedNotice, member.get());
        changes->host_.changed();
        changes->host_.hint(outcome.text);
      });
}

// Dropping a friend is asked first, while adding one is sent at once. The friend flag is separate
// from the other two, so a friend change may run beside a removal or a role change.
void MemberListChanges::toggleAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  if (!member || isAddorCancelFriend_) return;
  if (member->attentioned) {
    GroupMemberQuestions::askFriendRemoval(weak_from_this(), member);
    return;
  }
  sendFriendChange(true, member);
}

void MemberListChanges::sendFriendChange(bool add, const std::shared_ptr<MemberInfo>& member) {
  // Checked again because the question may have stood open for a while, and another friend change
  // may have started meanwhile.
  if (!member || isAddorCancelFriend_) return;
  isAddorCancelFriend_ = true;
  // The ids are copied here so that the background block needs neither the member nor this object.
  const std::string uid = BaseUserConfigInfo::getUserUID(), friendUid = member->createrId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, friendUid, add] {
        return add ? ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", "")
                   : ContactsAPI::cancelUserFriend(uid, friendUid);
      },
      [weak = weak_from_this(), member, add](std::optional<Json> reply) {
        auto changes = weak.lock();
        if (!changes) return;
        // Cleared ahead of the early return below; otherwise one unreadable reply would block
        // every later friend change.
        changes->isAddorCancelFriend_ = false;
        if (!reply || !reply->is_object()) return;  // nothing to say
        const int64_t result = DictionaryValues::integer(*reply, "result");
        if (!add) {
          // For a drop, 1 is success and any other result counts as a failure, so a 2 here shows
          // `errorMsg`.
          if (result == 1) {
            changes->host_.roster().setFriend(*member, false);
            changes->host_.changed();
            changes->host_.hint(GroupLeaving::replyText(reply, "msg"));
          } else {
            changes->host_.hint(GroupLeaving::replyText(reply, "errorMsg"));
          }
          return;
        }
        // An add knows three results: 0 is refused, 1 is done, and 2 opens the confirmation screen
        // with the roster left unchanged. Any other value, such as 3, passes without a hint.
        if (result == 0) {
          changes->host_.hint(GroupLeaving::replyText(reply, "errorMsg"));
        } else if (result == 2) {
          if (auto screen = changes->host_.screen.lock()) GroupScreenChrome::openFriendCheck(*screen, *reply);
        } else if (result == 1) {
          changes->host_.roster().setFriend(*member, true);
          changes->host_.changed();
          changes->host_.hint(GroupLeaving::replyText(reply, "msg"));
        }
      });
}
