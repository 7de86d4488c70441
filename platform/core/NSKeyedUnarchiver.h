#pragma once

#include "platform/core/NSCoding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Reads what NSKeyedArchiver wrote. Archives come from files and settings that
// may be damaged, so everything is checked: the document must be a keyed archive
// of a known version, at most kMaxArchiveBytes long, nested at most kMaxDepth
// records and lists deep; every class name must be registered and every record
// must be of the class its reader asks for; every value must be of the kind its
// key is read as. Any failure gives nothing (never a half-read record).
class NSKeyedUnarchiver {
 public:
  template <class T>
  static std::shared_ptr<T> unarchiveObjectWithData(std::span<const uint8_t> bytes) {
    return std::dynamic_pointer_cast<T>(rootObject(bytes));
  }
  template <class T>
  static std::optional<std::vector<std::shared_ptr<T>>> unarchiveObjectsWithData(std::span<const uint8_t> bytes) {
    return typed<T>(rootObjects(bytes));
  }
  template <class T>
  static std::shared_ptr<T> unarchiveObjectWithFile(const std::string& path) {
    const std::optional<std::string> bytes = readFile(path);
    return bytes ? unarchiveObjectWithData<T>(asBytes(*bytes)) : nullptr;
  }
  template <class T>
  static std::optional<std::vector<std::shared_ptr<T>>> unarchiveObjectsWithFile(const std::string& path) {
    const std::optional<std::string> bytes = readFile(path);
    if (!bytes) return std::nullopt;
    return unarchiveObjectsWithData<T>(asBytes(*bytes));
  }

  // The root record, of any registered class.
  static NSCodingPtr rootObject(std::span<const uint8_t> bytes);
  // The root list of records.
  static std::optional<std::vector<NSCodingPtr>> rootObjects(std::span<const uint8_t> bytes);

  static constexpr size_t kMaxArchiveBytes = 16u << 20;
  static constexpr int kMaxDepth = 32;

 private:
  static std::optional<std::string> readFile(const std::string& path);
  static std::span<const uint8_t> asBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  }
  template <class T>
  static std::optional<std::vector<std::shared_ptr<T>>> typed(std::optional<std::vector<NSCodingPtr>> objects) {
    if (!objects) return std::nullopt;
    std::vector<std::shared_ptr<T>> result;
    result.reserve(objects->size());
    for (const NSCodingPtr& object : *objects) {
      result.push_back(std::dynamic_pointer_cast<T>(object));
      if (!result.back()) return std::nullopt;
    }
    return result;
  }
};
