/*
 * Sends, edits and deletes replies in one pattern: read the page's state on the main thread, run
 * the request in the background on copies, then return to the main thread to change the page's own
 * rows. The answering blocks hold the object weakly and drop the answer when it has gone. The row
 * data is changed first and the host's redraw callbacks follow, because they read it. Edits made
 * on another screen come in through updateReplyFinished and change a row without a request.
 */
#include "app/notes/screens/page/NoteReplyChanges.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notices/screens/page/ReplyComposing.h"
#include "app/notices/screens/page/ReplyPageHints.h"
#include "app/notices/data/ReplyRows.h"
#include "app/petal/data/PetalApi.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

namespace {

// The signed-in user's own petal counts, or nothing (blocking: a background queue).
std::shared_ptr<PetalInfo> ownPetal(const std::string& uid) {
  // A missing answer, a refused one and a list without this user all give null, and the new reply
  // then goes without petal counts.
  const auto answer = PetalApi::getMyPetalInfoWithUUID(uid);
  if (!answer || !answer->result) return nullptr;
  for (const auto& info : answer->infolist)
    if (info && info->uid == uid) return info;
  return nullptr;
}

}  // namespace

void NoteReplyChanges::postRefreshSingleNote() {
  // The note's client id travels in the user info, where the notes lists read it.
  const std::string noteCid = host_.noteCid();
  // Without a client id the lists could not tell which note changed, so nothing is posted.
  if (noteCid.empty()) return;
  NSNotificationCenter::defaultCenter().postNotificationName(NoteSyncManage::NOTIFICATION_REFRESH_SINGLE_NOTE, nullptr,
                                                            Json{{"noteCid", noteCid}});
}

std::optional<std::pair<int64_t, int64_t>> NoteReplyChanges::getReplyIndexAndLevel(
    const std::string& replyId) const {
  return ReplyRows::indexAndLevel(host_.rows(), replyId);
}

void NoteReplyChanges::submitReplyWords(const std::string& text, const std::string& targetId,
                                               const std::vector<std::vector<uint8_t>>& images) {
  host_.hints->showHint(kPublishingText);
  // Everything the request needs is copied here, because the background block must not call the
  // host, which reads the page's main-thread state. The weak reference lets the page close while
  // the request runs.
  const std::weak_ptr<NoteReplyChanges> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string relation = host_.relationId();
  const double width = host_.imageWidth();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [text, targetId, images, viewer, relation, width] {
        const auto answer = NoteApi::submitReply(text, relation, viewer, targetId, images, width);
        const Json* sent = answer && answer->is_object() ? DictionaryValues::member(*answer, "data") : nullptr;
        // A new top-level row's petal badge: the user's own counts.
        std::shared_ptr<PetalInfo> petal;
        if (sent && sent->is_object()) petal = ownPetal(viewer);
        return std::make_tuple(answer, petal);
      },
      [weak, text, targetId, viewer](auto values) {
        auto& [answer, petal] = values;
        auto part = weak.lock();
        if (!part) return;
        part->host_.hints->dismissHint();
        // An empty target means the note itself, so a level left from an earlier target must not
        // send the new reply into the sub-reply branch below.
        if (targetId.empty()) part->host_.composing->replyLevel = 0;
        const Json* data = answer && answer->is_object() ? DictionaryValues::member(*answer, "data") : nullptr;
        std::string message = answer && answer->is_object() ? DictionaryValues::text(*answer, "msg") : "";
        // The flag only chooses which text is shown. What decides between failure and success
        // below is whether the answer carries a "data" object.
        if (answer && answer->is_object() && !DictionaryValues::flag(*answer, "result"))
          message = DictionaryValues::text(*answer, "errorMsg");
        if (!data || !data->is_object()) {
          part->host_.hints->displayHintAtBottom(message.empty() ? kReplyFailedText : message);
          // The failed text comes back in the inline input, ready to retry.
          part->host_.composing->replyInput().setCurrentReplyString(text);
          part->host_.composing->replyInput().showReplyInputView();
          return;
        }
        auto reply = ReplyRows::ownReply(*data, text, viewer, NoteApi::getSystemTimeStamp());
        const int64_t level = part->host_.composing->replyLevel;
        part->host_.composing->replyID.clear();
        part->host_.composing->replyPlaceholder.clear();
        part->host_.composing->didSaveInfoCacheInNewTopicReplyView("");
        // Blank values overwrite the stored draft, which the page keeps under this same id; left
        // in place, the sent text would be offered again.
        NoteTool::saveReplyCacheWithID(part->host_.relationId(),
                                       NoteReplyChanges::kNoteReplyCacheType, "", {}, "", 0);
        part->host_.composing->replyInput().setCurrentReplyString("");
        part->host_.composing->replyInput().removeAllSelectedImageUrl();
        part->isPublisSucc = true;
        part->host_.hints->displayHintAtBottom(message);
        part->postRefreshSingleNote();
        auto& rows = part->host_.rows();
        std::optional<int64_t> shownRow;  // the row to bring into view
        if (level == 0) {
          if (auto note = part->host_.note()) ++note->relplyCount;
          part->host_.topAdded();
          reply->replyLevel = 0;
          reply->replyFloor = DictionaryValues::text(*data, "floor");
          reply->petalInfo = petal;
          const bool lastPage = part->host_.lastPage();
          // In descending order the new reply goes first. In ascending order it belongs after the
          // last reply, so it is added only when the last page is loaded: 5 rows become 6 and row
          // 5 is shown. With pages still to come the row is left out, since adding it now would
          // put it ahead of older replies.
          if (part->host_.descending()) {
            rows.insert(rows.begin(), reply);
          } else if (lastPage) {
            rows.push_back(reply);
            shownRow = static_cast<int64_t>(rows.size()) - 1;
          }
          if (lastPage) part->host_.footer();
        } else {
          // A sub-reply leaves the note's count and the paging alone.
          shownRow = ReplyRows::addSubReply(rows, reply, level, targetId, part->host_.composing->subRelyCellIndex);
        }
        // The order matters: the page's orderChanged sets the sort flag from the row count,
        // heightChanged measures the note row with that flag, and the reload shows both. Scrolling
        // comes last because the new row must already be in the table.
        part->host_.orderChanged();
        part->host_.heightChanged();
        part->host_.reload();
        if (shownRow) part->scrollReplyRowIntoView(*shownRow);
      });
}

