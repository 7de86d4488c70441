#include "app/contacts/data/ContactsDirectoryLoad.h"

#include <algorithm>
#include <condition_variable>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

namespace contacts_directory_load_detail {

// One cache write at a time, and a way for tests to wait for those begun.
struct CacheWrites {
  std::mutex saveLock;
  std::mutex countLock;
  std::condition_variable idle;
  int running = 0;
};

CacheWrites& cacheWrites() {
  static auto* writes = new CacheWrites();
  return *writes;
}

}  // namespace contacts_directory_load_detail

std::optional<ContactsDirectoryLoad::Cached> ContactsDirectoryLoad::readCache(int64_t kind) {
  ContactsSqlite store;
  if (!store.enumPersonInfoList(kind)) return std::nullopt;
  Cached cached;
  cached.persons = store.arrayDataOf<PersonInfo>();
  if (cached.persons.empty()) return std::nullopt;
  if (store.enumDepartmentInfoList()) cached.departments = store.arrayDataOf<DepartmentInfo>();
  return cached;
}

void ContactsDirectoryLoad::begin() {
  isLoadingData_ = true;
  ++serverLoads_;
}

void ContactsDirectoryLoad::applied() {
  isLoadingData_ = false;
  ++loadsApplied_;
}

void ContactsDirectoryLoad::fetch(std::function<void(ContactsDirectory)> answer) {
  const std::string unit = BaseUserConfigInfo::getppFidString();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  auto lock = dataLock_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [unit, uid, lock] {
        std::lock_guard guard(*lock);
        ContactsDirectory load = ContactsDirectory::fetch(unit, uid);
        if (load.delivered()) saveDataToSqlite(load.memberCopies(), load.departments());
        return load;
      },
      std::move(answer));
}

// A cache write runs on its own worker, one at a time.
void ContactsDirectoryLoad::saveDataToSqlite(Persons persons, Departments departments) {
  auto& writes = contacts_directory_load_detail::cacheWrites();
  {
    std::lock_guard count(writes.countLock);
    ++writes.running;
  }
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::Default),
                                [persons = std::move(persons), departments = std::move(departments)] {
                                  auto& writes = contacts_directory_load_detail::cacheWrites();
                                  {
                                    std::lock_guard save(writes.saveLock);
                                    ContactsSqlite().saveDirectory(persons, departments);
                                  }
                                  std::lock_guard count(writes.countLock);
                                  --writes.running;
                                  writes.idle.notify_all();
                                });
}

void ContactsDirectoryLoad::waitForCacheWrites() {
  auto& writes = contacts_directory_load_detail::cacheWrites();
  std::unique_lock count(writes.countLock);
  writes.idle.wait(count, [&writes] { return writes.running == 0; });
}

ContactsDirectoryLoad::Departments ContactsDirectoryLoad::checkDeptLevel(
    const Departments& all, const std::function<bool(const DepartmentInfo&)>& shown) {
  Departments top;
  for (const auto& department : all)
    if (department->level == "1" && shown(*department)) top.push_back(department);
  for (const auto& department : top)
    department->hasSubDept = std::any_of(all.begin(), all.end(), [&department](const auto& other) {
      return other->pid == department->departmentId;
    });
  return top;
}
