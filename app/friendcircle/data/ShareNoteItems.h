#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Json.h"

class FriendActivityViewModel;
class NoteInfo;
class ShareNoteInfo;

// An item of the shared-note screens: a shared note (person and notebook lists) or
// an item of the newest notes and topics (the feed).
using ShareNoteItem = std::variant<std::shared_ptr<ShareNoteInfo>, std::shared_ptr<FriendActivityViewModel>>;

// A model a praise change is reported with.
using ShareNotePraiseModel =
    std::variant<std::shared_ptr<FriendActivityViewModel>, std::shared_ptr<ShareNoteInfo>, std::shared_ptr<NoteInfo>>;

// One page of a shared-note request as the screens take it in.
struct ShareNotePage {
  std::string msg;
  std::optional<int64_t> totalPage;  // when the reply gave a number
  int64_t totalCount = 0;
  std::optional<std::vector<ShareNoteItem>> data;  // none: the load failed
};

// The rules the list and its search view share on their items.
namespace ShareNoteItems {

// The feed kind sent for a notes-tab filter: 0 → 1, 1 → 4, 2 → 2, 3 → 3, others 1.
int64_t feedKindForSelectType(int64_t selectType);
// Runs the request of a list (type 2: the newest feed, else the shared notes of a
// person, a notebook or a word) and reads its reply. Call off the main thread; the
// feed's items are marked `isMyFriend` (the user's own and the friends').
struct Query {
  int64_t type = 0;
  int64_t selectType = 0;
  std::string uid, uids, fuid, notebookId, notebookCid, gid, keywords;
  int64_t page = 1;
  int64_t maxW = 0;
};
ShareNotePage load(const Query& query);

// The items of a page not already in the list (same cid; same viewModelId among
// items of the same kind), in the page's order.
std::vector<ShareNoteItem> filterDuplicateObject(const std::vector<ShareNoteItem>& list,
                                                 const std::vector<ShareNoteItem>& page);
// Whether a list item is the item a praise change was reported for.
bool praiseMatches(const ShareNoteItem& item, const ShareNotePraiseModel& model);
// Copies `isPraise` and `praiseCount` of the model into the item.
void copyPraise(const ShareNoteItem& item, const ShareNotePraiseModel& model);

// Asks for the newest form of a feed item (`kind`: FocusAPI's topic or note update
// kind) on a queue of its own; `completion` runs on the main thread when one came.
void updateNewestTopicOrNote(const std::string& id, int64_t kind,
                             std::function<void(std::shared_ptr<FriendActivityViewModel>)> completion);

// Field access across the two kinds.
bool isTopic(const ShareNoteItem& item);
std::string idOf(const ShareNoteItem& item);  // cid or viewModelId
std::string createrOf(const ShareNoteItem& item);
void setMyFriend(const ShareNoteItem& item);
void setReadCount(const ShareNoteItem& item, int64_t count);
// Marks every item created by one of the ids, or by the user, as a friend's.
void markFriends(std::vector<ShareNoteItem>& items, const Json& friendIds, const std::string& uid);

}  // namespace ShareNoteItems
