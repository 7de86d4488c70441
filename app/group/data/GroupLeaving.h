#pragma once

#include <string>

#include "app/group/data/GroupAPI.h"

class GroupInfo;

// Leaving a group from a groups list, the one way every list of the groups home
// does it: the dismiss request when the user may dismiss the group, else the quit
// request. Either, once the service accepts it, also deletes the user's rows of the
// group (its unread and mute state, its member state) from the device store. Blocking; run on a work queue.
class GroupLeaving {
 public:
  // What a list shows when a change had no reply.
  static constexpr const char* kNoReplyText = "解析返回状态码失败!";
  static GroupAPI::Reply quitOrDismiss(const GroupInfo& group, const std::string& uid);
  // The same with the choice made by the caller (a screen whose rights come from its opener).
  static GroupAPI::Reply quitOrDismiss(const GroupInfo& group, const std::string& uid, bool dismiss);
  static bool mayDismiss(const GroupInfo& group);
  static bool mayQuit(const GroupInfo& group);
  // A reply whose "result" is 1.
  static bool succeeded(const GroupAPI::Reply& reply);
  // The reply's text under `key` ("" when there is none).
  static std::string replyText(const GroupAPI::Reply& reply, const char* key);
};
