/*
 * Keeps persons in a map by chat id, in front of the contacts database. The lock is held for one
 * access to the map at a time; lookUp() chains find(), a database query and store() without
 * holding it in between.
 */
#include "app/messages/data/SessionPersonCache.h"

#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"

std::shared_ptr<PersonInfo> SessionPersonCache::find(const std::string& chatId) const {
  std::lock_guard lock(mutex_);
  const auto found = persons_.find(chatId);
  return found == persons_.end() ? nullptr : found->second;
}

void SessionPersonCache::store(const std::string& chatId, std::shared_ptr<PersonInfo> person) {
  if (chatId.empty() || !person) return;
  std::lock_guard lock(mutex_);
  persons_[chatId] = std::move(person);
}

void SessionPersonCache::replaceKnown(const std::map<std::string, std::shared_ptr<PersonInfo>>& persons) {
  std::lock_guard lock(mutex_);
  for (const auto& [chatId, person] : persons) {
    auto found = persons_.find(chatId);
    // A null person in the update leaves the held one in place.
    if (found != persons_.end() && person) found->second = person;
  }
}

bool SessionPersonCache::contains(const std::string& chatId) const {
  std::lock_guard lock(mutex_);
  return persons_.count(chatId) > 0;
}

bool SessionPersonCache::empty() const {
  std::lock_guard lock(mutex_);
  return persons_.empty();
}

std::map<std::string, std::shared_ptr<PersonInfo>> SessionPersonCache::snapshot() const {
  std::lock_guard lock(mutex_);
  // The map is copied under the lock, but the persons in it are still shared with the cache.
  return persons_;
}

std::shared_ptr<PersonInfo> SessionPersonCache::lookUp(const std::string& chatId) {
  if (chatId.empty()) return nullptr;
  // The mutex is not recursive, so lookUp() must not hold it while calling find() or store().
  if (auto person = find(chatId)) return person;
  ContactsSqlite contacts;
  if (!contacts.selectPersonInfo(chatId)) return nullptr;
  const auto found = contacts.arrayDataOf<PersonInfo>();
  if (found.empty()) return nullptr;
  store(chatId, found.front());
  return found.front();
}
