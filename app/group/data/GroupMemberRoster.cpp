/*
 * Keeps managers and plain members in two lists in which a uid is meant to appear once. Pages fill
 * the lists, and role changes move a row between them. Friend uids are held apart from the rows,
 * so they should be set before takePage marks a page's members. Null members are dropped on entry,
 * which is why the lookups dereference rows unchecked.
 */
#include "app/group/data/GroupMemberRoster.h"

#include <algorithm>

#include "app/group/data/records/MemberInfo.h"

namespace {

using MemberList = std::vector<std::shared_ptr<MemberInfo>>;

MemberList::iterator findMember(MemberList& list, const std::string& uid) {
  return std::find_if(list.begin(), list.end(), [&](const auto& listed) { return listed->createrId == uid; });
}

bool holdsMember(const MemberList& list, const std::string& uid) {
  return std::any_of(list.begin(), list.end(), [&](const auto& listed) { return listed->createrId == uid; });
}

}  // namespace

bool GroupMemberRoster::isFriend(const std::string& uid) const {
  return std::find(friends_.begin(), friends_.end(), uid) != friends_.end();
}

void GroupMemberRoster::takePage(int64_t page, const MemberList& members, const std::string& me) {
  if (page == 1) {
    managers_.clear();
    members_.clear();
  }
  for (const auto& member : members) {
    if (!member) continue;
    // Marked before the duplicate check, so the incoming object carries the mark even when it is
    // not listed.
    if (isFriend(member->createrId) || member->createrId == me) member->attentioned = 1;
    if (holdsMember(managers_, member->createrId) || holdsMember(members_, member->createrId)) continue;
    (member->memberManageType != 0 ? managers_ : members_).push_back(member);
  }
}

void GroupMemberRoster::removeMember(const MemberInfo& member) {
  for (auto* list : {&managers_, &members_}) {
    if (const auto at = findMember(*list, member.createrId); at != list->end()) {
      list->erase(at);
      return;
    }
  }
}

void GroupMemberRoster::changeRole(const std::shared_ptr<MemberInfo>& member) {
  const bool made = member->newManageType == 1;
  member->memberManageType = made ? MemberInfo::kManager : 0;
  auto& from = made ? members_ : managers_;
  auto& to = made ? managers_ : members_;
  // The listed object is preferred over the caller's. Holding it in a shared pointer keeps it
  // alive while its row is erased from the old list.
  std::shared_ptr<MemberInfo> own = member;
  if (const auto at = findMember(from, member->createrId); at != from.end()) {
    own = *at;
    from.erase(at);
  }
  own->memberManageType = member->memberManageType;
  own->newManageType = member->newManageType;
  // Keeps a repeated change from listing the same uid twice.
  if (!holdsMember(to, own->createrId)) to.push_back(own);
}

void GroupMemberRoster::setFriend(MemberInfo& member, bool on) {
  member.attentioned = on ? 1 : 0;
  if (!on) {
    friends_.erase(std::remove(friends_.begin(), friends_.end(), member.createrId), friends_.end());
  } else if (!isFriend(member.createrId)) {
    friends_.push_back(member.createrId);
  }
}
