#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class PersonInfo;

// The friend list's requests and what their answers mean, with no screen: the load
// of the friends (with the starred count, each friend's subscription count, or a
// friend group's members, by the list's mode), and the outcomes of starring and of
// removing a friend as the list shows them.
namespace FriendListRequests {

using Persons = std::vector<std::shared_ptr<PersonInfo>>;

struct Query {
  bool starred = false;  // the list with its starred section
  bool subscriptionCounts = false;
  bool groupMembers = false;
  std::string uid, friendGroupId, unit;
};
struct Loaded {
  std::optional<Persons> friends;  // none: the load failed
  std::optional<int64_t> starred;
  std::optional<std::vector<std::string>> members;  // the friend group's member uids
  std::string error;  // the service's text when the group's members were refused
};
// Call off the main thread.
Loaded load(const Query& query);

// What the list shows after an answer: `done` when the change went through, and the
// toast. Nothing for no answer (and, for a star, an unknown result).
struct Outcome {
  bool done = false;
  std::string text;
};
// A star set or taken away: the answer's data.msg or `fallback` on success, its
// errorMsg (else the same text) on a refusal.
std::optional<Outcome> starred(const std::optional<Json>& answer, const std::string& fallback);
// A friend removed: the answer's msg on success, its errorMsg otherwise.
std::optional<Outcome> removed(const std::optional<Json>& answer);

// A friend group's members changed: share the group's notebook with them. The
// notes fill this in; it runs on a worker queue.
using FriendGroupNotebookShare =
    std::function<void(const std::string& friendGroupId, const std::vector<std::string>& memberUids)>;
void setFriendGroupNotebookShare(FriendGroupNotebookShare share);
FriendGroupNotebookShare friendGroupNotebookShare();

}  // namespace FriendListRequests
