#include "platform/core/NSUserDefaults.h"

#include "platform/core/AppHome.h"
#include "platform/core/Base64.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/Strings.h"

#include <cstdio>

namespace {

std::string standardFilePath() {
  return AppHome::preferencesPath() + "/" + NSUserDefaults::kStandardFileName;
}

}  // namespace

NSUserDefaults::NSUserDefaults(std::string filePath) { openLocked(std::move(filePath)); }

NSUserDefaults& NSUserDefaults::standardUserDefaults() {
  static NSUserDefaults defaults(standardFilePath());
  return defaults;
}

void NSUserDefaults::resetStandardUserDefaults() {
  NSUserDefaults& defaults = standardUserDefaults();
  std::lock_guard lock(defaults.mutex_);
  defaults.openLocked(standardFilePath());
}

void NSUserDefaults::openLocked(std::string filePath) {
  filePath_ = std::move(filePath);
  PrivateFile::removeStaleTemporaries(filePath_);
  values_ = Json::object();
  registered_ = Json::object();
  dirty_ = false;
  const std::optional<std::string> text = PrivateFile::read(filePath_);
  if (!text) return;  // no file yet
  std::optional<Json> stored = parseJsonLenient(*text);
  if (stored && stored->is_object()) {
    values_ = std::move(*stored);
  } else {
    // Kept aside rather than overwritten by the next change.
    const std::string aside = filePath_ + ".unreadable";
    std::rename(filePath_.c_str(), aside.c_str());
    Log::error("user defaults file " + filePath_ + " is unreadable; kept as " + aside);
  }
}

bool NSUserDefaults::writeLocked() {
  dirty_ = !PrivateFile::writeAtomically(filePath_, jsonPretty(values_));
  if (dirty_) Log::error("cannot write the user defaults file " + filePath_);
  return !dirty_;
}

Json NSUserDefaults::lookup(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = values_.find(key); it != values_.end()) return *it;
  if (auto it = registered_.find(key); it != registered_.end()) return *it;
  return Json();
}

Json NSUserDefaults::objectForKey(const std::string& key) const { return lookup(key); }

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) const {
  return JsonValues::text(lookup(key));
}

bool NSUserDefaults::boolForKey(const std::string& key) const {
  // Texts follow the defaults' own rule ("yes", "true" or a non-zero integer),
  // not a text's boolValue.
  const Json v = lookup(key);
  if (v.is_string()) {
    const std::string s = Strings::lowercase(Strings::trimWhitespaceAndNewlines(v.get<std::string>()));
    return s == "yes" || s == "true" || Strings::integerValue(s) != 0;
  }
  return JsonValues::flag(v);
}

int64_t NSUserDefaults::integerForKey(const std::string& key) const {
  return JsonValues::integer(lookup(key));
}

double NSUserDefaults::doubleForKey(const std::string& key) const {
  return JsonValues::real(lookup(key));
}

std::optional<Json> NSUserDefaults::dictionaryForKey(const std::string& key) const {
  Json v = lookup(key);
  if (!v.is_object() || v.contains(kDataMarker)) return std::nullopt;
  return v;
}

std::optional<Json> NSUserDefaults::arrayForKey(const std::string& key) const {
  Json v = lookup(key);
  if (!v.is_array()) return std::nullopt;
  return v;
}

std::optional<std::vector<uint8_t>> NSUserDefaults::dataForKey(const std::string& key) const {
  // Decoded in place: a large value (a cache) is not copied first.
  std::lock_guard lock(mutex_);
  const Json* stored = nullptr;
  if (auto it = values_.find(key); it != values_.end()) {
    stored = &*it;
  } else if (auto registered = registered_.find(key); registered != registered_.end()) {
    stored = &*registered;
  }
  if (!stored) return std::nullopt;
  const Json& v = *stored;
  if (!v.is_object() || v.size() != 1 || !v.contains(kDataMarker) || !v[kDataMarker].is_string()) {
    return std::nullopt;
  }
  return Base64::decode(v[kDataMarker].get_ref<const std::string&>(), Base64Padding::Required);
}

void NSUserDefaults::setObject(const Json& value, const std::string& key) {
  std::lock_guard lock(mutex_);
  if (value.is_null()) values_.erase(key);
  else values_[key] = value;
  writeLocked();
}

void NSUserDefaults::setData(const std::vector<uint8_t>& value, const std::string& key) {
  setObject(Json{{kDataMarker, Base64::encode(value)}}, key);
}

void NSUserDefaults::removeObjectForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (values_.erase(key) > 0) writeLocked();
}

void NSUserDefaults::registerDefaults(const Json& defaults) {
  if (!defaults.is_object()) return;
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : defaults.items()) registered_[key] = value;
}

bool NSUserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  return dirty_ ? writeLocked() : true;
}

void NSUserDefaults::reload() {
  std::lock_guard lock(mutex_);
  openLocked(filePath_);
}

Json NSUserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(mutex_);
  Json merged = registered_;
  for (const auto& [key, value] : values_.items()) merged[key] = value;
  return merged;
}

std::string NSUserDefaults::filePath() const {
  std::lock_guard lock(mutex_);
  return filePath_;
}
