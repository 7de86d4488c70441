#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// A page command that waits for a login, kept as the login commands store it (its
// name, its user info and the login id whose rights it needs). On each change of
// user it is replayed while the user holds those rights, and kept for the next
// change; an entry without a login id, or whose rights are missing, is dropped.
class WebAppNextCommand {
 public:
  static constexpr const char* kNameKey = "NotificationName";
  static constexpr const char* kLoginIdKey = "loginId";
  static constexpr const char* kUserInfoKey = "userInfo";

  struct Command {
    std::string name;
    Json userInfo;
  };
  // Whether the user now holds the rights a login id asks for.
  using Rights = std::function<bool(int64_t loginId)>;

  const Json& entry() const { return entry_; }
  void set(Json entry) { entry_ = std::move(entry); }
  void clear() { entry_ = Json::object(); }
  // The command to run again now that the user changed, if any.
  std::optional<Command> replayOnUserChange(const Rights& rightsHold);

 private:
  Json entry_ = Json::object();
};
