/*
 * Fetches a shared notebook's activity counts and sends praise in the background, then writes the
 * answers straight into the `NoteInfo` objects that the list's rows hold. Both requests take the
 * same path: a busy flag turns away a second call, copies of the ids go to the background block,
 * and the reply handler locks a weak pointer, clears the flag and acts on the outcome. Rows,
 * table, messages and bars are reached through the host's callbacks, which must therefore be set
 * before a request is made.
 */
#include "app/notes/screens/list/SharedNoteCounts.h"

#include <optional>

#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewUpdate.h"

namespace {

struct NoteCountsPraiseOutcome {
  bool succeeded = false;
  std::string text;
};

}  // namespace

SharedNoteCounts::SharedNoteCounts(Host host, std::string notebookCid)
    : host_(std::move(host)), notebookCid_(std::move(notebookCid)) {
  shareNoteArray.reserve(10);
}

void SharedNoteCounts::addSpinner(UIView& root, CGPoint center) {
  countSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  countSpinner_->setCenter(center);
  countSpinner_->setHidesWhenStopped(true);
  countSpinner_->setHidden(true);
  root.addSubview(countSpinner_);
}

void SharedNoteCounts::getShareNote(bool) {
  // The flag falls at the top of the reply, ahead of the branches, so a failed fetch can be tried
  // again.
  if (loadingShareNote) return;
  loadingShareNote = true;
  // With records from an earlier fetch in hand, the status bar's indicator is enough. A first
  // fetch, or one after an empty result, turns the wheel if addSpinner has made it.
  if (!shareNoteArray.empty()) {
    UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  } else if (countSpinner_) {
    countSpinner_->setHidden(false);
    countSpinner_->startAnimating();
  }
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string bookCid = notebookCid_;
  const std::weak_ptr<SharedNoteCounts> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weak,
      [uid, bookCid] { return FocusAPI::getOwerShareNoteInfo(uid, bookCid, ""); },
      [weak](const std::optional<FocusAPI::ShareNoteReply>& reply) {
        auto counts = weak.lock();
        if (!counts) return;
        counts->loadingShareNote = false;
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (counts->countSpinner_) {
          counts->countSpinner_->stopAnimating();
          counts->countSpinner_->setHidden(true);
        }
        const std::string text = reply ? reply->msg : std::string();
        // This reference points into `counts`, whose shared_ptr keeps it valid to the end of the
        // handler.
        const Host& host = counts->host_;
        // An answer that carries no list is the failure case: the bars go, the table ends its load
        // as failed, and the old shareNoteArray stays.
        if (reply && !reply->data) {
          host.showBars(false);
          host.table().loadDataFaild();
          if (!text.empty()) host.message(text);
          host.refresh();
          return;
        }
        // No reply at all counts as an empty list: nothing changes but the bars show.
        std::vector<std::shared_ptr<ShareNoteInfo>> records;
        if (reply && reply->data) records = *reply->data;
        // Notebook rows and null notes are passed over. The first record with the note's cid wins,
        // and a note without a record keeps the counts it had.
        for (NotesListRow& row : host.rows()) {
          auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row);
          if (!note || !*note) continue;
          for (const auto& record : records) {
            if (!record || record->cid != (*note)->noteCid) continue;
            (*note)->praiseCount = record->praiseCount;
            (*note)->relplyCount = record->replyCount;
            (*note)->isPraise = record->isPraise;
            (*note)->readCount = record->readCount;
            break;
          }
        }
        // The bars are shown after the counts are on the rows. An empty result replaces the old
        // records too, so the next fetch shows the wheel again.
        counts->shareNoteArray = records;
        host.showBars(true);
        host.table().loadDataSucceed();
        if (!records.empty() && !text.empty()) host.message(text);
      });
}

void SharedNoteCounts::praiseShareNote(int64_t praise, const std::shared_ptr<NoteInfo>& note) {
  // The busy mark is set here, before the request is queued, so a second fast tap
  // finds it and sends nothing.
  if (!note || isPraisingNote) return;
  isPraisingNote = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // A note whose cid is empty is named to the service by its noteId instead.
  const std::string relation = note->noteCid.empty() ? note->noteId : note->noteCid;
  const std::weak_ptr<SharedNoteCounts> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, relation, praise] {
        const std::optional<Json> reply =
            praise == 1 ? NoteApi::praiseNote(uid, relation) : NoteApi::cancelPraiseNote(uid, relation);
        NoteCountsPraiseOutcome outcome;
        // No reply, or one that is not an object, leaves the default outcome: failed and without
        // text, so the handler stops without a message.
        if (reply && reply->is_object()) {
          outcome.succeeded = JsonValues::flag(reply->value("result", Json()));
          outcome.text = JsonValues::text(reply->value(outcome.succeeded ? "msg" : "errorMsg", Json())).value_or("");
        }
        return outcome;
      },
      [weak, note, praise](const NoteCountsPraiseOutcome& outcome) {
        auto counts = weak.lock();
        if (!counts) return;
        counts->isPraisingNote = false;
        if (!outcome.succeeded) {
          if (!outcome.text.empty()) counts->host_.message(outcome.text);
          return;
        }
        // The count moves by one here instead of being fetched again: 4 becomes 5 on praise, while
        // a withdrawal at 0 gives -1 and is set back to 0.
        note->praiseCount += praise == 1 ? 1 : -1;
        if (note->praiseCount < 0) note->praiseCount = 0;
        note->isPraise = praise == 1;
        const std::vector<NotesListRow>& rows = counts->host_.rows();
        for (size_t n = 0; n < rows.size(); ++n) {
          const auto* row = std::get_if<std::shared_ptr<NoteInfo>>(&rows[n]);
          // The row is found by object identity, not by cid. If the list has been rebuilt with
          // other objects meanwhile, no row is reloaded, though the held note is still updated.
          if (row && *row == note) {
            counts->host_.table().tableView().reloadRowsAtIndexPaths(
                {NSIndexPath::indexPathForRow(static_cast<int64_t>(n), 0)}, UITableViewRowAnimationNone);
            break;
          }
        }
      });
}

void SharedNoteCounts::didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) {
  auto list = ScreenMakers::make(NotePraiseListRequest{.toShowNoteReadMemberList = true, .noteCid = noteCid, .createrId = createrId, .toolbarTitle = kReadListTitle});
  if (!list) return;
  // Set before the push, since the navigation controller reads it while pushing. Without a live
  // screen inside a navigation controller, the new page is simply dropped.
  list->setHidesBottomBarWhenPushed(true);
  const auto screen = host_.screen.lock();
  if (UINavigationController* nav = screen ? screen->navigationController() : nullptr) nav->pushViewController(list, true);
}
