#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kits/chat/EMError.h"

class EMGroup;
class MemberInfo;

// A member screen's removals while the chat kit has not answered them: the row goes
// at once, and comes back in its place should the chat server refuse. The kit
// answers the removals of a group in their order (`groupDidUpdateInfo`).
class GroupChatMemberRemovals {
 public:
  using Members = std::vector<std::shared_ptr<MemberInfo>>;
  enum class Answer { NotOurs, Done, Refused };

  // Takes the member out of `members` and asks the kit to remove it from the group;
  // false (nothing asked) when it is not in the list.
  bool remove(Members& members, const std::shared_ptr<MemberInfo>& member, const std::string& groupId);
  // The kit's answer about `group`: settles the oldest removal of `groupId`; on an
  // error the member goes back to its place in `members`.
  Answer answer(Members& members, const std::shared_ptr<EMGroup>& group, const std::string& groupId,
                const EMErrorPtr& error);
  bool pending() const { return !pending_.empty(); }

 private:
  std::vector<std::pair<std::shared_ptr<MemberInfo>, size_t>> pending_;
};
