#pragma once

#include "platform/core/NSCoding.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>

// The record classes that keyed archives may hold, by the class name written into
// the archive. Archiving a record of an unregistered class fails; an archive that
// names an unregistered class reads as nothing. Each layer registers its own
// classes (the user-interface layer its colour) before it archives. Thread-safe.
class NSCodingRegistry {
 public:
  static NSCodingRegistry& shared();

  // True when registered now or already registered with the same type; false when
  // the name or the type is already taken by another registration.
  template <class T>
  bool registerClass(const std::string& className) {
    static_assert(std::is_base_of_v<NSCoding, T>);
    return add(className, typeid(T), [] { return std::make_shared<T>(); });
  }

  // The class name of a registered record's type.
  std::optional<std::string> classNameOf(const NSCoding& object) const;
  // A new record of the named class; nullptr when the name is not registered.
  NSCodingPtr makeObject(const std::string& className) const;

 private:
  bool add(const std::string& className, std::type_index type, std::function<NSCodingPtr()> factory);

  mutable std::mutex mutex_;
  std::map<std::string, std::function<NSCodingPtr()>> factories_;
  std::map<std::type_index, std::string> names_;
};