void NoteReplyChanges::scrollReplyRowIntoView(int64_t row) {
  UITableView* list = host_.table();
  if (!list) return;
  UITableView& table = *list;
  // The table's own row count is checked, not rows(), because scrolling to a row the table does
  // not have is an error.
  if (row < 0 || row >= table.numberOfRowsInSection(1)) return;
  const auto visible = table.indexPathsForVisibleRows();
  // A row already in sight is left alone, so the list does not jump.
  const bool shown = std::any_of(visible.begin(), visible.end(),
                                 [&](const NSIndexPath& path) { return path.section == 1 && path.row == row; });
  if (!shown) table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 1), UITableViewScrollPositionBottom, true);
}

void NoteReplyChanges::submitUpdateReplyWords(const std::string& text, const std::string& targetId,
                                                     const std::vector<std::vector<uint8_t>>& images,
                                                     const std::vector<std::string>& oldImages) {
  if (!host_.composing->curEditReplyInfo) return;
  host_.hints->showHint(kPublishingText);
  // Unchanged pictures send no kept list.
  size_t had = 0;
  if (host_.composing->curEditReplyInfo->arrReplyImageList && host_.composing->curEditReplyInfo->arrReplyImageList->is_array())
    had = host_.composing->curEditReplyInfo->arrReplyImageList->size();
  std::optional<std::vector<std::string>> kept;
  // Unchanged is judged by number. With 3 pictures before, 3 kept and none new, no list goes out;
  // with 2 kept, or with a new picture, the kept list is sent, even when it is empty.
  if (!(oldImages.size() == had && images.empty())) kept = oldImages;
  const std::weak_ptr<NoteReplyChanges> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string editedId = host_.composing->curEditReplyInfo->replyID;
  const double width = host_.imageWidth();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [text, images, kept, viewer, editedId, width] {
        return NoteApi::replyUpdatePublishWithUUID(viewer, editedId, "", text, images, kept, width);
      },
      [weak, text, targetId](auto answer) {
        auto part = weak.lock();
        if (!part) return;
        part->host_.hints->dismissHint();
        const bool taken = answer && answer->is_object() && DictionaryValues::flag(*answer, "result");
        const Json* data = answer && answer->is_object() ? DictionaryValues::member(*answer, "data") : nullptr;
        std::string message = answer && answer->is_object() ? DictionaryValues::text(*answer, "msg") : "";
        if (answer && answer->is_object() && !taken) message = DictionaryValues::text(*answer, "errorMsg");
        // The service answers a taken edit with its result; "data" carries the new pictures when it has any.
        if (!taken) {
          // A refused edit leaves the edit mode, the input and curEditReplyInfo as they are, so
          // the same edit can be sent again.
          part->host_.hints->displayHintAtBottom(message.empty() ? kEditFailedText : message);
          return;
        }
        part->postRefreshSingleNote();
        const int64_t level = part->host_.composing->replyLevel;
        part->host_.composing->replyID.clear();
        part->host_.composing->replyPlaceholder.clear();
        part->isPublisSucc = true;
        part->host_.composing->replyInput().dismissReplyInputView();
        part->host_.composing->replyInput().setCurrentReplyString("");
        part->host_.composing->replyInput().removeAllSelectedImageUrl();
        part->host_.composing->isEditReplyMode = false;
        part->host_.hints->displayHintAtBottom(message);
        std::shared_ptr<ReplyInfo> edited;
        int64_t editedRow = -1;
        auto& rows = part->host_.rows();
        // Levels below 2 are looked for among the rows themselves, deeper ones only inside the row
        // at subRelyCellIndex, which is range-checked because the list may have changed during the
        // request. For a sub-reply the row to show is its parent's.
        if (level < 2) {
          for (size_t n = 0; n < rows.size(); ++n)
            if (rows[n]->replyID == targetId) {
              edited = rows[n];
              editedRow = static_cast<int64_t>(n);
            }
        } else if (part->host_.composing->subRelyCellIndex >= 0 && part->host_.composing->subRelyCellIndex < static_cast<int64_t>(rows.size())) {
          for (const auto& sub : rows[static_cast<size_t>(part->host_.composing->subRelyCellIndex)]->subReplyListArray)
            if (sub && sub->replyID == targetId) edited = sub;
          if (edited) editedRow = part->host_.composing->subRelyCellIndex;
        }
        if (edited) {
          edited->replyContent = text;
          edited->replyEditHint = data && data->is_object() ? DictionaryValues::text(*data, "updateText") : "";
          const Json* pictures = data && data->is_object() ? DictionaryValues::member(*data, "img_data") : nullptr;
          // An answer without a picture array leaves the reply's present pictures in place.
          if (pictures && pictures->is_array()) edited->arrReplyImageList = std::make_shared<Json>(*pictures);
          part->host_.reload();
          part->scrollReplyRowIntoView(editedRow);
        }
        // Ends the edit: until another reply is set here, submitUpdateReplyWords returns at once.
        part->host_.composing->curEditReplyInfo.reset();
      });
}

