#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Json.h"

class EMConversation;
class FriendCheckInfo;
class SessionRemindInfo;
struct GroupAPIResult;

// One row of the messages tab: a reminder row or a chat conversation.
using SessionRow = std::variant<std::shared_ptr<SessionRemindInfo>, std::shared_ptr<EMConversation>>;

// What the three reminder requests brought; a request that brought nothing is an
// empty source.
struct ReminderSources {
  std::shared_ptr<const GroupAPIResult> group;  // the join-request check, nullptr when none came
  std::vector<std::shared_ptr<FriendCheckInfo>> friendAsks;
  Json categories = Json::array();  // the species reply's "data" "list"

  bool hasData() const { return group || !friendAsks.empty() || !categories.empty(); }
  // The three requests for the user, one after the other, on the calling thread.
  static ReminderSources fetch(const std::string& uid);
};

// The rules of the messages tab that need no screen: the reminder rows, the order
// of the rows, the counts and the badges.
class MessageCentreModel {
 public:
  static constexpr const char* kFriendId = "FriendId";
  static constexpr const char* kGroupId = "GroupId";
  static constexpr const char* kContactId = "ContactId";
  static constexpr const char* kHasApplication = "hasApplication";
  static constexpr const char* kLatestFriendCheckTime = "latestFriendCheckTimeStr";
  static constexpr const char* kHasValidation = "hasValidation";
  // Its userInfo is the list of course chat records itself (courseUnreadRecord).
  static constexpr const char* kCourseUnreadNotification = "KNOTIFICATION_CHATCOURSE_UNREADMESSAGE_CHANGE";

  // The per-user defaults key: the uid, a dot, the name.
  static std::string userKey(const char* name);

  struct ReminderLoad {
    std::vector<std::shared_ptr<SessionRemindInfo>> rows;
    int64_t applicationCount = 0;
    int64_t validationCount = 0;
    int64_t total = 0;
  };
  // The reminder rows of a load, storing the two row flags; `mailRow` fills a mail
  // row before its count is added.
  static ReminderLoad reminderRows(const ReminderSources& sources,
                                   const std::function<void(SessionRemindInfo&)>& mailRow);
  // The launch's reminder count: join requests, newer friend requests and every
  // category that has a type; nothing when no source brought anything.
  static std::optional<int64_t> startupNoticeCount(const ReminderSources& sources);

  static bool isCourseConversation(const EMConversation& conversation);
  static std::string rowId(const SessionRow& row);
  // Milliseconds: the latest message, else the extension's "time", else now.
  static int64_t rowTime(const SessionRow& row);
  // Conversations that are no course chats, newest message first.
  static std::vector<std::shared_ptr<EMConversation>> listedConversations(
      const std::vector<std::shared_ptr<EMConversation>>& conversations);
  // Reminder rows and conversations by time, the stuck ones first (the most
  // recently stuck on top), the notices and mail rows among the first ten below them.
  static std::vector<SessionRow> orderRows(const std::vector<std::shared_ptr<SessionRemindInfo>>& reminders,
                                           const std::vector<std::shared_ptr<EMConversation>>& conversations,
                                           const Json& stickyList);

  // The tab item's badge: none for 0 or less, the number up to 99, "99+" above.
  static std::optional<std::string> tabBadgeText(int64_t total);
  struct Unread {
    int64_t all = 0;      // every conversation, course chats included
    int64_t listed = 0;   // the conversations that are no course chats
    Json courseRecords = Json::array();
  };
  static Unread unreadCounts(const std::vector<std::shared_ptr<EMConversation>>& conversations);
  // {chatID, unReadMsgCount, classid[, latestMessageTimestamp]}.
  static Json courseUnreadRecord(const EMConversation& conversation);

  // A mailbox is bound (account name and password stored): only then is it asked.
  static bool mailboxBound();

  // Whether a group message's mention list names the user.
  static bool mentionsUser(const Json& messageExt, const std::string& uid);
};
