/*
 * Fetches feed lists over HTTP and turns the JSON replies into records. Each list operation builds
 * its parameters, sends the request and passes the reply to readFocusReply, with a shape naming
 * the fields to keep and a function that makes one record. A caller sees no value for an unusable
 * reply, a summary without data for a failure, or a summary with records. Two of the operations
 * also ask for the authors' statistics, which are written later into the same shared records and
 * announced by a notification. The single-item update reads its reply by itself.
 */
#include "app/focus/data/FocusAPI.h"

#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/focus/data/records/FocusFeedItems.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/focus/data/records/PersonalActivityInfo.h"
#include "app/focus/data/records/ShareDataInfo.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSNotificationCenter.h"

namespace {

// How an operation reads its reply beyond the common steps.
struct FocusReplyShape {
  bool readsResult = false;     // the personal feed keeps `result`
  bool readsTotals = true;      // `pageCount` (all but the own-note counters)
  bool readsCount = false;      // `allCount` (shared notes, newest items)
  // When set, a missing or malformed `list` gives an empty vector; otherwise the summary has no
  // data, which a caller can tell apart from an empty page.
  bool missingListIsEmpty = false;
};

Json focusTotal(const Json& data, const char* key) {
  auto it = data.find(key);
  // A number is passed on unchanged. A missing or non-numeric total becomes an empty JSON string,
  // not 0 or null, so callers must check the type before counting with it.
  return it != data.end() && it->is_number() ? *it : Json("");
}

// The common reading of operations 1 to 6; `make` turns one object of the list
// into a record, or nullptr to skip it.
template <class Record, class Make>
std::optional<FocusReply<Record>> readFocusReply(const std::optional<Json>& reply, const FocusReplyShape& shape,
                                                 Make make) {
  if (!reply || !reply->is_object()) return std::nullopt;
  FocusReply<Record> summary;
  // The transport status comes first: unless it is 200, the body is not read and the fixed network
  // message is used.
  if (DictionaryValues::integer(*reply, BaseApi::kStatusCodeKey) != 200) {
    summary.msg = FocusAPI::kNetworkErrorText;
    return summary;
  }
  const int64_t result = DictionaryValues::integer(*reply, "result");
  // Stored before the failure test, so the personal feed also reports a result of 0.
  if (shape.readsResult) summary.result = result;
  // A result of 0 means the server refused the request, and its text is then under `errorMsg`
  // instead of `msg`.
  if (result == 0) {
    summary.msg = DictionaryValues::text(*reply, "errorMsg");
    return summary;
  }
  summary.msg = DictionaryValues::text(*reply, "msg");
  auto data = reply->find("data");
  // Without a `data` object only the message is returned, even for shapes that turn a missing list
  // into an empty one.
  if (data == reply->end() || !data->is_object()) return summary;
  if (shape.readsTotals) summary.totalPage = focusTotal(*data, "pageCount");
  if (shape.readsCount) summary.totalCount = focusTotal(*data, "allCount");
  auto list = data->find("list");
  const bool isList = list != data->end() && list->is_array();
  if (!isList && !shape.missingListIsEmpty) return summary;
  std::vector<std::shared_ptr<Record>> records;
  if (isList) {
    for (const Json& item : *list) {
      // Entries that are not objects, or for which `make` gives nullptr, are dropped. A list of 20
      // with 2 such entries yields 18 records, so the count does not show whether more pages
      // follow.
      if (!item.is_object()) continue;
      if (auto record = make(item)) records.push_back(std::move(record));
    }
  }
  summary.data = std::move(records);
  return summary;
}

// The authors' statistics of a page, asked in the background; the records get
// their badges on the main queue, then the lists hear kReloadNoteData.
template <class Record, class Name>
void lookUpFocusPetals(const std::vector<std::shared_ptr<Record>>& records, Name name) {
  std::vector<PetalPublic> users;
  for (const auto& record : records) {
    // Records without a creator id are left out of the request. An author is listed once per
    // record, so three notes by one person give three entries.
    if (record->createrId.empty()) continue;
    PetalPublic user;
    user.userName = name(*record);
    user.uid = record->createrId;
    users.push_back(std::move(user));
  }
  // The callback copies the vector of shared pointers, which keeps the records alive until the
  // answer comes, even if the caller has dropped its summary.
  TongInfoHelper::getPetalInfoByUidArray(users, [records](const TongInfoHelper::TongMap& statistics) {
    for (const auto& record : records) {
      auto found = statistics.find(record->createrId);
      // An author missing from the answer gets nullptr, which also removes a badge set before.
      record->petalInfo =
          found == statistics.end() ? nullptr : TongInfoHelper::convertPersonTongInfo2PetalInfo(found->second);
    }
    // Posted once after the whole loop, so listeners find all the badges of the page in place.
    NSNotificationCenter::defaultCenter().postNotificationName(FocusAPI::kReloadNoteData);
  });
}

Json focusPagedParams(const std::string& uid, int64_t page) {
  return Json{{"uid", uid}, {"page", page}, {"pageSize", FocusAPI::kPageSize}};
}

}  // namespace

std::string FocusAPI::focusUrl(const char* path) { return ServiceHosts::groupHost() + path; }

std::optional<FocusAPI::ShareDataReply> FocusAPI::getFocusShareData(const std::string& uid, int64_t page) {
  auto reply = httpGetWithUrl(focusUrl(kDataActivity), focusPagedParams(uid, page), true, true);
  // The default shape reads the page total only, and a reply without a list leaves the data unset.
  return readFocusReply<ShareDataInfo>(reply, {}, FocusFeedItems::shareData);
}

