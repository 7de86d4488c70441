#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// The users' chat accounts on the chat server beside the service (account = uid).
// The keeper is set by whoever runs that server (scripts/run's chat peer, the
// end-to-end tests' loopback Prosody); it registers an account with its password.
// The service makes each password itself, once per account and process, from the
// secure random source, and hands it out only in the user's own login reply.
// Without a keeper the login carries no chat account.
class ServiceChatAccounts {
 public:
  using Keeper = std::function<bool(const std::string& account, const std::string& password)>;
  static void setKeeper(Keeper keeper);
  // {"username", "password"} of the uid's account, registered first; nothing
  // without a keeper or when the chat server refused it.
  static std::optional<Json> accountFor(const std::string& uid);
};
