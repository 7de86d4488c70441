#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// What a group's manager does to a member on the group service: removes the member,
// or makes the member a manager or a plain member again. Each request runs off the
// main queue and its answer comes back on the main queue while `owner` lives, read as
// the user is told it. The list screens change their rows themselves.
namespace MemberActs {

inline constexpr char kNoReplyText[] = "解析返回状态码失败!";

// Whether the service took the act ("result" 1), the text to show (its "msg" when it
// did, its "errorMsg" when it refused, kNoReplyText without an answer), and the
// group's member count a removal's answer gives ("data"."allMemCount").
struct Outcome {
  bool done = false;
  std::string text;
  std::optional<int64_t> memberCount;
};
using Answer = std::function<void(const Outcome&)>;

Outcome read(const std::optional<Json>& reply);
void removeMember(std::weak_ptr<const void> owner, const std::string& groupId, const std::string& memberUid,
                  Answer answer);
// `type` 1 makes a manager, 2 a plain member.
void changeRole(std::weak_ptr<const void> owner, const std::string& groupId, const std::string& memberUid,
                int64_t type, Answer answer);

}  // namespace MemberActs