std::optional<FocusAPI::GroupActivityReply> FocusAPI::getFocusGroupActivity(const std::string& uid, int64_t page) {
  auto reply = httpGetWithUrl(focusUrl(kCircleActivity), focusPagedParams(uid, page), true, true);
  return readFocusReply<GroupActivityInfo>(reply, {}, FocusFeedItems::groupActivity);
}

std::optional<FocusAPI::PersonalActivityReply> FocusAPI::getPersonalActivity(const std::string& uid,
                                                                             const std::string& currentUid,
                                                                             int64_t page) {
  const Json params{{"uid", uid}, {"myUid", currentUid}, {"page", page}, {"pageSize", kPageSize}, {"types", "4,5"}};
  auto reply = httpGetWithUrl(focusUrl(kGetActivity), params, true, true);
  FocusReplyShape shape;
  shape.readsResult = true;
  return readFocusReply<PersonalActivityInfo>(reply, shape, PersonalActivityInfo::parserPersonalActivityInfo);
}

std::optional<FocusAPI::ShareNoteReply> FocusAPI::getFocusShareNote(
    const std::string& uid, const std::string& fuid, const std::string& notebBookId, const std::string& noteBookCid,
    const std::string& contSize, int64_t page, int64_t pageSize, int64_t maxW, const std::string& keywords,
    const std::string& friendGroupId) {
  Json params{{"uid", uid}, {"fuid", fuid}};
  // Only one of the two notebook keys is sent, and the cid wins whenever it is not empty.
  if (!noteBookCid.empty()) {
    params["notebookCid"] = noteBookCid;
  } else {
    params["notebookId"] = notebBookId;
  }
  params["contSize"] = contSize;
  params["maxW"] = maxW;
  // Zero stands for the default in both paging values: page 0 asks for page 1, and a size of 0 for
  // kPageSize.
  params["page"] = page == 0 ? 1 : page;
  params["pageSize"] = pageSize == 0 ? kPageSize : pageSize;
  params["kw"] = keywords;
  params["friendsGroupId"] = friendGroupId;
  auto reply = httpGetWithUrl(focusUrl(kNoteActivity), params, true, true);
  FocusReplyShape shape;
  shape.readsCount = true;
  shape.missingListIsEmpty = true;
  auto summary = readFocusReply<ShareNoteInfo>(reply, shape, [](const Json& item) {
    return FocusFeedItems::shareNote(item, false);
  });
  // Only a summary with records starts the lookup. The summary shares those records, so the badges
  // appear in what the caller already holds.
  if (summary && summary->data)
    lookUpFocusPetals(*summary->data, [](const ShareNoteInfo& note) { return note.createrName; });
  return summary;
}

std::optional<FocusAPI::ShareNoteReply> FocusAPI::getOwerShareNoteInfo(const std::string& uid,
                                                                       const std::string& noteBookCid,
                                                                       const std::string& keywords) {
  // The same uid is sent as reader and as owner, and everything is requested as a single page,
  // which is why the totals are not read below.
  const Json params{{"uid", uid},      {"fuid", uid},       {"notebookId", ""},
                    {"notebookCid", noteBookCid},           {"contSize", 1},
                    {"maxW", 0},       {"page", 1},         {"pageSize", kAllOnOnePage},
                    {"kw", keywords}};
  auto reply = httpGetWithUrl(focusUrl(kNoteActivity), params, true, true);
  FocusReplyShape shape;
  shape.readsTotals = false;
  shape.missingListIsEmpty = true;
  return readFocusReply<ShareNoteInfo>(reply, shape,
                                       [](const Json& item) { return FocusFeedItems::shareNote(item, true); });
}

std::optional<FocusAPI::NewestReply> FocusAPI::getNewShareNotesAndCircles(const std::string& uid,
                                                                         const std::string& uids, int64_t page,
                                                                         int64_t pageSize, int64_t type,
                                                                         const std::string& keywords) {
  // Page and size are sent as given; unlike in getFocusShareNote, zero is not replaced by a
  // default.
  const Json params{{"uid", uid},   {"uids", uids}, {"page", page}, {"pageSize", pageSize},
                    {"type", type}, {"kw", keywords}};
  auto reply = httpGetWithUrl(focusUrl(kGetNewestNote), params, true, true);
  FocusReplyShape shape;
  shape.readsCount = true;
  shape.missingListIsEmpty = true;
  auto summary = readFocusReply<FriendActivityViewModel>(reply, shape, FocusFeedItems::friendActivity);
  if (summary && summary->data)
    lookUpFocusPetals(*summary->data, [](const FriendActivityViewModel& item) { return item.name; });
  return summary;
}

std::shared_ptr<FriendActivityViewModel> FocusAPI::updateNewNote(const std::string& uid, const std::string& resId,
                                                                 int64_t type, int64_t maxW) {
  const Json params{{"uid", uid}, {"resId", resId}, {"type", type}, {"maxW", maxW}};
  auto reply = httpGetWithUrl(focusUrl(kGetUpdateNote), params, true);
  // Every failure ends in nullptr with no message, so the caller cannot tell a lost connection
  // from a refusal.
  if (!reply || !reply->is_object() || DictionaryValues::integer(*reply, "result") == 0) return nullptr;
  // Here `msg` carries the item itself, while in the list replies it is text. If it is missing,
  // updatedItem is given a null JSON value.
  auto payload = reply->find("msg");
  return FocusFeedItems::updatedItem(payload == reply->end() ? Json() : *payload);
}
