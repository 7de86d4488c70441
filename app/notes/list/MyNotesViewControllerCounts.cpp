// The notes screen's counts on a shared notebook's page: the read, praise and
// reply counts fetched from the group service's note activity (kept on the rows,
// never stored), praising and withdrawing, and the bar's reader and reply buttons.
#include <optional>

#include "app/focus/FocusAPI.h"
#include "app/focus/records/ShareNoteInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/NoteApi.h"
#include "app/notes/list/MyNotesViewController.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/notes/records/NoteInfo.h"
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

// Carries the result from the background block to the reply as plain values. The defaults mean
// failure without a message, which is what a missing reply or one that is not a JSON object leaves
// behind.
struct NoteCountsPraiseOutcome {
  bool succeeded = false;
  std::string text;
};

}  // namespace

// The null test on fileInfo must stay before the read of open. Any open value other than kPrivate
// counts as shared.
bool MyNotesViewController::countsPage() const {
  return myNotesType_ == 0 && !isSearch && fileInfo && fileInfo->open != NoteFileInfo::kPrivate;
}

void MyNotesViewController::getShareNote(bool) {
  if (!countsPage() || loadingShareNote) return;
  loadingShareNote = true;
  // With records from an earlier fetch the page already has something to show, so only the
  // system's network indicator turns on; otherwise the page's own spinner runs.
  if (!shareNoteArray.empty()) {
    UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  } else if (countSpinner_) {
    countSpinner_->setHidden(false);
    countSpinner_->startAnimating();
  }
  // These are copied before the request is queued, so the background block reads no member of the
  // screen while the screen may be changing.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string bookCid = fileInfo->fileCid;
  const std::string word = search_ ? search_->searchWord() : std::string();
  // The reply holds the screen weakly: a slow request does not keep a closed page alive, and its
  // late reply returns early.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<MyNotesViewController>(self()),
      [uid, bookCid, word] { return FocusAPI::getOwerShareNoteInfo(uid, bookCid, word); },
      [weak = std::weak_ptr<MyNotesViewController>(self())](const std::optional<FocusAPI::ShareNoteReply>& reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Cleared before the result is looked at, so a failed fetch does not block the next one.
        screen->loadingShareNote = false;
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (screen->countSpinner_) {
          screen->countSpinner_->stopAnimating();
          screen->countSpinner_->setHidden(true);
        }
        const std::string text = reply ? reply->msg : std::string();
        // Failure here means a reply without data. A missing reply skips this branch and goes on
        // with an empty record list.
        if (reply && !reply->data) {
          screen->cellNeedBottom = false;
          screen->myTableView_->loadDataFaild();
          if (!text.empty()) screen->showAndDismissMessage(text);
          screen->refreshMyTableView();
          return;
        }
        // No reply at all counts as an empty list: nothing changes but the bars show.
        std::vector<std::shared_ptr<ShareNoteInfo>> records;
        if (reply && reply->data) records = *reply->data;
        // Matches records to rows by client id. Notebook rows are skipped, a note without a record
        // keeps the counts it had, and if two records share an id the first one wins.
        for (Row& row : screen->myDataSource_) {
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
        // Stored even when empty, and then the next getShareNote shows the spinner again.
        screen->shareNoteArray = records;
        screen->cellNeedBottom = true;
        // Comes after the counts and cellNeedBottom are set, so any redraw from here on finds the
        // new values.
        screen->myTableView_->loadDataSucceed();
        if (!records.empty() && !text.empty()) screen->showAndDismissMessage(text);
      });
}

void MyNotesViewController::praiseShareNote(int64_t praise, const std::shared_ptr<NoteInfo>& note) {
  // The busy mark is set here, before the request is queued, so a second fast tap
  // finds it and sends nothing.
  if (!note || isPraisingNote) return;
  // One flag serves the whole screen, so a tap on another note is also ignored until this reply
  // arrives.
  isPraisingNote = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The client id is preferred; noteId stands in when the note has none.
  const std::string relation = note->noteCid.empty() ? note->noteId : note->noteCid;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), std::weak_ptr<MyNotesViewController>(self()),
      [uid, relation, praise] {
        const std::optional<Json> reply =
            praise == 1 ? NoteApi::praiseNote(uid, relation) : NoteApi::cancelPraiseNote(uid, relation);
        NoteCountsPraiseOutcome outcome;
        if (reply && reply->is_object()) {
          // The flag must be read first because it picks the key for the text: "msg" on success,
          // "errorMsg" on failure. A missing key gives an empty text.
          outcome.succeeded = JsonValues::flag(reply->value("result", Json()));
          outcome.text = JsonValues::text(reply->value(outcome.succeeded ? "msg" : "errorMsg", Json())).value_or("");
        }
        return outcome;
      },
      [weak = std::weak_ptr<MyNotesViewController>(self()), note, praise](const NoteCountsPraiseOutcome& outcome) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->isPraisingNote = false;
        // The note is changed only after success, so a failure has nothing to undo.
        if (!outcome.succeeded) {
          if (!outcome.text.empty()) screen->showAndDismissMessage(outcome.text);
          return;
        }
        // Adjusts the local count without a new fetch: 5 becomes 6 on praise and 4 on withdrawal.
        // Withdrawing at 0 gives -1, which the next line raises to 0.
        note->praiseCount += praise == 1 ? 1 : -1;
        if (note->praiseCount < 0) note->praiseCount = 0;
        note->isPraise = praise == 1;
        // The row is searched for now, by pointer, because the list may have changed since the
        // tap. If the note is no longer listed, nothing is reloaded.
        for (size_t n = 0; n < screen->myDataSource_.size(); ++n) {
          const auto* row = std::get_if<std::shared_ptr<NoteInfo>>(&screen->myDataSource_[n]);
          if (row && *row == note) {
            screen->myTableView_->tableView().reloadRowsAtIndexPaths(
                {NSIndexPath::indexPathForRow(static_cast<int64_t>(n), 0)}, UITableViewRowAnimationNone);
            break;
          }
        }
      });
}

void MyNotesViewController::didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) {
  auto list = ScreenMakers::make(kReadListScreen, Json{{"toShowNoteReadMemberList", true},
                                                       {"noteCid", noteCid},
                                                       {"createrId", createrId},
                                                       {"title", kReadListTitle}});
  if (!list) return;
  // Must be set before the push, since the navigation controller reads it while pushing.
  list->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(list, true);
}
