#include "platform/core/NSCodingRegistry.h"

#include <utility>

NSCodingRegistry& NSCodingRegistry::shared() {
  static NSCodingRegistry registry;
  return registry;
}

bool NSCodingRegistry::add(const std::string& className, std::type_index type,
                           std::function<NSCodingPtr()> factory) {
  std::lock_guard lock(mutex_);
  const auto name = names_.find(type);
  const bool nameTaken = factories_.count(className) > 0;
  if (name != names_.end() || nameTaken) return name != names_.end() && name->second == className;
  factories_.emplace(className, std::move(factory));
  names_.emplace(type, className);
  return true;
}

std::optional<std::string> NSCodingRegistry::classNameOf(const NSCoding& object) const {
  std::lock_guard lock(mutex_);
  const auto name = names_.find(typeid(object));
  if (name == names_.end()) return std::nullopt;
  return name->second;
}

NSCodingPtr NSCodingRegistry::makeObject(const std::string& className) const {
  std::function<NSCodingPtr()> factory;
  {
    std::lock_guard lock(mutex_);
    const auto found = factories_.find(className);
    if (found == factories_.end()) return nullptr;
    factory = found->second;
  }
  return factory();
}
