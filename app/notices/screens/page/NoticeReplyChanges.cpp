/*
 * Sends, edits and deletes replies and, once the service confirms, changes the page's rows in
 * place. Each request shows a hint, copies what it needs, runs on a background queue through
 * MainQueueReply and returns to the main thread with a weak pointer to this object. The shared
 * ReplyComposing carries the target of a send or an edit between these steps: replyLevel and
 * subRelyCellIndex say where the reply belongs, curEditReplyInfo which one is edited. Success
 * clears that target, while a failed send or edit keeps it for another try. Rows are changed
 * before reload, so the table redraws from the new list.
 */
#include "app/notices/screens/page/NoticeReplyChanges.h"

#include <algorithm>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/screens/page/ReplyComposing.h"
#include "app/notices/screens/page/ReplyPageHints.h"
#include "app/notices/data/ReplyRows.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UITableView.h"

// `answer` may be null for an alert that just informs. The alert and its answer object are held by
// members, so they live on after this call; a second call replaces both.
void NoticeReplyChanges::showAlert(const std::string& message, std::vector<std::string> buttons,
                                              std::function<void(long)> answer) {
  const std::weak_ptr<NoticeReplyChanges> weak = weak_from_this();
  alertAnswer_ = std::make_shared<AlertAnswer>([weak, answer](long index) {
    auto part = weak.lock();
    if (!part) return;
    // Dropped before `answer` runs: alert() is null by then, and an alert opened by the answer is
    // not dropped along with this one.
    part->alert_.reset();
    if (answer) answer(index);
  });
  alert_ = UIAlertView::create("", message, alertAnswer_, std::string(kCancelTitle), std::move(buttons));
  alert_->show();
}

// The shared start of handling a send or an edit, run on success and failure alike so that the
// submit button never stays disabled. The returned pointer leads into `answer`, which the caller
// must keep alive while using it. {"result": false, "errorMsg": "x"} gives null and "x"; no answer
// at all gives null and an empty message, for which callers have their own text.
std::pair<const Json*, std::string> NoticeReplyChanges::answered(const std::optional<Json>& answer) {
  host_.hints->dismissHint();
  isPublishing_ = false;
  host_.composing->replyInput().setSubmitEnabled(true);
  if (!answer || !answer->is_object()) return {nullptr, ""};
  // The message: `msg`, or `errorMsg` when `result` is not true.
  return {DictionaryValues::member(*answer, "data"), DictionaryValues::flag(*answer, "result")
                                                         ? DictionaryValues::text(*answer, "msg")
                                                         : DictionaryValues::text(*answer, "errorMsg")};
}

std::optional<std::pair<int64_t, int64_t>> NoticeReplyChanges::getReplyIndexAndLevel(
    const std::string& replyId) const {
  return ReplyRows::indexAndLevel(host_.rows(), replyId);
}

