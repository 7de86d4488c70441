/*
 * Sends a praise or its withdrawal to the service and, once the answer is back, applies it to the
 * note or reply the page shows. Both methods take the same course: a flag is raised, the values
 * the request needs are copied, the request runs on the background queue, and the reply block
 * lowers the flag and either hands the error text to the host or changes the record and notifies
 * it. The records change only after success, so a failure has nothing to undo.
 */
#include "app/notes/data/NotePageReactions.h"

#include <algorithm>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"

void NotePageReactions::praiseTopic(int action) {
  // Marked here, before the request is queued, so a second tap meanwhile sends nothing.
  if (isPraising_ || !host_.note()) return;
  isPraising_ = true;
  // The reply block holds no ownership, so the page's part may go while a request runs; its answer
  // is then dropped. This needs the object to be owned by a shared_ptr.
  const std::weak_ptr<NotePageReactions> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string relation = host_.relationId();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [action, viewer, relation] {
        return action == 1 ? NoteApi::praiseNote(viewer, relation) : NoteApi::cancelPraiseNote(viewer, relation);
      },
      [weak, action, viewer](auto answer) {
        auto part = weak.lock();
        if (!part) return;
        // Lowered before the outcome is looked at, so a failed request can be tried again.
        part->isPraising_ = false;
        if (!answer || !answer->is_object() || !DictionaryValues::flag(*answer, "result")) {
          part->host_.hint(answer && answer->is_object() ? DictionaryValues::text(*answer, "errorMsg") : "");
          return;
        }
        // Fetched again, as the host may by now hold no note.
        const std::shared_ptr<NoteInfo> shown = part->host_.note();
        if (!shown) return;
        auto& note = *shown;
        auto& users = note.praiseUserArray;
        if (action == 1) {
          ++note.praiseCount;
          note.isPraise = true;
          auto me = std::make_shared<User_Infor>();
          me->realName = BaseUserConfigInfo::getUserRealName();
          me->nickName = BaseUserConfigInfo::getUserNickName();
          me->uuid = viewer;
          users.insert(users.begin(), me);
        } else {
          note.praiseCount = std::max<int64_t>(0, note.praiseCount - 1);
          note.isPraise = false;
          // The ids are compared without regard to case and empty entries are passed over. When
          // the viewer is not in the list, only the count and the mark change.
          const auto mine = std::find_if(users.begin(), users.end(), [&](const auto& user) {
            return user && Strings::lowercase(user->uuid) == Strings::lowercase(viewer);
          });
          if (mine != users.end()) users.erase(mine);
        }
        part->host_.notePraised();
      });
}

void NotePageReactions::topicReplyPraiseWithAction(int action, const std::string& replyId, int64_t index) {
  if (isReplyPraising_) return;
  isReplyPraising_ = true;
  const std::weak_ptr<NotePageReactions> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [action, replyId, viewer] {
        return action == 1 ? NoteApi::praiseNoteReply(viewer, replyId)
                           : NoteApi::cancelPraiseNoteReply(viewer, replyId);
      },
      [weak, action, replyId, index](auto answer) {
        auto part = weak.lock();
        if (!part) return;
        part->isReplyPraising_ = false;
        if (!answer || !answer->is_object() || !DictionaryValues::flag(*answer, "result")) {
          part->host_.hint(answer && answer->is_object() ? DictionaryValues::text(*answer, "errorMsg") : "");
          return;
        }
        // The index dates from the tap, so the row must still carry the same reply id.
        auto& rows = part->host_.rows();
        // A list reloaded shorter meanwhile gets the praise on no row.
        if (index < 0 || index >= static_cast<int64_t>(rows.size()) ||
            rows[static_cast<size_t>(index)]->replyID != replyId)
          return;
        auto& reply = rows[static_cast<size_t>(index)];
        // Held at zero: taking a praise back from a count of 0 leaves 0, not -1.
        reply->praiseCount = std::max<int64_t>(0, reply->praiseCount + (action == 1 ? 1 : -1));
        reply->isPraise = action == 1;
        part->host_.replyPraised();
      });
}
