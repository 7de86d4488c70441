#include "app/petal/data/NewPetalArchives.h"

#include <mutex>

#include "app/foundation/PrivateDocuments.h"
#include "app/petal/data/records/NewPetalVersionModel.h"
#include "app/petal/data/records/NewpetalConfigModel.h"
#include "platform/core/NSCoder.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/NSKeyedUnarchiver.h"

namespace new_petal_archives_detail {

// One petal's rules, the element of the configuration file's root list.
class NewpetalConfigList : public NSCoding {
 public:
  static constexpr const char* kClassName = "NewpetalConfigList";
  static constexpr const char* kRulesKey = "rules";

  std::vector<std::shared_ptr<NewpetalConfigModel>> rules;

  void encodeWithCoder(NSCoder& coder) const override {
    std::vector<NSCodingPtr> objects;
    for (const auto& rule : rules) {
      if (rule) objects.push_back(rule);
    }
    coder.encodeObjects(objects, kRulesKey);
  }
  void initWithCoder(const NSCoder& coder) override {
    rules = coder.decodeObjectsForKey<NewpetalConfigModel>(kRulesKey).value_or(rules);
  }
};

std::string fileInStoreFolder(const char* name) {
  return PrivateDocuments::folder() + "/fvRes/" + name;
}

}  // namespace new_petal_archives_detail

void NewPetalArchives::registerClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    NSCodingRegistry& registry = NSCodingRegistry::shared();
    registry.registerClass<NewpetalConfigModel>(NewpetalConfigModel::kClassName);
    registry.registerClass<NewPetalVersionModel>(NewPetalVersionModel::kClassName);
    registry.registerClass<new_petal_archives_detail::NewpetalConfigList>(
        new_petal_archives_detail::NewpetalConfigList::kClassName);
  });
}

std::string NewPetalArchives::configPath() { return new_petal_archives_detail::fileInStoreFolder(kConfigFileName); }

std::string NewPetalArchives::versionPath() { return new_petal_archives_detail::fileInStoreFolder(kVersionFileName); }

bool NewPetalArchives::saveConfig(const Rules& rules) {
  if (rules.size() != kPetalCount) return false;
  registerClasses();
  std::vector<NSCodingPtr> lists;
  for (const auto& petalRules : rules) {
    auto list = std::make_shared<new_petal_archives_detail::NewpetalConfigList>();
    list->rules = petalRules;
    lists.push_back(std::move(list));
  }
  return NSKeyedArchiver::archiveRootObjects(lists, configPath());
}

std::optional<NewPetalArchives::Rules> NewPetalArchives::loadConfig() {
  registerClasses();
  const auto lists =
      NSKeyedUnarchiver::unarchiveObjectsWithFile<new_petal_archives_detail::NewpetalConfigList>(configPath());
  if (!lists || lists->size() != kPetalCount) return std::nullopt;
  Rules rules;
  for (const auto& list : *lists) rules.push_back(list->rules);
  return rules;
}

bool NewPetalArchives::saveVersion(const NewPetalVersionModel& version) {
  registerClasses();
  return NSKeyedArchiver::archiveRootObject(version, versionPath());
}

std::shared_ptr<NewPetalVersionModel> NewPetalArchives::loadVersion() {
  registerClasses();
  return NSKeyedUnarchiver::unarchiveObjectWithFile<NewPetalVersionModel>(versionPath());
}
