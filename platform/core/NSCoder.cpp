#include "platform/core/NSCoder.h"

#include "platform/core/Base64.h"
#include "platform/core/detail/KeyedArchiveSession.h"

#include <cmath>
#include <limits>
#include <utility>


NSCoder::NSCoder(core_detail::KeyedArchiveSession& session, int depth, Json fields)
    : session_(session), depth_(depth), fields_(std::move(fields)) {}

void NSCoder::fail() const { session_.fail(); }

// --- Writing ------------------------------------------------------------------------

void NSCoder::encodeInt64(int64_t value, const std::string& key) { fields_[key] = value; }

void NSCoder::encodeFloat(float value, const std::string& key) {
  encodeDouble(static_cast<double>(value), key);
}

void NSCoder::encodeDouble(double value, const std::string& key) {
  if (std::isfinite(value)) {
    fields_[key] = value;
    return;
  }
  const char* name = std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
  fields_[key] = Json{{core_detail::KeyedArchiveSession::kRealKey, name}};
}

void NSCoder::encodeBool(bool value, const std::string& key) { fields_[key] = value; }

void NSCoder::encodeString(const std::string& value, const std::string& key) { fields_[key] = value; }

void NSCoder::encodeData(const std::vector<uint8_t>& value, const std::string& key) {
  fields_[key] = Json{{core_detail::KeyedArchiveSession::kDataKey, Base64::encode(value)}};
}

void NSCoder::encodeObject(const NSCodingPtr& object, const std::string& key) {
  if (!object) return;
  if (std::optional<Json> coded = session_.encodeRecord(*object, depth_ + 1)) {
    fields_[key] = std::move(*coded);
  }
}

void NSCoder::encodeObjects(const std::vector<NSCodingPtr>& objects, const std::string& key) {
  Json list = Json::array();
  for (const NSCodingPtr& object : objects) {
    std::optional<Json> coded = object ? session_.encodeRecord(*object, depth_ + 2) : std::nullopt;
    if (!coded) {
      fail();
      return;
    }
    list.push_back(std::move(*coded));
  }
  fields_[key] = std::move(list);
}

void NSCoder::encodePropertyList(const Json& value, const std::string& key) {
  if (std::optional<Json> coded = session_.encodePlain(value, depth_ + 1)) {
    fields_[key] = std::move(*coded);
  }
}

// --- Reading ------------------------------------------------------------------------

const Json* NSCoder::valueForKey(const std::string& key) const {
  const auto found = fields_.find(key);
  return found == fields_.end() ? nullptr : &*found;
}

bool NSCoder::containsValueForKey(const std::string& key) const { return valueForKey(key) != nullptr; }

std::optional<int64_t> NSCoder::decodeInt64ForKey(const std::string& key) const {
  const Json* value = valueForKey(key);
  if (!value) return std::nullopt;
  if (value->is_number_unsigned()) {
    const auto u = value->get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(u);
  } else if (value->is_number_integer()) {
    return value->get<int64_t>();
  } else if (value->is_number_float()) {
    const double d = value->get<double>();
    // 2^63 is exactly representable; everything below it fits.
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return static_cast<int64_t>(d);
  }
  fail();
  return std::nullopt;
}

std::optional<double> NSCoder::decodeDoubleForKey(const std::string& key) const {
  const Json* value = valueForKey(key);
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (value->is_object() && value->size() == 1) {
    const auto real = value->find(core_detail::KeyedArchiveSession::kRealKey);
    if (real != value->end() && real->is_string()) {
      const std::string& name = real->get_ref<const std::string&>();
      if (name == "nan") return std::numeric_limits<double>::quiet_NaN();
      if (name == "inf") return std::numeric_limits<double>::infinity();
      if (name == "-inf") return -std::numeric_limits<double>::infinity();
    }
  }
  fail();
  return std::nullopt;
}

std::optional<float> NSCoder::decodeFloatForKey(const std::string& key) const {
  const std::optional<double> value = decodeDoubleForKey(key);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<bool> NSCoder::decodeBoolForKey(const std::string& key) const {
  const Json* value = valueForKey(key);
  if (!value) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() != 0;
  fail();
  return std::nullopt;
}

std::optional<std::string> NSCoder::decodeStringForKey(const std::string& key) const {
  const Json* value = valueForKey(key);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  fail();
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> NSCoder::decodeDataForKey(const std::string& key) const {
  const Json* value = valueForKey(key);
  if (!value) return std::nullopt;
  if (value->is_object() && value->size() == 1) {
    const auto data = value->find(core_detail::KeyedArchiveSession::kDataKey);
    if (data != value->end() && data->is_string()) {
      if (auto bytes = Base64::decode(data->get_ref<const std::string&>(), Base64Padding::Required)) return bytes;
    }
  }
  fail();
  return std::nullopt;
}

std::optional<Json> NSCoder::decodePropertyListForKey(const std::string& key) const {
  const Json* value = valueForKey(key);
  if (!value) return std::nullopt;
  return session_.decodePlain(*value, depth_ + 1);
}

NSCodingPtr NSCoder::decodeObjectForKey(const std::string& key) const {
  const Json* value = valueForKey(key);
  if (!value) return nullptr;
  return session_.decodeRecord(*value, depth_ + 1);
}

std::optional<std::vector<NSCodingPtr>> NSCoder::decodeObjectsForKey(const std::string& key) const {
  const Json* value = valueForKey(key);
  if (!value) return std::nullopt;
  if (!value->is_array()) {
    fail();
    return std::nullopt;
  }
  std::vector<NSCodingPtr> objects;
  objects.reserve(value->size());
  for (const Json& element : *value) {
    NSCodingPtr object = session_.decodeRecord(element, depth_ + 2);
    if (!object) return std::nullopt;
    objects.push_back(std::move(object));
  }
  return objects;
}
