#pragma once

#include <memory>

#include "platform/core/Json.h"

class FriendActivityViewModel;
class GroupActivityInfo;
class ShareDataInfo;
class ShareNoteInfo;

// The records of the focus feeds' items. Each reads one JSON object of a feed's
// list tolerantly: a missing or ill-typed member leaves its field at the default.
namespace FocusFeedItems {

// An item of the shared resources.
std::shared_ptr<ShareDataInfo> shareData(const Json& item);
// An item of the friends' group activity; its action text is the group one only.
std::shared_ptr<GroupActivityInfo> groupActivity(const Json& item);
// An item of the shared notes; `countsOnly` reads the cid and the counters alone.
std::shared_ptr<ShareNoteInfo> shareNote(const Json& item, bool countsOnly);
// An item of the newest notes and topics: type 1 with a `topic` object, type 2
// with a `note` object; nothing for any other item.
std::shared_ptr<FriendActivityViewModel> friendActivity(const Json& item);
// The record of a refreshed note or topic: the payload's `note` (type 2) or
// `topic` (type 1) read as above but never recommended; an empty record for
// anything else.
std::shared_ptr<FriendActivityViewModel> updatedItem(const Json& payload);

}  // namespace FocusFeedItems
