/*
 * Works out what the messages tab shows: reminder rows, row order, unread counts and badge text.
 * ReminderSources::fetch() gathers the replies, reminderRows() turns them into rows,
 * listedConversations() picks the chats, and orderRows() merges the two lists and applies the
 * sticky list. The model holds no state of its own; what lasts between calls is the pair of row
 * flags that reminderRows() writes to the user defaults.
 */
#include "app/messages/data/MessageCentreModel.h"

#include <algorithm>
#include <charconv>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendCheckInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/mail/data/MailCommon.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMMessage.h"

namespace message_centre_model_detail {

// Leading spaces are skipped by hand because from_chars accepts none. Parsing stops at the first
// character that is no digit, so " 1700x" gives 1700. Text without a number, or with one too large
// for 64 bits, gives 0.
int64_t int64Of(const std::string& text) {
  int64_t value = 0;
  const char* begin = text.data();
  while (begin != text.data() + text.size() && *begin == ' ') ++begin;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

bool storedFlag(const std::string& key) {
  // boolForKey alone could not tell a flag stored as false from one that was never stored; the
  // latter counts as true here.
  const Json stored = NSUserDefaults::standardUserDefaults().objectForKey(key);
  return stored.is_null() ? true : NSUserDefaults::standardUserDefaults().boolForKey(key);
}

int64_t storedSeenTime() {
  const auto text = NSUserDefaults::standardUserDefaults().stringForKey(
      MessageCentreModel::userKey(MessageCentreModel::kLatestFriendCheckTime));
  return text ? int64Of(*text) : 0;
}

// The pending join requests a group check reports (0 unless "msg" is "1").
int64_t pendingJoinRequests(const GroupAPIResult* group) {
  if (!group || group->values.empty() || group->msg() != "1" || !group->lastestCheckInfo) return 0;
  // A negative count is raised to 0, so it cannot lower the totals it is added to.
  return std::max<int64_t>(0, group->lastestCheckInfo->unReadCount);
}

// Categories of other types get no row and add nothing to the total of reminderRows();
// startupNoticeCount() does not apply this test.
bool isShownCategory(uint64_t type) {
  return type == 1 || type == 3 || type == 5 || type == 6 || type == 7 || type == 8;
}

}  // namespace message_centre_model_detail

// Each request fills only its own source, so one that fails leaves the other two usable.
ReminderSources ReminderSources::fetch(const std::string& uid) {
  ReminderSources sources;
  if (auto group = GroupAPI::getLastestCheckGroupInfo(uid))
    sources.group = std::make_shared<const GroupAPIResult>(std::move(*group));
  if (auto asks = ContactsAPI::getFriendAsks(uid)) sources.friendAsks = std::move(*asks);
  if (const auto species = ContactsAPI::messageGetSpecies(uid); species && species->is_object()) {
    const auto data = species->find("data");
    if (data != species->end() && data->is_object()) {
      const auto list = data->find("list");
      if (list != data->end() && list->is_array()) sources.categories = *list;
    }
  }
  return sources;
}

// The uid keeps the settings of several accounts on one device apart: uid 42 and "hasValidation"
// give "42.hasValidation".
std::string MessageCentreModel::userKey(const char* name) {
  return stringWithFormat("%@.%@", BaseUserConfigInfo::getUserUID(), std::string(name));
}

MessageCentreModel::ReminderLoad MessageCentreModel::reminderRows(
    const ReminderSources& sources, const std::function<void(SessionRemindInfo&)>& mailRow) {
  namespace detail = message_centre_model_detail;
  ReminderLoad load;
  // Leaves before the flags are written. Otherwise a load that brought nothing would store true
  // for a flag that had no value yet.
  if (!sources.hasData()) return load;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();

  // The stored flag can be raised below but not lowered, so the row stays when the pending count
  // falls back to 0, until something stores false.
  bool groupFlag = detail::storedFlag(userKey(kHasValidation));
  std::string groupTime;
  // A count of 1 or more also proves that the group and its check info are not null, which the
  // block relies on.
  if (const int64_t pending = detail::pendingJoinRequests(sources.group.get()); pending >= 1) {
    load.validationCount = pending;
    groupFlag = true;
    groupTime = sources.group->lastestCheckInfo->checkTime;
  } else if (sources.group && sources.group->msg() == "1" && sources.group->lastestCheckInfo) {
    groupTime = sources.group->lastestCheckInfo->checkTime;
  }
  defaults.setBool(groupFlag, userKey(kHasValidation));
  // Only a reply whose "msg" reads as 0 turns the row off; with no reply, or one without "msg", it
  // stays on.
  const bool groupRowEnabled = !sources.group || !sources.group->has("msg") || sources.group->number("msg") != 0;

  // The seen time is read but not moved on, so the same requests count as new again on the next
  // load until the stored time changes.
  const int64_t seen = detail::storedSeenTime();
  int64_t newest = seen;
  bool friendFlag = detail::storedFlag(userKey(kHasApplication));
  for (const auto& ask : sources.friendAsks) {
    const int64_t inserted = ask ? detail::int64Of(ask->insertTime) : 0;
    // Compares with the seen time, not with the newest so far, so that each new request counts.
    // With seen at 100 and times 90, 120 and 110, the count is 2 and newest ends at 120.
    if (inserted <= seen) continue;
    ++load.applicationCount;
    friendFlag = true;
    newest = std::max(newest, inserted);
  }
  defaults.setBool(friendFlag, userKey(kHasApplication));

  // The flag alone is not enough: without any request there is no row. Old requests with the flag
  // set give a row with count 0, timed at the stored seen time.
  if (friendFlag && !sources.friendAsks.empty()) {
    auto row = std::make_shared<SessionRemindInfo>();
    row->remindType = 4;
    row->iconStr = "friend_application.png";
    row->title = "好友验证";
    row->count = load.applicationCount;
    row->time = newest;
    load.rows.push_back(row);
  }
  if (groupFlag && groupRowEnabled) {
    auto row = std::make_shared<SessionRemindInfo>();
    row->remindType = 5;
    row->iconStr = "group_validated_pic.png";
    row->title = "小组验证";
    row->count = load.validationCount;
    row->time = groupTime.empty() ? 0 : detail::int64Of(groupTime);
    load.rows.push_back(row);
  }
  load.total = load.applicationCount + load.validationCount;

  for (const Json& category : sources.categories) {
    if (!category.is_object()) continue;
    auto row = std::make_shared<SessionRemindInfo>();
    row->remindType = 0;
    row->allCount = DictionaryValues::integer(category, "allCount");
    row->messageCategoryId = DictionaryValues::integer(category, "id");
    row->subTitle = DictionaryValues::text(category, "subtitle");
    row->extend_param = DictionaryValues::text(category, "extend_param");
    row->logoUrl = DictionaryValues::text(category, "logo");
    row->title = DictionaryValues::text(category, "name");
    row->count = DictionaryValues::integer(category, "noRead");
    row->time = DictionaryValues::integer(category, "updateTime");
    row->messageType = static_cast<uint64_t>(DictionaryValues::integer(category, "type"));
    if (!detail::isShownCategory(row->messageType)) continue;
    if (row->messageType == 7 && mailRow) mailRow(*row);
    load.total += row->count;
    load.rows.push_back(row);
  }
  return load;
}

// Unlike reminderRows(), this stores no flag and builds no rows. Two join requests, one newer
// friend request and a typed category with 5 unread give 8.
std::optional<int64_t> MessageCentreModel::startupNoticeCount(const ReminderSources& sources) {
  namespace detail = message_centre_model_detail;
  if (!sources.hasData()) return std::nullopt;
  int64_t count = detail::pendingJoinRequests(sources.group.get());
  const int64_t seen = detail::storedSeenTime();
  for (const auto& ask : sources.friendAsks)
    if (ask && detail::int64Of(ask->insertTime) > seen) ++count;
  for (const Json& category : sources.categories)
    if (category.is_object() && category.contains("type")) count += DictionaryValues::integer(category, "noRead");
  return count;
}

bool MessageCentreModel::isCourseConversation(const EMConversation& conversation) {
  return ChatTool::hasChatCourse(conversation);
}

std::string MessageCentreModel::rowId(const SessionRow& row) {
  if (const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&row)) {
    // The two request rows are built without a category id, so fixed names identify them.
    // orderRows() matches these ids against the sticky list.
    if ((*remind)->remindType == 4) return kFriendId;
    if ((*remind)->remindType == 5) return kGroupId;
    return std::to_string((*remind)->messageCategoryId);
  }
  const auto& conversation = std::get<std::shared_ptr<EMConversation>>(row);
  return conversation ? conversation->chatter() : "";
}

