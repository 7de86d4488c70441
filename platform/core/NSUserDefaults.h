#pragma once

#include "platform/core/Json.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Small persistent state of the user and the device: a dictionary kept in a JSON
// file (mode 0600). Every change is written through at once (atomically, through a
// temporary file), so nothing is lost when the process ends; synchronize() retries
// a write that failed. Registered defaults answer for keys that were never set and
// are not stored. Safe to use from several threads.
//
// File format: one JSON object of the values; data values are stored as
// {"$data": "<Base64>"}.
class NSUserDefaults {
 public:
  explicit NSUserDefaults(std::string filePath);
  NSUserDefaults(const NSUserDefaults&) = delete;
  NSUserDefaults& operator=(const NSUserDefaults&) = delete;

  // The process's defaults, in the app home's Library/Preferences.
  static NSUserDefaults& standardUserDefaults();
  // Tests: reopens the standard defaults from the current app home's file as a new
  // process would (registered defaults are dropped, values re-read from disk).
  static void resetStandardUserDefaults();

  // The value, else the registered default, else JSON null.
  Json objectForKey(const std::string& key) const;
  // A text, or a number's text ("12", "2.5"); nothing for other kinds.
  std::optional<std::string> stringForKey(const std::string& key) const;
  // true, a non-zero number, or a text "YES"/"true" or starting with a non-zero number.
  bool boolForKey(const std::string& key) const;
  // A number (truncated), a flag (0/1) or a text's leading number; 0 otherwise.
  int64_t integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  std::optional<Json> dictionaryForKey(const std::string& key) const;
  std::optional<Json> arrayForKey(const std::string& key) const;
  std::optional<std::vector<uint8_t>> dataForKey(const std::string& key) const;

  // Setting JSON null removes the key.
  void setObject(const Json& value, const std::string& key);
  void setString(const std::string& value, const std::string& key) { setObject(Json(value), key); }
  void setBool(bool value, const std::string& key) { setObject(Json(value), key); }
  void setInteger(int64_t value, const std::string& key) { setObject(Json(value), key); }
  void setDouble(double value, const std::string& key) { setObject(Json(value), key); }
  void setData(const std::vector<uint8_t>& value, const std::string& key);
  void removeObjectForKey(const std::string& key);

  // Members of `defaults` answer for keys that hold no value; never stored.
  void registerDefaults(const Json& defaults);
  // Writes the values if a write is still owed; true when the file is current.
  bool synchronize();
  // Drops the registered defaults and reads the values from the file again.
  void reload();

  // The stored values merged over the registered defaults.
  Json dictionaryRepresentation() const;
  std::string filePath() const;

  static constexpr const char* kStandardFileName = "standard-defaults.json";
  static constexpr const char* kDataMarker = "$data";

 private:
  void openLocked(std::string filePath);
  bool writeLocked();
  Json lookup(const std::string& key) const;

  mutable std::mutex mutex_;
  std::string filePath_;
  Json values_ = Json::object();
  Json registered_ = Json::object();
  bool dirty_ = false;
};
