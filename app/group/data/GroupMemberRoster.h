#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class MemberInfo;

// The rows of the member list, without a window: the creator and managers, the
// plain members, and the user's friends among them. A member is known by its uid,
// since the member search hands over other objects for the same people.
class GroupMemberRoster {
 public:
  // Sorts a page of members into the two lists (page 1 replaces them): the user and
  // friends read as friends; a member already listed (whose role changed here) stays
  // where it is and is not listed twice.
  void takePage(int64_t page, const std::vector<std::shared_ptr<MemberInfo>>& members, const std::string& me);
  // The member's row gone from whichever list holds it.
  void removeMember(const MemberInfo& member);
  // The member's new role (`newManageType` 1: manager, else plain member) taken, and
  // the list's own row for it moved to the other list (the member itself when none).
  void changeRole(const std::shared_ptr<MemberInfo>& member);
  // The member marked a friend or not, and the friends' uids changed to match.
  void setFriend(MemberInfo& member, bool on);

  void setFriends(std::vector<std::string> uids) { friends_ = std::move(uids); }
  bool isFriend(const std::string& uid) const;
  const std::vector<std::string>& friends() const { return friends_; }
  const std::vector<std::shared_ptr<MemberInfo>>& managers() const { return managers_; }
  const std::vector<std::shared_ptr<MemberInfo>>& members() const { return members_; }
  bool empty() const { return managers_.empty() && members_.empty(); }
  size_t held() const { return managers_.size() + members_.size(); }

 private:
  std::vector<std::shared_ptr<MemberInfo>> managers_;
  std::vector<std::shared_ptr<MemberInfo>> members_;
  std::vector<std::string> friends_;
};