int64_t MessageCentreModel::rowTime(const SessionRow& row) {
  if (const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&row)) return (*remind)->time;
  const auto& conversation = std::get<std::shared_ptr<EMConversation>>(row);
  if (conversation) {
    if (const auto latest = conversation->latestMessage()) return latest->timestamp();
    const Json ext = conversation->ext();
    if (ext.is_object() && ext.contains("time")) return DictionaryValues::integer(ext, "time");
  }
  // A chat with neither a message nor a stored time counts as active right now and so sorts near
  // the top. Seconds become milliseconds to match the message timestamps.
  return static_cast<int64_t>(Clock::nowSeconds() * 1000);
}

std::vector<std::shared_ptr<EMConversation>> MessageCentreModel::listedConversations(
    const std::vector<std::shared_ptr<EMConversation>>& conversations) {
  std::vector<std::pair<int64_t, std::shared_ptr<EMConversation>>> timed;
  for (const auto& conversation : conversations) {
    if (!conversation || isCourseConversation(*conversation)) continue;
    const auto latest = conversation->latestMessage();
    // A chat without messages gets 0 and goes to the end here, whereas rowTime() would look
    // further for a time.
    timed.emplace_back(latest ? latest->timestamp() : 0, conversation);
  }
  std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::shared_ptr<EMConversation>> listed;
  for (auto& [time, conversation] : timed) listed.push_back(std::move(conversation));
  return listed;
}