void NoticeReplyChanges::submitReplyWords(const std::string& text, const std::string& targetId,
                                                     const std::vector<std::vector<uint8_t>>& images) {
  const std::shared_ptr<NoticeInfo> noticeInfo = host_.notice();
  if (!noticeInfo) return;
  host_.composing->replyInput().setSubmitEnabled(false);
  host_.hints->showHint(kPublishingText);
  isPublishing_ = true;
  const std::weak_ptr<NoticeReplyChanges> weak = weak_from_this();
  // The viewer, the notice id and the width are read here on the main thread. The background work
  // gets copies and touches neither the page nor the composing state.
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = noticeInfo->noticeId;
  const double width = host_.imageWidth();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [text, targetId, images, viewer, id, width] {
        return NotificationAPI::submitReply(text, id, viewer, targetId, images, width);
      },
      [weak, text, targetId, viewer](auto answer) {
        auto part = weak.lock();
        if (!part) return;
        // An empty target means a reply to the notice itself. The level is set to 0 before
        // anything below reads it, including the retry, which would otherwise scroll to a reply.
        if (targetId.empty()) part->host_.composing->replyLevel = 0;
        const auto [data, message] = part->answered(answer);
        // An object under "data" is what counts as success, because the new row is built from it;
        // `result` merely chose the message.
        if (!data || !data->is_object()) {
          part->host_.hints->displayHintAtBottom(message.empty() ? kReplyFailedText : message);
          const std::weak_ptr<NoticeReplyChanges> later = part;
          // The hint gets a second on screen before the input opens again. The page may close in
          // that second, hence a weak pointer once more.
          RunLoop::main().performAfter(1.0, [later] {
            if (auto again = later.lock()) again->resetInputSubmitStatusWhenFailed();
          });
          return;
        }
        part->host_.composing->replyPlaceholder.clear();
        part->host_.placeholderReset();
        part->host_.composing->replyInput().setPlaceholder("");
        part->host_.composing->replyInput().setCurrentReplyString("");
        part->host_.hints->displayHintAtBottom(message);
        // The new row is put together from the service's data, the typed text, the viewer and a
        // system time stamp, so it can be shown without fetching the list.
        auto reply = ReplyRows::ownReply(*data, text, viewer, NotificationAPI::getSystemTimeStamp());
        // Fetched again, since the page's notice may have changed or gone while the request ran.
        const std::shared_ptr<NoticeInfo> notice = part->host_.notice();
        if (notice) reply->topicID = notice->noticeId;
        auto& rows = part->host_.rows();
        // The level and the row index are those of the composing state when the answer arrives;
        // the target id is the one captured at the send.
        const int64_t level = part->host_.composing->replyLevel;
        if (level == 0) {
          // relplyCount counts top-level replies: an answer to a reply leaves it alone, here and
          // in cancelReply.
          if (notice) ++notice->relplyCount;
          part->host_.topAdded();
          reply->replyLevel = 0;
          reply->replyFloor = DictionaryValues::text(*data, "floor");
          // The lists that opened the page show the new reply as the row's last one.
          Json last{{"creater_name", reply->createrName}, {"creater_id", reply->createrID},
                    {"create_time", reply->replyCreateTime}, {"content", reply->replyContent},
                    {"id", reply->replyID}};
          // "atTo" is present just when the reply has a mention list, so receivers must cope
          // without it.
          if (reply->arrAtToInfo) last["atTo"] = *reply->arrAtToInfo;
          NSNotificationCenter::defaultCenter().postNotificationName(
              "PraiseOrReplyFinished", nullptr, Json{{"isPraise", false}, {"isReply", true}, {"lastReplyInfo", last}});
          // Asked after topAdded, which may move the paging, and before the insertion, so placing
          // the row and redrawing the footer rest on the same answer.
          const bool lastPage = part->host_.lastPage();
          if (part->host_.pinnedFirst()) {
            // The number of pinned rows serves as the insert position, which holds as long as
            // pinned rows come first: replyTop values 1, 1, 0, 0 give 2, and the new reply lands
            // just behind the pinned ones.
            const auto pinned = std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r->replyTop == 1; });
            rows.insert(rows.begin() + pinned, reply);
          } else if (lastPage) {
            // In ascending order the new reply belongs at the very end. When later pages are still
            // to load it is not added, as it would sit in front of older replies not yet loaded.
            rows.push_back(reply);
          }
          if (lastPage) part->host_.footer();
          NSNotificationCenter::defaultCenter().postNotificationName("AddTopReplyFinished", nullptr);
        } else {
          // The row index finds the thread and the target id the reply being answered. No row is
          // added to the table, so the footer and the paging stay as they are.
          ReplyRows::addSubReply(rows, reply, level, targetId, part->host_.composing->subRelyCellIndex);
          NSNotificationCenter::defaultCenter().postNotificationName("AddSubReplyFinished", nullptr);
        }
        part->host_.changed();
        part->host_.reload();
        part->host_.composing->replyInput().removeAllSelectedImageUrl();
        // The target is cleared last, because the level and the row index were needed above to
        // place the reply.
        part->host_.composing->replyID.clear();
        part->host_.composing->replyLevel = 0;
      });
}

void NoticeReplyChanges::resetInputSubmitStatusWhenFailed() {
  // The + 1 skips the notice in table row 0: an answer under reply 2 scrolls to row 3. A reply to
  // the notice has level 0 and does not scroll.
  if (UITableView* table = host_.table(); table && host_.composing->replyLevel != 0)
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(host_.composing->subRelyCellIndex + 1, 0),
                                               UITableViewScrollPositionTop, true);
  // The inline input opens again on the same target; the notice page keeps no unsent text.
  host_.composing->replyInput().setCurrentReplyString("");
  host_.composing->replyInput().showReplyInputView();
}

