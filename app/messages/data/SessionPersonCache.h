#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class PersonInfo;

// The messages tab's persons by chat id (the uid): written on the tab's person
// queue, read by its rows on the main thread, so every access takes the lock.
class SessionPersonCache {
 public:
  // A group's row, and the lookups that fill it, stop at this many members missing
  // from the dictionary.
  static constexpr size_t kMaxMemberMisses = 7;

  std::shared_ptr<PersonInfo> find(const std::string& chatId) const;
  void store(const std::string& chatId, std::shared_ptr<PersonInfo> person);
  // Replaces only persons already held.
  void replaceKnown(const std::map<std::string, std::shared_ptr<PersonInfo>>& persons);
  bool contains(const std::string& chatId) const;
  bool empty() const;
  std::map<std::string, std::shared_ptr<PersonInfo>> snapshot() const;

  // The dictionary, else the contacts database (a hit is kept here).
  std::shared_ptr<PersonInfo> lookUp(const std::string& chatId);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<PersonInfo>> persons_;
};
