#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/BaseApi.h"
#include "platform/core/Json.h"

class FriendActivityViewModel;
class GroupActivityInfo;
class PersonalActivityInfo;
class ShareDataInfo;
class ShareNoteInfo;

// What a focus feed request brings: the text to show (the network error, the
// service's refusal or its message), and when the service answered, the page
// totals and the records in reply order.
template <class Record>
struct FocusReply {
  std::string msg;
  // The reply's `result` as an integer; the personal feed only, from a status-200 answer.
  std::optional<int64_t> result;
  // `pageCount` and `allCount` of `data`: a number, or "" when absent or no
  // number; null when `data` was no object (or the operation has none).
  Json totalPage;
  Json totalCount;
  // Absent when the reply held no usable list (see FocusAPI).
  std::optional<std::vector<std::shared_ptr<Record>>> data;

  // `totalPage` as callers read it: "" and absent as 0.
  int64_t pageCount() const { return totalPage.is_number() ? totalPage.get<int64_t>() : 0; }
};

// The client of the focus feeds on the group service: class-level operations, each
// one blocking signed GET (call them off the main thread), keeping no state.
// Operations 1 to 6 answer a FocusReply, or nothing when no reply dictionary came;
// a status other than 200 gives only the network error text. The shared-note and
// newest-item feeds then ask the authors' statistics in the background, fill the
// records' `petalInfo` on the main queue and post kReloadNoteData.
class FocusAPI : public BaseApi {
 public:
  static constexpr const char* kDataActivity = "/apis/activity/dataActivity";
  static constexpr const char* kCircleActivity = "/apis/activity/circleActivity";
  static constexpr const char* kGetActivity = "/apis/activity/getActivity";
  static constexpr const char* kNoteActivity = "/apis/activity/noteActivity";
  static constexpr const char* kGetNewestNote = "/apis/note_note/getNewestNote";
  static constexpr const char* kGetUpdateNote = "/apis/note_note/getUpdateNote";

  static constexpr const char* kReloadNoteData = "reloadNoteData";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr int64_t kPageSize = 20;
  static constexpr int64_t kAllOnOnePage = 99999999;

  // The request `type` of the newest notes and topics by channel.
  enum NewestChannel : int64_t { kAllChannel = 1, kFriendsChannel = 2, kFollowedChannel = 3, kGroupsChannel = 4 };
  // The request `type` of a refreshed item.
  static constexpr int64_t kUpdateNoteType = 1;
  static constexpr int64_t kUpdateTopicType = 2;

  using ShareDataReply = FocusReply<ShareDataInfo>;
  using GroupActivityReply = FocusReply<GroupActivityInfo>;
  using PersonalActivityReply = FocusReply<PersonalActivityInfo>;
  using ShareNoteReply = FocusReply<ShareNoteInfo>;
  using NewestReply = FocusReply<FriendActivityViewModel>;

  // 1. Resources that followed users shared.
  static std::optional<ShareDataReply> getFocusShareData(const std::string& uid, int64_t page);
  // 2. The friends' activity in groups.
  static std::optional<GroupActivityReply> getFocusGroupActivity(const std::string& uid, int64_t page);
  // 3. One person's note and group activity, seen by the current user.
  static std::optional<PersonalActivityReply> getPersonalActivity(const std::string& uid,
                                                                  const std::string& currentUid, int64_t page);
  // 4. Shared notes of friends, a person (`fuid`), a notebook (its cid wins over
  // its id), a friend group or a search word; page 0 asks page 1, size 0 asks 20.
  static std::optional<ShareNoteReply> getFocusShareNote(const std::string& uid, const std::string& fuid,
                                                         const std::string& notebBookId,
                                                         const std::string& noteBookCid, const std::string& contSize,
                                                         int64_t page, int64_t pageSize, int64_t maxW,
                                                         const std::string& keywords,
                                                         const std::string& friendGroupId);
  // 5. The counters of the user's own shared notes of a notebook, all on one page.
  static std::optional<ShareNoteReply> getOwerShareNoteInfo(const std::string& uid, const std::string& noteBookCid,
                                                            const std::string& keywords);
  // 6. The newest shared notes and group topics of a channel (NewestChannel).
  static std::optional<NewestReply> getNewShareNotesAndCircles(const std::string& uid, const std::string& uids,
                                                               int64_t page, int64_t pageSize, int64_t type,
                                                               const std::string& keywords);
  // 7. The current state of one note (type 1, its cid) or topic (type 2, its id):
  // nothing without a successful reply, an empty record for a payload of another kind.
  static std::shared_ptr<FriendActivityViewModel> updateNewNote(const std::string& uid, const std::string& resId,
                                                                int64_t type, int64_t maxW);

 private:
  static std::string focusUrl(const char* path);
};
