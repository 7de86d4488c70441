/*
 * Leaves a group by dismissing or quitting it, depending on the dismiss right or on the caller's
 * choice. The service is asked first, and the local rows go only after it answers with a "result"
 * of 1, so a refused or failed request leaves the device store as it was. The service's reply is
 * returned in either case, for the caller to read with succeeded and replyText.
 */
#include "app/group/data/GroupLeaving.h"

#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/GroupAuthority.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

// Null when either level of rights is missing; mayDismiss and mayQuit then both answer false, and
// quitOrDismiss takes the quit request.
const GroupAuthority* leavingRights(const GroupInfo& group) {
  return group.userAuth ? group.userAuth->groupAuth.get() : nullptr;
}

}  // namespace

bool GroupLeaving::succeeded(const GroupAPI::Reply& reply) {
  const Json* result = reply ? DictionaryValues::member(*reply, "result") : nullptr;
  return result && JsonValues::integer(*result) == 1;
}

std::string GroupLeaving::replyText(const GroupAPI::Reply& reply, const char* key) {
  const Json* value = reply ? DictionaryValues::member(*reply, key) : nullptr;
  return value ? JsonValues::text(*value).value_or("") : std::string();
}

bool GroupLeaving::mayDismiss(const GroupInfo& group) {
  const GroupAuthority* rights = leavingRights(group);
  return rights && rights->dismiss == 1;
}

bool GroupLeaving::mayQuit(const GroupInfo& group) {
  const GroupAuthority* rights = leavingRights(group);
  return rights && rights->quit == 1;
}

GroupAPI::Reply GroupLeaving::quitOrDismiss(const GroupInfo& group, const std::string& uid) {
  return quitOrDismiss(group, uid, mayDismiss(group));
}

GroupAPI::Reply GroupLeaving::quitOrDismiss(const GroupInfo& group, const std::string& uid, bool dismiss) {
  GroupAPI::Reply reply = dismiss ? GroupAPI::goDismissGroupWithUUID(uid, group.groupId)
                                  : GroupAPI::escapeGroupWithUUID(uid, group.groupId);
  if (succeeded(reply)) {
    // The user's rows of a group they no longer belong to.
    GroupSqlite store;
    store.deleteGroupInfo(group);
    store.deleteMemberStateInfo(group);
  }
  return reply;
}
