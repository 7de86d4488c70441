/*
 * Removes a member from the screen's list before the kit answers, and remembers it with its index
 * in a first-in, first-out list. `answer` takes the oldest entry and drops it on success or puts
 * the member back on an error.
 */
#include "app/messages/data/settings/GroupChatMemberRemovals.h"

#include <algorithm>

#include "app/group/data/records/MemberInfo.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"

bool GroupChatMemberRemovals::remove(Members& members, const std::shared_ptr<MemberInfo>& member,
                                     const std::string& groupId) {
  const auto place = std::find(members.begin(), members.end(), member);
  if (place == members.end()) return false;
  // The index has to be taken before the erase, which invalidates `place`.
  pending_.emplace_back(member, static_cast<size_t>(place - members.begin()));
  members.erase(place);
  EaseMob::sharedInstance().chatManager().asyncRemoveOccupants({member->createrId}, groupId);
  return true;
}

GroupChatMemberRemovals::Answer GroupChatMemberRemovals::answer(Members& members, const std::shared_ptr<EMGroup>& group,
                                                                const std::string& groupId, const EMErrorPtr& error) {
  if (!group || group->groupId() != groupId || pending_.empty()) return Answer::NotOurs;
  // The pair is copied, so the member survives the erase of its entry.
  const auto [member, place] = pending_.front();
  pending_.erase(pending_.begin());
  if (!error) return Answer::Done;
  // The list may have shrunk meanwhile: place 5 in a list of 3 is cut to 3, the end.
  members.insert(members.begin() + static_cast<std::ptrdiff_t>(std::min(place, members.size())), member);
  return Answer::Refused;
}
