/*
 * Sends a manager's removal or role change to the group service and turns the reply into an
 * `Outcome`. `removeMember` and `changeRole` both fetch the user's uid before leaving the calling
 * thread, make the request on the high-priority global queue and pass the reply through `read` to
 * the caller's `answer`.
 */
#include "app/group/data/MemberActs.h"

#include <utility>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"

namespace MemberActs {

// For example, {"result": 1, "msg": "ok", "data": {"allMemCount": 12}} gives done, "ok" and 12,
// while {"result": 0, "errorMsg": "no"} gives not done, "no" and no count.
Outcome read(const std::optional<Json>& reply) {
  Outcome outcome;
  if (!reply) {
    outcome.text = kNoReplyText;
    return outcome;
  }
  outcome.done = DictionaryValues::integer(*reply, "result") == 1;
  outcome.text = DictionaryValues::text(*reply, outcome.done ? "msg" : "errorMsg");
  // A refusal, or "data" that is missing or not an object, leaves the count unset, which callers
  // can tell from a count of 0.
  if (const Json* data = DictionaryValues::member(*reply, "data"); outcome.done && data && data->is_object())
    outcome.memberCount = DictionaryValues::integer(*data, "allMemCount");
  return outcome;
}

void removeMember(std::weak_ptr<const void> owner, const std::string& groupId, const std::string& memberUid,
                  Answer answer) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), std::move(owner),
      [uid, groupId, memberUid] { return GroupAPI::goDeleteMembersWithUUID(uid, groupId, memberUid); },
      [answer = std::move(answer)](GroupAPI::Reply reply) { answer(read(reply)); });
}

void changeRole(std::weak_ptr<const void> owner, const std::string& groupId, const std::string& memberUid,
                int64_t type, Answer answer) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), std::move(owner),
      [uid, groupId, memberUid, type] { return GroupAPI::goSetGroupManagerWithUUID(uid, groupId, memberUid, type); },
      [answer = std::move(answer)](GroupAPI::Reply reply) { answer(read(reply)); });
}

}  // namespace MemberActs