std::vector<SessionRow> MessageCentreModel::orderRows(
    const std::vector<std::shared_ptr<SessionRemindInfo>>& reminders,
    const std::vector<std::shared_ptr<EMConversation>>& conversations, const Json& stickyList) {
  std::vector<std::pair<int64_t, SessionRow>> timed;
  // Reminders go in before the chats, and the stable sort keeps that order, so a reminder wins a
  // tie in time.
  for (const auto& remind : reminders) timed.emplace_back(remind->time, SessionRow(remind));
  for (const auto& conversation : conversations) {
    SessionRow row(conversation);
    timed.emplace_back(rowTime(row), row);
  }
  std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<SessionRow> rows;
  std::vector<std::string> ids;
  for (auto& [time, row] : timed) {
    // ids runs parallel to rows: an index found in one is used in the other, so every move below
    // must be made in both.
    ids.push_back(rowId(row));
    rows.push_back(std::move(row));
  }

  const Json sticky = stickyList.is_array() ? stickyList : Json::array();
  // Each entry that has a row moves it to the very top, so later entries end above earlier ones.
  // Rows A, B, C with the sticky entries B, C become B, A, C and then C, B, A.
  for (const Json& entry : sticky) {
    const std::string id = entry.is_object() ? DictionaryValues::text(entry, ChatTool::kId) : std::string();
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (id.empty() || found == ids.end()) continue;
    const size_t at = static_cast<size_t>(found - ids.begin());
    SessionRow row = rows[at];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
    rows.insert(rows.begin(), row);
    ids.erase(found);
    ids.insert(ids.begin(), id);
  }

  // The notices and mail rows stay among the first ten rows below the stuck ones.
  const size_t stuck = sticky.size();
  size_t kept = 0;
  // Starting at stuck keeps the unsigned difference i - stuck from wrapping below zero.
  for (size_t i = stuck; i < rows.size(); ++i) {
    const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&rows[i]);
    if (!remind || ((*remind)->messageType != 3 && (*remind)->messageType != 7) || (*remind)->remindType != 0)
      continue;
    if (i - stuck < 10) {
      kept = i;
      continue;
    }
    SessionRow row = rows[i];
    // Taking a row out at i and putting it back further up leaves the rows after i in place, so
    // the loop skips none. As i is at least ten past stuck, both insert positions below exist even
    // after the erase.
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    if (kept == 0 || kept == 9) {
      // With nothing stuck and no such row among the first ten, one found at index 12 moves to
      // index 8 and kept becomes 10; the next, at index 15, then moves to index 9.
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(stuck + 8), row);
      if (kept == 0) kept = 10;
    } else {
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(stuck + 9), row);
    }
  }
  return rows;
}

std::optional<std::string> MessageCentreModel::tabBadgeText(int64_t total) {
  if (total <= 0) return std::nullopt;
  if (total >= 100) return std::string("99+");
  return stringWithFormat("%ld", static_cast<long>(total));
}

Json MessageCentreModel::courseUnreadRecord(const EMConversation& conversation) {
  const auto course = ChatTool::getChatCourse(conversation);
  Json record = {{"chatID", conversation.chatter()},
                 {"unReadMsgCount", conversation.unreadMessagesCount()},
                 {"classid", course ? course->classid : std::string()}};
  const auto latest = conversation.latestMessage();
  // Without a message, or with a timestamp below 1, the key is left out rather than set to 0, so
  // readers must test for it.
  if (latest && latest->timestamp() >= 1) record["latestMessageTimestamp"] = latest->timestamp();
  return record;
}

MessageCentreModel::Unread MessageCentreModel::unreadCounts(
    const std::vector<std::shared_ptr<EMConversation>>& conversations) {
  Unread unread;
  // Course chats count towards all but not towards listed. A chat with 3 unread and a course chat
  // with 2 give all 5 and listed 3; the course chat also gets a record if its chat id is not
  // empty.
  for (const auto& conversation : conversations) {
    if (!conversation) continue;
    const int64_t count = conversation->unreadMessagesCount();
    unread.all += count;
    if (isCourseConversation(*conversation)) {
      if (!conversation->chatter().empty()) unread.courseRecords.push_back(courseUnreadRecord(*conversation));
    } else {
      unread.listed += count;
    }
  }
  return unread;
}

bool MessageCentreModel::mentionsUser(const Json& messageExt, const std::string& uid) {
  // An empty uid is refused first, so it cannot match an entry whose own uid text is empty.
  if (uid.empty() || !messageExt.is_object()) return false;
  const auto list = messageExt.find("atToInfo");
  if (list == messageExt.end() || !list->is_array()) return false;
  for (const Json& entry : *list)
    if (entry.is_object() && DictionaryValues::text(entry, "uid") == uid) return true;
  return false;
}

bool MessageCentreModel::mailboxBound() {
  const auto name = MailCommon::getUserName();
  const auto password = MailCommon::getPassWd();
  return name && !name->empty() && password && !password->empty();
}
