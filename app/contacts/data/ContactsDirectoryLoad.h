#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/contacts/data/ContactsDirectory.h"

class DepartmentInfo;
class PersonInfo;

// The loading of the unit's directory for the contacts home and the contacts list:
// the contacts cache first; the service's answer on a worker, one fetch of a screen
// at a time, written back to the cache, one write at a time, so that the cache
// always holds the last complete answer; and the shown top-level departments. It
// counts the fetches begun and the loads the screen applied.
class ContactsDirectoryLoad {
 public:
  using Persons = ContactsDirectory::Persons;
  using Departments = ContactsDirectory::Departments;

  struct Cached {
    Persons persons;
    Departments departments;  // empty when none is stored
  };
  // The cached persons of list `kind` (ContactsSqlite's kinds, 0 for every person) and
  // the cached departments; nothing when no person of that kind is stored.
  static std::optional<Cached> readCache(int64_t kind);

  // Fetches the signed-in user's unit on a worker and stores a directory that brought
  // something; `done(owner, directory)` runs on the main queue while `owner` lives.
  template <class Owner>
  void getDataFromServer(std::weak_ptr<Owner> owner, std::function<void(Owner&, ContactsDirectory)> done) {
    begin();
    fetch([owner = std::move(owner), done = std::move(done)](ContactsDirectory directory) {
      if (const std::shared_ptr<Owner> alive = owner.lock()) done(*alive, std::move(directory));
    });
  }
  // The screen shows a load (from the cache or the service).
  void applied();

  bool isLoadingData() const { return isLoadingData_; }
  int64_t serverLoads() const { return serverLoads_; }
  int64_t loadsApplied() const { return loadsApplied_; }

  // A downloaded directory into the contacts cache, on a worker, one write at a
  // time; the directory replaces the stored one in one transaction, so a failed write
  // keeps the old rows.
  static void saveDataToSqlite(Persons persons, Departments departments);
  // Waits until the cache writes begun so far are done (tests).
  static void waitForCacheWrites();

  // The departments of level "1" among `all` that `shown` keeps, in order, each
  // marked `hasSubDept` when a department of `all` names it as its parent.
  static Departments checkDeptLevel(const Departments& all, const std::function<bool(const DepartmentInfo&)>& shown);

 private:
  void begin();
  void fetch(std::function<void(ContactsDirectory)> answer);

  std::shared_ptr<std::mutex> dataLock_ = std::make_shared<std::mutex>();
  bool isLoadingData_ = false;
  int64_t serverLoads_ = 0;
  int64_t loadsApplied_ = 0;
};