void NoteReplyChanges::askToCancelReply(const std::string& replyId) {
  // The id waits in a member until the alert is answered; asking again replaces both the id and
  // the alert.
  pendingDeleteId_ = replyId;
  const std::weak_ptr<NoteReplyChanges> weak = weak_from_this();
  deleteAnswer_ = std::make_shared<AlertAnswer>([weak](long index) {
    auto part = weak.lock();
    if (!part) return;
    // The id is taken out and cleared before anything else, so one question leads to one deletion
    // at most.
    const std::string id = std::exchange(part->pendingDeleteId_, "");
    part->deleteAlert_.reset();
    // Index 1 is the delete button, since the cancel title takes index 0.
    if (index == 1) part->cancelReply(id);
  });
  deleteAlert_ = UIAlertView::create("", kDeleteQuestion, deleteAnswer_, std::string(kCancelTitle), {kDeleteTitle});
  deleteAlert_->show();
}

void NoteReplyChanges::cancelReply(const std::string& replyId) {
  host_.hints->showHintAtCenter(kDeletingText);
  const std::weak_ptr<NoteReplyChanges> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [replyId, viewer] { return NoteApi::deleteReplyWithUserID(viewer, replyId); },
      [weak, replyId](auto answer) {
        auto part = weak.lock();
        if (!part) return;
        const bool taken = answer && answer->is_object() && DictionaryValues::flag(*answer, "result");
        std::string message = answer && answer->is_object() ? DictionaryValues::text(*answer, "msg") : "";
        if (!taken) {
          if (message.empty() && answer && answer->is_object()) message = DictionaryValues::text(*answer, "errorMsg");
          part->host_.hints->displayHintAtBottom(message);
          return;
        }
        // The row is looked up by id only now, because the list may have changed during the
        // request. When the reply is no longer in it, only the message is shown.
        const auto found = part->getReplyIndexAndLevel(replyId);
        if (found) {
          part->postRefreshSingleNote();
          auto& rows = part->host_.rows();
          auto& top = rows[static_cast<size_t>(found->first)];
          if (found->second != 0) {
            auto& subs = top->subReplyListArray;
            const auto sub =
                std::find_if(subs.begin(), subs.end(), [&](const auto& s) { return s && s->replyID == replyId; });
            if (sub != subs.end()) subs.erase(sub);
          } else {
            // The count falls in both cases below and stops at 0. With a placeholder text in
            // "data" the row stays, stripped of its pictures and marked deleted, so its
            // sub-replies remain under it. Without one the row goes and the paging is corrected.
            if (auto note = part->host_.note()) note->relplyCount = std::max<int64_t>(0, note->relplyCount - 1);
            const Json* data = DictionaryValues::member(*answer, "data");
            const std::string placeholder = data ? JsonValues::text(*data).value_or("") : "";
            if (!placeholder.empty()) {
              top->replyContent = placeholder;
              top->arrReplyImageList = nullptr;
              top->isDelete = true;
            } else {
              part->host_.topRemoved();
              rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(found->first));
            }
            // These come after the erase: the footer's text depends on whether any rows are left,
            // and the sort switch on whether there is more than one.
            part->host_.footer();
            part->host_.orderChanged();
          }
          part->host_.reload();
        }
        part->host_.hints->displayHintAtBottom(message);
      });
}