// Sends the edit of curEditReplyInfo and returns at once when none is set. The limit of three
// pictures applies to levels other than 0.
void NoticeReplyChanges::submitUpdateReplyWords(const std::string& text, const std::string& targetId,
                                                           bool needJudgeSubReplyImageCount,
                                                           const std::vector<std::vector<uint8_t>>& images,
                                                           const std::optional<std::vector<std::string>>& oldImages) {
  if (!host_.composing->curEditReplyInfo) return;
  std::vector<std::vector<uint8_t>> sent = images;
  // When no picture data was passed, the pictures picked in the input are counted instead, so the
  // limit also sees a selection that was not handed over.
  const size_t picked = images.empty() ? host_.composing->replyInput().replyAssetURLs().size() : images.size();
  if (host_.composing->replyLevel != 0 && picked > 3) {
    // With the flag set, five pictures bring up the alert and nothing is sent; without it, the
    // first three of the five go.
    if (needJudgeSubReplyImageCount) {
      showAlert(kTooManyPicturesText, {kEditPicturesTitle}, nullptr);
      return;
    }
    // The test matters: resize(3) on an empty list would add three empty pictures.
    if (sent.size() > 3) sent.resize(3);
  }
  host_.composing->replyInput().setSubmitEnabled(false);
  host_.hints->showHint(kPublishingText);
  isPublishing_ = true;
  // The kept addresses go only when the pictures changed.
  const size_t had = host_.composing->curEditReplyInfo->arrReplyImageList && host_.composing->curEditReplyInfo->arrReplyImageList->is_array()
                         ? host_.composing->curEditReplyInfo->arrReplyImageList->size()
                         : 0;
  std::optional<std::vector<std::string>> kept;
  // A reply that had 2 pictures and still has both, with none added, sends no kept list. Keeping 1
  // of the 2, or adding a new one, sends the kept addresses. An empty list is sent too when all
  // were removed, which is different from sending none.
  if (oldImages && (oldImages->size() != had || !sent.empty())) kept = oldImages;
  const std::weak_ptr<NoticeReplyChanges> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  // The service edits the reply with this id, while the answer below looks for the row by
  // targetId, so both must name the same reply.
  const std::string editedId = host_.composing->curEditReplyInfo->replyID;
  const double width = host_.imageWidth();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [text, sent, kept, viewer, editedId, width] {
        return NotificationAPI::submitUpdateReply(text, viewer, editedId, sent, kept, width);
      },
      [weak, text, targetId](auto answer) {
        auto part = weak.lock();
        if (!part) return;
        const auto [data, message] = part->answered(answer);
        if (!data || !data->is_object()) {
          // The target stays set: the user can send again.
          part->host_.hints->displayHintAtBottom(message.empty() ? kEditFailedText : message);
          return;
        }
        part->host_.hints->displayHintAtBottom(message);
        auto& rows = part->host_.rows();
        std::shared_ptr<ReplyInfo> found;
        int64_t row = 0;
        // Level 1 looks for the target among the top-level rows; other levels look through the
        // sub-replies of the row at subRelyCellIndex, after checking that the index is still in
        // range.
        if (part->host_.composing->replyLevel == 1) {
          for (size_t n = 0; n < rows.size(); ++n)
            if (rows[n]->replyID == targetId) {
              found = rows[n];
              row = static_cast<int64_t>(n);
            }
        } else if (part->host_.composing->subRelyCellIndex >= 0 && part->host_.composing->subRelyCellIndex < static_cast<int64_t>(rows.size())) {
          row = part->host_.composing->subRelyCellIndex;
          for (const auto& sub : rows[static_cast<size_t>(row)]->subReplyListArray)
            if (sub && sub->replyID == targetId) found = sub;
        }
        // The reply may no longer be in the loaded rows. The edit has still succeeded, so the
        // input and the target are reset below either way.
        if (found) {
          found->replyContent = text;
          const Json* pictures = DictionaryValues::member(*data, "img_data");
          // A missing or malformed list becomes an empty array, so old pictures do not linger on
          // the row. The same goes for the mentions.
          found->arrReplyImageList =
              std::make_shared<Json>(pictures && pictures->is_array() ? *pictures : Json::array());
          const Json* mentions = DictionaryValues::member(*data, "atTo");
          found->arrAtToInfo = std::make_shared<Json>(mentions && mentions->is_array() ? *mentions : Json::array());
          found->replyEditHint = DictionaryValues::text(*data, "updateText");
        }
        part->host_.reload();
        part->host_.composing->replyInput().removeAllSelectedImageUrl();
        if (part->host_.composing->replyInput().needImagePanel)
          part->host_.composing->replyInput().dismissReplyInputView();
        else
          part->host_.composing->replyInput().replyInputTextView().resignFirstResponder();
        part->host_.composing->isEditReplyMode = false;
        // Must be reset: submitUpdateReplyWords takes a set curEditReplyInfo as an edit in
        // progress.
        part->host_.composing->curEditReplyInfo.reset();
        part->host_.composing->replyID.clear();
        part->host_.composing->replyLevel = 0;
      });
}

