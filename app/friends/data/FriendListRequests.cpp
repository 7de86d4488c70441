/*
 * Runs the contact calls behind a friend list one after another on the calling thread, gathers
 * their results in one Loaded value, and turns the answers to starring and removing into what is
 * shown. In load the first call decides the rest: without friends, or with an empty list, neither
 * the counts nor the group members are asked for. The two outcome functions only translate an
 * answer and touch no shared state. The one thing shared here is the notebook callback, kept
 * behind a mutex so that it can be set on one thread and fetched on another.
 */
#include "app/friends/data/FriendListRequests.h"

#include <mutex>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/DictionaryValues.h"

namespace FriendListRequests {

namespace {

// Created on first use and never deleted, so a worker still running while static objects are
// destroyed at exit finds a live mutex.
std::mutex& notebookShareMutex() {
  static std::mutex* shared = new std::mutex();
  return *shared;
}

FriendGroupNotebookShare& notebookShare() {
  static auto* shared = new FriendGroupNotebookShare();
  return *shared;
}

}  // namespace

void setFriendGroupNotebookShare(FriendGroupNotebookShare share) {
  std::lock_guard lock(notebookShareMutex());
  notebookShare() = std::move(share);
}

// Returns a copy made under the lock, so the caller runs the callback with the lock released and
// the callback may itself set a new one without deadlock. Before the first set the copy is an
// empty std::function, which throws when called, so test it first.
FriendGroupNotebookShare friendGroupNotebookShare() {
  std::lock_guard lock(notebookShareMutex());
  return notebookShare();
}

Loaded load(const Query& query) {
  Loaded loaded;
  std::optional<Persons>& friends = loaded.friends;
  // The callback writes to the local `loaded` by reference, so it has to run before load returns.
  friends = query.starred ? ContactsAPI::getFriends(0, 1, 0, [&loaded](int64_t count) { loaded.starred = count; })
                          : ContactsAPI::getFriends(0);
  if (friends && !friends->empty() && query.subscriptionCounts) {
    std::string uids;
    // The last uid gets a comma too: 7 and 9 become "7,9,".
    for (const auto& person : *friends) uids += person->uid + ",";
    // Without an object of counts the persons keep the count they came with and the load still
    // succeeds. With one, a uid it does not list is set to 0.
    if (auto counts = ContactsAPI::getSubscribeCountByUid(uids, query.unit); counts && counts->is_object())
      for (const auto& person : *friends)
        person->subscribeCount = counts->contains(person->uid) ? DictionaryValues::integer(*counts, person->uid) : 0;
  }
  if (friends && !friends->empty() && query.groupMembers) {
    auto answer = ContactsAPI::getFriendGroupMemberListWithUid(query.uid, query.friendGroupId, "1", "9999");
    // A refusal also drops the friends already loaded, so the caller sees a failed load together
    // with its error text. No answer at all keeps the friends and leaves `members` unset.
    if (answer && answer->contains("errorMsg")) {
      loaded.error = DictionaryValues::text(*answer, "errorMsg");
      friends.reset();
    } else if (answer) {
      std::vector<std::string> uids;
      // Without a "data" array `members` is still set, but empty, which differs from the unset
      // value after no answer.
      if (const auto data = answer->find("data"); data != answer->end() && data->is_array())
        for (const Json& item : *data)
          if (item.is_string()) uids.push_back(item.get<std::string>());
      loaded.members = std::move(uids);
    }
  }
  return loaded;
}

std::optional<Outcome> starred(const std::optional<Json>& answer, const std::string& fallback) {
  if (!answer) return std::nullopt;
  std::string text = fallback;
  if (const auto data = answer->find("data"); data != answer->end() && data->is_object()) {
    // The text is settled before the result is read, because a refusal without errorMsg uses it as
    // well: fallback "Done", no msg and result 0 give {false, "Done"}.
    const std::string msg = DictionaryValues::text(*data, "msg");
    if (!msg.empty()) text = msg;
  }
  const int64_t result = DictionaryValues::integer(*answer, "result");
  if (result == 1) return Outcome{true, text};
  if (result == 0) {
    const std::string error = DictionaryValues::text(*answer, "errorMsg");
    return Outcome{false, error.empty() ? text : error};
  }
  return std::nullopt;
}

std::optional<Outcome> removed(const std::optional<Json>& answer) {
  if (!answer) return std::nullopt;
  if (DictionaryValues::integer(*answer, "result") == 1) return Outcome{true, DictionaryValues::text(*answer, "msg")};
  // Here every result but 1 is a refusal, while starred gives nothing for a result it does not
  // know.
  return Outcome{false, DictionaryValues::text(*answer, "errorMsg")};
}

}  // namespace FriendListRequests
