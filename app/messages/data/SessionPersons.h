#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DispatchQueue;
class EMConversation;
class EMGroup;
class PersonInfo;
class SessionPersonCache;

// The persons the messages tab's rows name: a single chat's partner, or a group's
// first members (course chats left out), looked up in the tab's cache, then in the
// contacts database, and the rest asked of the user service in one request (kept in
// the database as well). A group the kit does not know yet is fetched first, and a
// course group marks its conversation. The work runs on the tab's own serial person
// queue; `done` comes back on the main queue while this lives.
class SessionPersons : public std::enable_shared_from_this<SessionPersons> {
 public:
  using Conversations = std::vector<std::shared_ptr<EMConversation>>;

  SessionPersons();

  // Synchronous, on the calling queue (the person queue).
  void getPersonInfos(const std::string& chatId, bool isGroup);
  void requestPersonInfos(const std::vector<std::string>& uids);
  void resolvePersonsOf(const Conversations& conversations);

  // On the person queue, then `done` on the main queue.
  void aysnc_getPersonInfos(const std::string& chatId, bool isGroup, std::function<void()> done);
  void resolveAsync(Conversations conversations, std::function<void()> done);

  // The cached person of the chat id (an empty one when none), with the id as its uid.
  std::shared_ptr<PersonInfo> personInfoByChatId(const std::string& chatId) const;
  const std::shared_ptr<SessionPersonCache>& cache() const { return cache_; }

  // A group whose description carries a course marks its conversation as that
  // course's (once).
  static void markCourseConversation(EMConversation& conversation, const EMGroup& group);

 private:

  std::shared_ptr<SessionPersonCache> cache_;
  std::shared_ptr<DispatchQueue> queue_;
};
