/*
 * Patches single rows of the shared-note list, so that a change made elsewhere needs no new page
 * load. Broadcasts and direct calls bring an id or a praise model, the matching item is looked up
 * through the host's accessors, and the table is reloaded once the item has changed. The accessors
 * are asked anew each time, because the list, the table and the search view may each be null.
 * Fresh data arrives in callbacks that hold this object weakly, so an answer that comes after its
 * end is dropped.
 */
#include "app/friendcircle/screens/ShareNoteListUpdates.h"

#include <algorithm>

#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/friendcircle/screens/ShareNoteListViewController.h"
#include "app/friendcircle/screens/ShareNoteSearchView.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSNotificationCenter.h"

ShareNoteListUpdates::~ShareNoteListUpdates() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// Must be called on an object already owned by a shared_ptr, since shared_from_this() throws
// otherwise; the constructor could not do this.
void ShareNoteListUpdates::observe(bool topics) {
  auto self = shared_from_this();
  auto& center = NSNotificationCenter::defaultCenter();
  if (topics)
    center.addObserver(self, &ShareNoteListUpdates::refreshSingleNewestTopicOrNote,
                       ShareNoteListViewController::kRefreshSingleTopic);
  center.addObserver(self, &ShareNoteListUpdates::refreshSingleNewestTopicOrNote,
                     ShareNoteListViewController::kRefreshSingleNote);
  // The note's contents are ignored here: a petal change reloads the whole table instead of
  // looking up one row.
  center.addObserver(self, FocusAPI::kReloadNoteData, nullptr,
                     [](ShareNoteListUpdates& updates, const NSNotification&) { updates.reloadPetalInTableViewCell(); });
  center.addObserver(self, &ShareNoteListUpdates::cancelTopicFinished,
                     ShareNoteListViewController::kCancelTopicFinished);
}

void ShareNoteListUpdates::reloadTable() {
  if (UIMyTableView* table = host_.table()) table->reloadData();
}

void ShareNoteListUpdates::reloadPetalInTableViewCell() { reloadTable(); }

void ShareNoteListUpdates::refreshSingleNewestTopicOrNote(const NSNotification& note) {
  std::vector<ShareNoteItem>* items = host_.items();
  // A broadcast that arrives during a page load is dropped, not queued, and this return keeps it
  // from the search view too.
  if (!items || host_.isLoading()) return;
  const bool topic = note.name == ShareNoteListViewController::kRefreshSingleTopic;
  const std::string id = DictionaryValues::text(note.userInfo, topic ? "topicId" : "noteCid");
  const std::weak_ptr<ShareNoteListUpdates> weak = shared_from_this();
  for (const ShareNoteItem& item : *items) {
    if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item)) {
      if ((*feed)->isTopic != topic || (*feed)->viewModelId != id) continue;
      const auto old = *feed;
      ShareNoteItems::updateNewestTopicOrNote(
          id, topic ? FocusAPI::kUpdateTopicType : FocusAPI::kUpdateNoteType,
          [weak, old](std::shared_ptr<FriendActivityViewModel> fresh) {
            auto updates = weak.lock();
            std::vector<ShareNoteItem>* listed = updates ? updates->host_.items() : nullptr;
            if (!listed) return;
            // The list may have changed since the request went out, so the row is found again by
            // pointer identity, not by index. If the old object is no longer listed, the answer is
            // discarded.
            for (ShareNoteItem& at : *listed) {
              const auto* shown = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&at);
              if (!shown || *shown != old) continue;
              // The new object replaces the old one whole, so these two values have to be carried
              // over first.
              fresh->petalInfo = old->petalInfo;
              fresh->isMyFriend = old->isMyFriend;
              at = fresh;
              updates->reloadTable();
              return;
            }
          });
      break;
    }
    const auto& record = std::get<std::shared_ptr<ShareNoteInfo>>(item);
    if (topic || record->cid != id) continue;
    ShareNoteItems::updateNewestTopicOrNote(
        id, FocusAPI::kUpdateNoteType, [weak, record](std::shared_ptr<FriendActivityViewModel> fresh) {
          auto updates = weak.lock();
          if (!updates) return;
          // Unlike a feed item, a record is edited in place: the list shares this object, so no
          // second lookup is needed.
          record->title = fresh->title;
          record->content = fresh->content;
          record->petalInfo = fresh->petalInfo;
          record->readCount = fresh->readCount;
          record->praiseCount = fresh->praiseCount;
          record->replyCount = fresh->replyCount;
          record->isPraise = fresh->isPraise;
          updates->reloadTable();
        });
    break;
  }
  if (ShareNoteSearchView* search = host_.searchView()) search->refreshSingleNewestTopicOrNote(note);
}

void ShareNoteListUpdates::refreshPraiseCountWithModel(const ShareNotePraiseModel& model) {
  std::vector<ShareNoteItem>* items = host_.items();
  for (size_t i = 0; items && i < items->size(); ++i) {
    if (!ShareNoteItems::praiseMatches((*items)[i], model)) continue;
    // The copy comes before the reload, because the cell is rebuilt from the item. An item's index
    // is its row in section 0, so item 4 reloads row 4 alone.
    ShareNoteItems::copyPraise((*items)[i], model);
    if (UIMyTableView* table = host_.table())
      table->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)},
                                                UITableViewRowAnimationFade);
    break;
  }
  if (ShareNoteSearchView* search = host_.searchView()) search->refreshPraiseCountWithModel(model);
}

void ShareNoteListUpdates::cancelTopicFinished(const NSNotification& note) {
  std::vector<ShareNoteItem>* items = host_.items();
  if (!items) return;
  // This broadcast spells its key "topicID", while the refresh broadcast above is read with
  // "topicId".
  const std::string topicId = DictionaryValues::text(note.userInfo, "topicID");
  const auto at = std::find_if(items->begin(), items->end(), [&](const ShareNoteItem& item) {
    const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item);
    return feed && (*feed)->isTopic && (*feed)->viewModelId == topicId;
  });
  if (at != items->end()) {
    items->erase(at);
    reloadTable();
  }
  if (ShareNoteSearchView* search = host_.searchView()) search->reloadDataAndDeleteNote(topicId);
}