// Picks the question by whether the reply has answers that would go with it. Top-level rows alone
// are searched, so a sub-reply gets the plain question.
void NoticeReplyChanges::askToCancelReply(const std::string& replyId) {
  bool threaded = false;
  for (const auto& top : host_.rows())
    if (top->replyID == replyId && !top->subReplyListArray.empty()) threaded = true;
  const std::weak_ptr<NoticeReplyChanges> weak = weak_from_this();
  showAlert(threaded ? kDeleteThreadQuestion : kDeleteQuestion, {kDeleteTitle}, [weak, replyId](long index) {
    // Index 0 is the cancel button and the others count from 1, so 1 is the delete button.
    if (auto part = weak.lock(); part && index == 1) part->cancelReply(replyId);
  });
}

// Deletes without asking; askToCancelReply is the way in with a question. The row stays until the
// service confirms, so a failure needs no undoing.
void NoticeReplyChanges::cancelReply(const std::string& replyId) {
  const std::shared_ptr<NoticeInfo> noticeInfo = host_.notice();
  if (!noticeInfo) return;
  host_.hints->showHintAtCenter(kDeletingText);
  const std::weak_ptr<NoticeReplyChanges> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = noticeInfo->noticeId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id, replyId]() -> bool { return NotificationAPI::cancelReply(viewer, id, replyId); },
      [weak, replyId](bool done) {
        auto part = weak.lock();
        if (!part) return;
        part->host_.hints->dismissHint();
        if (!done) {
          part->host_.hints->displayHintAtBottom(kDeleteFailedText);
          return;
        }
        // The position is looked up when the answer arrives, because rows may have moved or been
        // reloaded since the request. If the reply is no longer listed, just the success text is
        // shown.
        if (const auto where = part->getReplyIndexAndLevel(replyId)) {
          auto& rows = part->host_.rows();
          auto& top = rows[static_cast<size_t>(where->first)];
          // A level other than 0 means that `first` is the row of the thread holding the reply:
          // the sub-reply is erased and the row stays.
          if (where->second != 0) {
            NSNotificationCenter::defaultCenter().postNotificationName("CancelSubReplyFinished", nullptr);
            auto& subs = top->subReplyListArray;
            subs.erase(
                std::remove_if(subs.begin(), subs.end(), [&](const auto& s) { return s && s->replyID == replyId; }),
                subs.end());
          } else {
            if (auto notice = part->host_.notice()) --notice->relplyCount;
            NSNotificationCenter::defaultCenter().postNotificationName("CancelTopReplyFinished", nullptr);
            part->host_.topRemoved();
            // Takes the sub-replies along, as they live inside the row. `top` refers into `rows`
            // and must not be used after this.
            rows.erase(rows.begin() + where->first);
            // Asked after topRemoved and the erase, so the footer is drawn for the shortened list.
            if (part->host_.lastPage()) part->host_.footer();
          }
          part->host_.changed();
          part->host_.reload();
        }
        part->host_.hints->displayHintAtBottom(kDeletedText);
      });
}
