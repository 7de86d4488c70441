/*
 * Sends a praise or a pin on a background queue and changes the page's records only after the
 * service answers with a true `result`. The pin, the notice's praise and a reply's praise each
 * have their own flag, raised before the request and tested on entry, so one kind does not block
 * another. The answers come back through a weak pointer, which needs the object to be owned by a
 * shared_ptr. Results reach the page through the host's callbacks, and some also go out as
 * broadcasts for other screens.
 */
#include "app/notices/data/NoticePageReactions.h"

#include <algorithm>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"

namespace {

// The answer's message: `msg`, or `errorMsg` when `result` is not true.
std::string noticeReactionMessage(const std::optional<Json>& answer) {
  // An absent answer, or one that is not an object, gives an empty text.
  if (!answer || !answer->is_object()) return "";
  return DictionaryValues::flag(*answer, "result") ? DictionaryValues::text(*answer, "msg")
                                                   : DictionaryValues::text(*answer, "errorMsg");
}

}  // namespace

void NoticePageReactions::removePraiserWithUid(std::vector<std::shared_ptr<User_Infor>>& praisers,
                                               const std::string& uid) {
  // The stored uid may differ from the current one in letter case only.
  const std::string wanted = Strings::lowercase(uid);
  // Null entries are passed over, and a uid that is not found leaves the list as it was.
  const auto found = std::find_if(praisers.begin(), praisers.end(),
                                  [&](const auto& user) { return user && Strings::lowercase(user->uuid) == wanted; });
  if (found != praisers.end()) praisers.erase(found);
}

void NoticePageReactions::changeTopState(const std::shared_ptr<ReplyInfo>& reply, bool pin) {
  if (!reply || isChangingTopicTopState_) return;
  // One flag serves pinning and unpinning of all replies, so a second request is ignored, not
  // queued, until the first is answered.
  isChangingTopicTopState_ = true;
  const std::weak_ptr<NoticePageReactions> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = reply->replyID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id, pin] {
        return pin ? NotificationAPI::setReplyTop(viewer, id) : NotificationAPI::cancelReplyTop(viewer, id);
      },
      [weak, pin](auto answer) {
        auto reactions = weak.lock();
        if (!reactions) return;
        // Lowered before any callback and on refusal too, so the host can start another change
        // from inside `hint` or `pinChanged`.
        reactions->isChangingTopicTopState_ = false;
        const bool done = answer && answer->is_object() && DictionaryValues::flag(*answer, "result");
        // The service's text wins; the fixed texts are used below when it is empty or the answer
        // is unusable.
        const std::string message =
            answer && answer->is_object() ? DictionaryValues::text(*answer, done ? "msg" : "errorMsg") : std::string();
        if (!done) {
          reactions->host_.hint(message.empty() ? (pin ? kPinFailedText : kUnpinFailedText) : message);
          return;
        }
        // Only a removed pin is broadcast; a new pin is told to the host alone.
        if (!pin) NSNotificationCenter::defaultCenter().postNotificationName("CancelTopicTopStateFinished", nullptr);
        reactions->host_.hint(message.empty() ? (pin ? kPinnedText : kUnpinnedText) : message);
        reactions->host_.pinChanged(pin);
      });
}

void NoticePageReactions::triggerPariseEvent() {
  // The direction comes from the notice's present state: one already praised gives action 0, which
  // withdraws.
  if (const std::shared_ptr<NoticeInfo> notice = host_.notice()) praiseTopic(notice->isPraise ? 0 : 1);
}

// Action 1 praises and any other value withdraws. The service gets these as 1 and -1, after a 0
// that marks the target as a notice; a reply is sent with 1 in that place.
void NoticePageReactions::praiseTopic(int action) {
  const std::shared_ptr<NoticeInfo> noticeInfo = host_.notice();
  if (!noticeInfo || isPraising_) return;
  isPraising_ = true;
  const std::weak_ptr<NoticePageReactions> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = noticeInfo->noticeId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id, action] { return NotificationAPI::praiseNotice(viewer, id, 0, action == 1 ? 1 : -1); },
      [weak, action, viewer](auto answer) {
        auto reactions = weak.lock();
        // The host is asked again so that the new count lands on the object the page holds now,
        // which may have been replaced while the request ran.
        const std::shared_ptr<NoticeInfo> noticeInfo = reactions ? reactions->host_.notice() : nullptr;
        if (!noticeInfo) return;
        reactions->isPraising_ = false;
        if (!(answer && answer->is_object() && DictionaryValues::flag(*answer, "result"))) {
          reactions->host_.hint(noticeReactionMessage(answer));
          return;
        }
        auto& notice = *noticeInfo;
        auto& praisers = notice.praiseUserArray;
        if (action == 1) {
          ++notice.praiseCount;
          notice.isPraise = true;
          // The praiser is built from the local user data, so the list can show the user without a
          // reload. The real name falls back to the nickname when it is empty.
          auto me = std::make_shared<User_Infor>();
          me->realName = BaseUserConfigInfo::getUserRealName();
          if (me->realName.empty()) me->realName = BaseUserConfigInfo::getUserNickName();
          me->nickName = BaseUserConfigInfo::getUserNickName();
          me->uuid = viewer;
          praisers.insert(praisers.begin(), me);
        } else {
          // The floor covers a local count that is behind the service's: withdrawing at 0 stays 0
          // instead of becoming -1.
          notice.praiseCount = std::max<int64_t>(0, notice.praiseCount - 1);
          notice.isPraise = false;
          removePraiserWithUid(praisers, viewer);
        }
        reactions->host_.noticePraised();
        // `isPraise` stays true for a withdrawal as well, since it names the kind of event;
        // `isAddPraise` holds the direction.
        NSNotificationCenter::defaultCenter().postNotificationName(
            "PraiseOrReplyFinished", nullptr,
            Json{{"isPraise", true}, {"isAddPraise", action == 1}, {"isReply", false}});
      });
}

// `index` is the reply's place in the host's rows, used only when the answer comes, while
// `replyId` is what the service receives.
void NoticePageReactions::topicReplyPraiseWithAction(int action, const std::string& replyId, int64_t index) {
  if (isReplyPraising_) return;
  isReplyPraising_ = true;
  const std::weak_ptr<NoticePageReactions> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, replyId, action] { return NotificationAPI::praiseNotice(viewer, replyId, 1, action == 1 ? 1 : -1); },
      [weak, action, index](auto answer) {
        auto reactions = weak.lock();
        if (!reactions) return;
        reactions->isReplyPraising_ = false;
        if (!(answer && answer->is_object() && DictionaryValues::flag(*answer, "result"))) {
          reactions->host_.hint(noticeReactionMessage(answer));
          return;
        }
        auto& rows = reactions->host_.rows();
        // The rows can become fewer while the request runs. With 3 rows left, index 3 changes
        // nothing and `replyPraised` is not called.
        if (index < 0 || index >= static_cast<int64_t>(rows.size())) return;
        auto& reply = *rows[static_cast<size_t>(index)];
        // From 4 a praise gives 5 and a withdrawal 3; from 0 a withdrawal stays at 0.
        reply.praiseCount = std::max<int64_t>(0, reply.praiseCount + (action == 1 ? 1 : -1));
        reply.isPraise = action == 1;
        reactions->host_.replyPraised();
      });
}
