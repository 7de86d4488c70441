/*
 * Reads typed values from the bundle's settings file through one cached parse. A reader asks
 * readSettings for the tree, which gets the path and the file's stat from settingsPath and parses
 * again when path, time or size differ; the value is then looked up by key, at the top or under a
 * parent dictionary, and converted by JsonValues. Both caches are process-wide statics, each
 * behind its own mutex. The address and QR code getters build on these readers, while the app name
 * comes from the bundle's Info dictionary.
 */
#include "app/foundation/ConfigUtil.h"

#include <sys/stat.h>

#include <memory>
#include <mutex>

#include "platform/core/AppHome.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSBundle.h"
#include "platform/core/PropertyList.h"

namespace {

// The settings file, parsed once for each version of it (its path, modification
// time and size): the clients read hosts and keys for every request, and a parse per
// read cost more than the request itself.
// The settings file's path, found once per bundle folder while a plain file stays
// there: finding it checks every folder on the way (SafePath), which cost more than
// the rest of a read.
// `info` is the file's as the path was checked (a plain file found again, so the
// one look serves both), else read after it was found.
std::optional<std::string> settingsPath(struct stat& info) {
  static std::mutex mutex;
  static std::string foundIn, found;
  const std::string bundle = NSBundle::mainBundle().bundlePath();
  {
    std::lock_guard<std::mutex> lock(mutex);
    // lstat does not follow a symbolic link, so a path that has become a link fails S_ISREG and
    // goes through the full search again, as does a changed bundle folder.
    if (!found.empty() && foundIn == bundle && ::lstat(found.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      return found;
  }
  // The search runs with the mutex released, so two threads may both do it; the one that finishes
  // later leaves its result in the cache.
  auto path = ConfigUtil::getConfigFile();
  // Without a path `info` holds nothing about a settings file, so a caller must test the returned
  // path before using it.
  if (path && ::stat(path->c_str(), &info) != 0) return std::nullopt;
  std::lock_guard<std::mutex> lock(mutex);
  foundIn = bundle;
  // An empty `found` stands for a failed search: the test above rejects it, so a miss is searched
  // again on the next call.
  found = path.value_or("");
  return path;
}

// Hands out the cached tree itself, or null when there is no file or its root is no dictionary.
// Lookups return pointers into this tree, so a caller must hold the shared_ptr while it uses them:
// another thread may replace the cached tree meanwhile.
std::shared_ptr<const Json> readSettings() {
  struct stat info {};
  auto path = settingsPath(info);
  if (!path) return nullptr;
  static std::mutex mutex;
  static std::string cachedPath;
  static timespec cachedTime{};
  static off_t cachedSize = -1;
  static std::shared_ptr<const Json> cached;
  // Held during the parse as well, so threads arriving together after a change wait for one parse
  // instead of each starting their own.
  std::lock_guard<std::mutex> lock(mutex);
  if (cached && cachedPath == *path && cachedSize == info.st_size && cachedTime.tv_sec == info.st_mtim.tv_sec &&
      cachedTime.tv_nsec == info.st_mtim.tv_nsec)
    return cached;
  auto root = PropertyList::readFile(*path);
  if (!root || !root->is_object()) {
    // Drops the tree of the earlier version, so its values are not served for a file that no
    // longer parses; the next read tries the file again.
    cached.reset();
    return nullptr;
  }
  cached = std::make_shared<const Json>(std::move(*root));
  cachedPath = *path;
  // These values were read before the parse. If the file is rewritten in between, the older stamp
  // is stored with the newer content, and the next read sees the difference and parses once more.
  cachedTime = info.st_mtim;
  cachedSize = info.st_size;
  return cached;
}

const Json* configMember(const Json& dictionary, const std::string& key) { return DictionaryValues::member(dictionary, key); }

// The member of the parent dictionary, or nothing with `parentIsDictionary` false.
const Json* memberUnder(const Json& root, const std::string& key, const std::string& parentKey,
                        bool& parentIsDictionary) {
  const Json* parent = configMember(root, parentKey);
  parentIsDictionary = parent && parent->is_object();
  return parentIsDictionary ? configMember(*parent, key) : nullptr;
}

}  // namespace

std::optional<std::string> ConfigUtil::getConfigFile() { return getBundleConfigFile(); }

std::optional<std::string> ConfigUtil::getBundleConfigFile() {
  std::string path = NSBundle::mainBundle().pathForResource(kConfigResourceName, kConfigResourceType);
  if (path.empty()) return std::nullopt;
  return path;
}

std::string ConfigUtil::getDocumentConfigFile() {
  return AppHome::documentsPath() + "/CustomizedConfig.plist";
}

bool ConfigUtil::flagValue(const Json* value) { return value && JsonValues::flag(*value); }

int64_t ConfigUtil::integerValue(const Json* value) { return value ? JsonValues::integer(*value) : 0; }

double ConfigUtil::realValue(const Json* value) { return value ? JsonValues::real(*value) : 0; }

std::string ConfigUtil::textValue(const Json* value) {
  return value ? JsonValues::text(*value).value_or("") : "";
}

bool ConfigUtil::BoolWithKey(const std::string& key) {
  auto root = readSettings();
  return root && flagValue(configMember(*root, key));
}

int64_t ConfigUtil::IntegerWithKey(const std::string& key) {
  auto root = readSettings();
  return root ? integerValue(configMember(*root, key)) : 0;
}

double ConfigUtil::FloatWithKey(const std::string& key) {
  auto root = readSettings();
  return root ? realValue(configMember(*root, key)) : 0;
}

std::string ConfigUtil::StringWithKey(const std::string& key) {
  auto root = readSettings();
  return root ? textValue(configMember(*root, key)) : "";
}

std::optional<Json> ConfigUtil::ArrayWithKey(const std::string& key) {
  auto root = readSettings();
  const Json* value = root ? configMember(*root, key) : nullptr;
  if (!value || !value->is_array()) return std::nullopt;
  // Copies the list, because the caller's result must outlive the local hold on the settings tree.
  return *value;
}

bool ConfigUtil::BoolWithKey(const std::string& key, const std::string& parentKey) {
  auto root = readSettings();
  if (!root) return false;
  bool parentIsDictionary = false;
  // The parent flag needs no test here: a parent that is no dictionary gives nullptr, which reads
  // as false like a missing key.
  return flagValue(memberUnder(*root, key, parentKey, parentIsDictionary));
}

// Tells two misses apart: -1 when the file or the parent dictionary is missing, 0 when the parent
// is there but lacks the key. A stored -1 or 0 looks the same as these.
int64_t ConfigUtil::IntegerWithKey(const std::string& key, const std::string& parentKey) {
  auto root = readSettings();
  if (!root) return -1;
  bool parentIsDictionary = false;
  const Json* value = memberUnder(*root, key, parentKey, parentIsDictionary);
  return parentIsDictionary ? integerValue(value) : -1;
}

double ConfigUtil::FloatWithKey(const std::string& key, const std::string& parentKey) {
  auto root = readSettings();
  if (!root) return 0;
  bool parentIsDictionary = false;
  return realValue(memberUnder(*root, key, parentKey, parentIsDictionary));
}

std::string ConfigUtil::StringWithKey(const std::string& key, const std::string& parentKey) {
  auto root = readSettings();
  if (!root) return "";
  bool parentIsDictionary = false;
  const Json* value = memberUnder(*root, key, parentKey, parentIsDictionary);
  // The fallback to the top level depends on the parent, not on the key: a key missing from an
  // existing parent dictionary gives "", even if the top level has one of the same name.
  return textValue(parentIsDictionary ? value : configMember(*root, key));
}

std::optional<Json> ConfigUtil::ArrayWithKey(const std::string& key, const std::string& parentKey) {
  auto root = readSettings();
  if (!root) return std::nullopt;
  bool parentIsDictionary = false;
  const Json* value = memberUnder(*root, key, parentKey, parentIsDictionary);
  if (!value || !value->is_array()) return std::nullopt;
  return *value;
}

std::string ConfigUtil::appName() {
  const Json name = NSBundle::mainBundle().objectForInfoDictionaryKey("CFBundleDisplayName");
  return textValue(&name);
}

std::string ConfigUtil::appClientName() {
  const std::string name = StringWithKey("appNameOnAbout", kAppAboutKey);
  return name.empty() ? appName() + "客户端" : name;
}

// A missing settings file or flag reads false, so the app then counts as a development version and
// the two download getters below pick the development values.
bool ConfigUtil::appIsDistributionVersion() { return BoolWithKey(kDistributionFlagKey); }

bool ConfigUtil::appIsDevelopmentVersion() { return !appIsDistributionVersion(); }

std::string ConfigUtil::StringAboutWithKey(const std::string& key) {
  return StringWithKey(key, kAppAboutKey);
}

std::string ConfigUtil::appDistributionUrl() { return StringAboutWithKey("appDistributionURL"); }

std::string ConfigUtil::appDevelopmentUrl() { return StringAboutWithKey("appDevelopmentURL"); }

std::string ConfigUtil::appDownloadUrl() {
  return appIsDistributionVersion() ? appDistributionUrl() : appDevelopmentUrl();
}

std::string ConfigUtil::appDistributionQRCode() { return StringAboutWithKey("appDistributionQRCode"); }

std::string ConfigUtil::appDevelopmentQRCode() { return StringAboutWithKey("appDevelopmentQRCode"); }

std::string ConfigUtil::appDownloadQRCode() {
  return appIsDistributionVersion() ? appDistributionQRCode() : appDevelopmentQRCode();
}
