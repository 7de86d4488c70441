#pragma once

#include <functional>
#include <string>

#include "platform/core/Json.h"

// What the login flows need of the contacts subsystem, reached through entries
// that subsystem sets when it is built: a new chat account for a user whose chat
// login was refused (`ContactsAPI::reSetIMAccount`) and the clearing of the
// contacts cache on a logout (`ContactsSqlite`). Until then the entries answer
// nothing and clear nothing. Set them before the first login; any thread reads.
class AccountHooks {
 public:
  // The contacts service's reply for the user's uuid: an object whose "msg"
  // holds "username" and "password"; null when there is none.
  using ResetImAccount = std::function<Json(const std::string& uuid)>;
  using ClearContactsCache = std::function<void()>;

  static void setResetImAccount(ResetImAccount entry);
  static void setClearContactsCache(ClearContactsCache entry);

  static Json reSetIMAccount(const std::string& uuid);
  static void clearContactsCache();
};
