#pragma once

#include "platform/core/Json.h"
#include "platform/core/NSCoding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core_detail {
class KeyedArchiveSession;
}

// The keyed fields of one record in a keyed archive. encodeWithCoder gets a
// writable coder and calls the encode functions; initWithCoder gets a read-only
// one and calls the decode functions, which answer nothing when the key is
// missing, so the field keeps its default:
//
//   count = coder.decodeInt64ForKey("count").value_or(count);
//
// A key that holds a value of another kind (a text where a number belongs, a
// record of another class) makes the whole archive read as nothing, as does a
// record class that is not registered.
class NSCoder {
 public:
  // --- Writing --------------------------------------------------------------------
  void encodeInt64(int64_t value, const std::string& key);
  void encodeInteger(int64_t value, const std::string& key) { encodeInt64(value, key); }
  // Stored as the double nearest the float: 3.3f reads back as 3.299999952316284.
  void encodeFloat(float value, const std::string& key);
  void encodeDouble(double value, const std::string& key);
  void encodeBool(bool value, const std::string& key);
  void encodeString(const std::string& value, const std::string& key);
  void encodeData(const std::vector<uint8_t>& value, const std::string& key);
  // A record of a registered class; nullptr writes nothing (the key stays missing).
  void encodeObject(const NSCodingPtr& object, const std::string& key);
  // A list of records (none of them nullptr).
  void encodeObjects(const std::vector<NSCodingPtr>& objects, const std::string& key);
  // Texts, numbers, flags and lists and dictionaries of them (JSON null is refused).
  void encodePropertyList(const Json& value, const std::string& key);

  // --- Reading --------------------------------------------------------------------
  bool containsValueForKey(const std::string& key) const;
  // Numbers convert between the integer and real forms (a real read as an integer is
  // truncated and must fit); flags read as numbers do not.
  std::optional<int64_t> decodeInt64ForKey(const std::string& key) const;
  std::optional<double> decodeDoubleForKey(const std::string& key) const;
  std::optional<float> decodeFloatForKey(const std::string& key) const;
  std::optional<bool> decodeBoolForKey(const std::string& key) const;
  std::optional<std::string> decodeStringForKey(const std::string& key) const;
  std::optional<std::vector<uint8_t>> decodeDataForKey(const std::string& key) const;
  std::optional<Json> decodePropertyListForKey(const std::string& key) const;

  // The record under the key, which must be a T; nullptr when the key is missing.
  template <class T>
  std::shared_ptr<T> decodeObjectForKey(const std::string& key) const {
    return as<T>(decodeObjectForKey(key));
  }
  NSCodingPtr decodeObjectForKey(const std::string& key) const;

  // The list of records under the key, each of which must be a T.
  template <class T>
  std::optional<std::vector<std::shared_ptr<T>>> decodeObjectsForKey(const std::string& key) const {
    std::optional<std::vector<NSCodingPtr>> objects = decodeObjectsForKey(key);
    if (!objects) return std::nullopt;
    std::vector<std::shared_ptr<T>> typed;
    typed.reserve(objects->size());
    for (const NSCodingPtr& object : *objects) {
      typed.push_back(as<T>(object));
      if (!typed.back()) return std::nullopt;
    }
    return typed;
  }
  std::optional<std::vector<NSCodingPtr>> decodeObjectsForKey(const std::string& key) const;

  // Used by the archiver and the unarchiver.
  NSCoder(core_detail::KeyedArchiveSession& session, int depth, Json fields = Json::object());
  const Json& fields() const { return fields_; }

 private:
  const Json* valueForKey(const std::string& key) const;
  void fail() const;
  template <class T>
  std::shared_ptr<T> as(const NSCodingPtr& object) const {
    if (!object) return nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) fail();
    return typed;
  }

  core_detail::KeyedArchiveSession& session_;
  int depth_;
  Json fields_;
};
