#include "app/account/data/AccountHooks.h"

#include <mutex>

namespace {

struct AccountHookEntries {
  std::mutex mutex;
  AccountHooks::ResetImAccount resetImAccount;
  AccountHooks::ClearContactsCache clearContactsCache;
};

AccountHookEntries& accountHookEntries() {
  static AccountHookEntries entries;
  return entries;
}

}  // namespace

void AccountHooks::setResetImAccount(ResetImAccount entry) {
  std::lock_guard lock(accountHookEntries().mutex);
  accountHookEntries().resetImAccount = std::move(entry);
}

void AccountHooks::setClearContactsCache(ClearContactsCache entry) {
  std::lock_guard lock(accountHookEntries().mutex);
  accountHookEntries().clearContactsCache = std::move(entry);
}

Json AccountHooks::reSetIMAccount(const std::string& uuid) {
  ResetImAccount entry;
  {
    std::lock_guard lock(accountHookEntries().mutex);
    entry = accountHookEntries().resetImAccount;
  }
  return entry ? entry(uuid) : Json();
}

void AccountHooks::clearContactsCache() {
  ClearContactsCache entry;
  {
    std::lock_guard lock(accountHookEntries().mutex);
    entry = accountHookEntries().clearContactsCache;
  }
  if (entry) entry();
}
