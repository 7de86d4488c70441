/*
 * Finds resource files, info values and localized texts below one bundle folder. The main bundle
 * is built on first use, from a path set beforehand or from a search around the program, and is
 * handed out as a copy. Info values are read once, when a bundle is constructed; string tables are
 * read when first asked for and then kept. File lookups, nested bundles and string tables go
 * through the same path check in pathForResource.
 */
#include "platform/core/NSBundle.h"

#include "platform/core/DeviceProfile.h"
#include "platform/core/PropertyList.h"
#include "platform/core/SafePath.h"
#include "platform/core/StringsTable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

// The string tables read so far, by table name. Copies of a bundle share them through a pointer,
// so the mutex must be held for each use of byName.
struct NSBundle::Tables {
  std::mutex mutex;
  std::map<std::string, std::vector<StringsTable>> byName;  // most specific first
};

namespace {

std::mutex gBundleMutex;
std::string gMainPath;                   // set at start-up or by tests
std::optional<NSBundle> gMain;           // built on first use

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string programFolder() {
  char buffer[4096];
  // readlink does not end the text with a zero, so the path is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<size_t>(n));
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Resource paths are handed to libraries (fontconfig among them) that resolve a
// relative path against their own folders, not the working folder.
std::string absolutePath(const std::string& path) {
  // With an error code this overload reports failure instead of throwing; the path is then used as
  // given.
  std::error_code error;
  auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

std::string defaultMainPath() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv(NSBundle::kEnvironmentVariable); env && *env) return absolutePath(env);
  std::string folder = programFolder();
  // Looks in the program's folder and up to three above it. For a program in /opt/app/bin these
  // are /opt/app/bin, /opt/app and /opt; the root itself is not tried.
  for (int up = 0; up <= 3 && !folder.empty(); ++up) {
    if (isFolder(folder + "/resources")) return folder + "/resources";
    const size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos || slash == 0) break;
    folder.resize(slash);
  }
  return absolutePath("resources");
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

// The .lproj folders for a locale, most specific first: zh_CN -> zh-Hans, zh.
std::vector<std::string> languageFolders(const std::string& localeId) {
  // Without a '_' or '-' the find gives npos, and the whole identifier is the language.
  std::string language = localeId.substr(0, localeId.find_first_of("_-"));
  std::vector<std::string> folders;
  if (language == "zh") {
    const bool traditional = localeId.find("Hant") != std::string::npos ||
                             localeId.find("TW") != std::string::npos ||
                             localeId.find("HK") != std::string::npos;
    folders.push_back(traditional ? "zh-Hant.lproj" : "zh-Hans.lproj");
  }
  if (!language.empty()) folders.push_back(language + ".lproj");
  folders.push_back("Base.lproj");
  // The empty name stands for the bundle folder itself, the last place to look.
  folders.push_back("");
  return folders;
}

NSBundle::NSBundle(std::string path)
    : path_(withoutTrailingSlash(std::move(path))), tables_(std::make_shared<Tables>()) {
  std::optional<Json> info = PropertyList::readFile(path_ + "/" + kInfoFileName);
  // Missing or unusable info becomes an empty object, so info_ is never null and lookups need no
  // check of their own.
  info_ = std::make_shared<const Json>(info && info->is_object() ? std::move(*info) : Json::object());
}

NSBundle NSBundle::mainBundle() {
  std::lock_guard lock(gBundleMutex);
  if (!gMain) gMain.emplace(gMainPath.empty() ? defaultMainPath() : gMainPath);
  return *gMain;
}

void NSBundle::setMainBundlePath(const std::string& path) {
  std::lock_guard lock(gBundleMutex);
  // An empty path stays empty, which brings back the default search.
  gMainPath = path.empty() ? path : absolutePath(path);
  // The next mainBundle() builds anew; copies handed out earlier keep their old path and tables.
  gMain.reset();
}

std::string NSBundle::pathForResource(std::string_view name, std::string_view type,
                                      std::string_view directory) const {
  if (name.empty()) return {};
  // Accepts the type as "png" or ".png".
  if (!type.empty() && type.front() == '.') type.remove_prefix(1);
  std::string relative(directory);
  if (!relative.empty()) relative += '/';
  relative.append(name);
  if (!type.empty()) {
    relative += '.';
    relative.append(type);
  }
  const std::optional<std::string> path = SafePath::underRoot(path_, relative);
  struct stat st {};
  // stat succeeds for folders too, which bundleNamed relies on to find a nested bundle.
  if (!path || ::stat(path->c_str(), &st) != 0) return {};
  return *path;
}

std::optional<NSBundle> NSBundle::bundleNamed(std::string_view name) const {
  std::string file(name);
  // The size test keeps the subtraction from wrapping. "x" becomes "x.bundle", and "x.bundle"
  // stays as it is.
  if (file.size() < 7 || file.compare(file.size() - 7, 7, ".bundle") != 0) file += ".bundle";
  const std::string path = pathForResource(file, "");
  if (path.empty() || !isFolder(path)) return std::nullopt;
  return NSBundle(path);
}

Json NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
  const auto it = info_->find(key);
  // A missing key gives a JSON null.
  return it == info_->end() ? Json() : *it;
}

std::string NSBundle::infoText(const std::string& key) const {
  const Json value = objectForInfoDictionaryKey(key);
  return value.is_string() ? value.get<std::string>() : std::string();
}

std::string NSBundle::displayName() const {
  std::string name = infoText("CFBundleDisplayName");
  return name.empty() ? infoText("CFBundleName") : name;
}

std::string NSBundle::shortVersion() const { return infoText("CFBundleShortVersionString"); }
std::string NSBundle::buildVersion() const { return infoText("CFBundleVersion"); }
std::string NSBundle::bundleIdentifier() const { return infoText("CFBundleIdentifier"); }

std::string NSBundle::localizedStringForKey(const std::string& key, const std::string& value,
                                            const std::string& table) const {
  const std::string name = table.empty() ? kDefaultStringsTable : table;
  // Held while the files are read as well, so threads asking for the same table do not load it
  // twice.
  std::lock_guard lock(tables_->mutex);
  auto it = tables_->byName.find(name);
  if (it == tables_->byName.end()) {
    std::vector<StringsTable> found;
    // The locale counts only when a table is first loaded; a later change does not affect tables
    // already kept.
    for (const std::string& folder : languageFolders(DeviceProfile::current().localeIdentifier)) {
      const std::string file = pathForResource(name, "strings", folder);
      if (file.empty()) continue;
      if (std::optional<StringsTable> t = StringsTable::readFile(file)) found.push_back(std::move(*t));
    }
    // An empty list is kept too, so a table that was not found is not searched for again.
    it = tables_->byName.emplace(name, std::move(found)).first;
  }
  // Each key falls back by itself: one missing from zh-Hans may still come from zh, Base or the
  // bundle folder.
  for (const StringsTable& t : it->second) {
    if (std::optional<std::string> text = t.valueForKey(key)) return *text;
  }
  // With no translation the caller's default is used, or the key when that default is empty.
  return value.empty() ? key : value;
}