void NoteReplyChanges::updateReplyFinished(const Json& object) {
  const auto& rows = host_.rows();
  if (!object.is_object()) return;
  const Json* index = DictionaryValues::member(object, "cellindex");
  if (!index || !index->is_number()) return;
  const int64_t at = JsonValues::integer(*index);
  if (at < 0 || at >= static_cast<int64_t>(rows.size())) return;
  const std::string id = DictionaryValues::text(object, "replyId");
  std::shared_ptr<ReplyInfo> target = rows[static_cast<size_t>(at)];
  // Either the row itself or one of its sub-replies may be meant, so the id decides. If neither
  // matches, the index no longer fits this list and nothing is changed.
  if (target->replyID != id) {
    const auto& subs = target->subReplyListArray;
    const auto found = std::find_if(subs.begin(), subs.end(), [&](const auto& sub) { return sub && sub->replyID == id; });
    target = found == subs.end() ? nullptr : *found;
  }
  if (!target) return;
  target->replyContent = DictionaryValues::text(object, "content");
  const Json* images = DictionaryValues::member(object, "imgdata");
  // Unlike an edit sent from this page, a missing picture array clears the pictures here.
  target->arrReplyImageList = images && images->is_array() ? std::make_shared<Json>(*images) : nullptr;
  if (UITableView* table = host_.table())
    table->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(at, 1)}, UITableViewRowAnimationAutomatic);
}

std::vector<std::string> NoteReplyChanges::keptPictures(const std::shared_ptr<ReplyInfo>& reply) {
  std::vector<std::string> kept;
  // An entry without a usable "imgUrl" still gives an empty string, which keeps the list as long
  // as the reply's own. With 3 pictures, one of them odd, the result has 3 entries and
  // submitUpdateReplyWords, which compares lengths, sees no change; skipping the odd one would
  // give 2 and send a list.
  if (reply && reply->arrReplyImageList && reply->arrReplyImageList->is_array())
    for (const Json& item : *reply->arrReplyImageList)
      kept.push_back(item.is_object() && item.contains("imgUrl") && item["imgUrl"].is_string()
                         ? item["imgUrl"].get<std::string>()
                         : std::string());
  return kept;
}
