#include "tests/support/SettingsOverride.h"

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/NSBundle.h"
#include "platform/core/PropertyList.h"

namespace settings_override_detail {

constexpr const char* kSettingsName = "CustomizedConfig";
constexpr const char* kServiceHostsKey = "serviceHosts";
constexpr const char* kFolderPrefix = "qm-settings-";

Json currentSettings() {
  const std::string path = NSBundle::mainBundle().pathForResource(kSettingsName, "plist");
  auto settings = path.empty() ? std::nullopt : PropertyList::readFile(path);
  return settings && settings->is_object() ? *settings : Json::object();
}

// Linked copies of bundle entries, made once per process and moved into each
// override's folder while it lives: a rename, where linking a folder of pictures
// anew for every test and removing it again took some thirteen hundred calls
// into the file system. An override within another copies from the outer one's
// copy, which stands for the same entry. Removed when the process ends.
class KeptCopies {
 public:
  static KeptCopies& shared() {
    static KeptCopies copies;
    return copies;
  }
  ~KeptCopies() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  // A copy of `source` at `target`: a kept one when there is one, else hard
  // links (a plain copy where the file systems differ).
  void place(const std::filesystem::path& source, const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    std::error_code failed;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const std::string entry = entryOf(source.string());
      origins_[target.string()] = entry;
      const auto kept = kept_.find(entry);
      if (kept != kept_.end()) {
        const fs::path copy = kept->second;
        kept_.erase(kept);
        fs::rename(copy, target, failed);
        if (!failed) return;
        fs::remove_all(target, failed);
      }
    }
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::create_hard_links, failed);
    if (failed) {
      fs::remove_all(target, failed);
      fs::copy(source, target, fs::copy_options::recursive, failed);
    }
  }

  // Takes back what `place` put at `target` for later overrides: a folder only, as
  // a test may write a file of the bundle anew (a course test's settings) but never
  // the files inside its folders.
  void keep(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    std::error_code failed;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto origin = origins_.find(target.string());
    if (origin == origins_.end()) return;
    const std::string entry = origin->second;
    origins_.erase(origin);
    if (!fs::is_directory(fs::symlink_status(target, failed)) || insideAnOverride(entry)) return;
    if (folder_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "qm-kept-copies-XXXXXX").string();
      if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    if (folder_.empty()) return;
    const fs::path copy = fs::path(folder_) / std::to_string(serial_++);
    fs::rename(target, copy, failed);
    if (!failed) kept_.emplace(entry, copy);
  }

 private:
  KeptCopies() = default;
  // The bundle entry a path stands for: itself, or the entry of the placed copy it is.
  std::string entryOf(const std::string& path) const {
    const auto origin = origins_.find(path);
    return origin == origins_.end() ? path : origin->second;
  }

  // A folder of another override that was no copy of an entry itself: it goes with
  // that override, so a copy of it serves no later one.
  static bool insideAnOverride(const std::string& entry) {
    const std::string folders = (std::filesystem::temp_directory_path() / kFolderPrefix).string();
    return entry.compare(0, folders.size(), folders) == 0;
  }

  std::mutex mutex_;
  std::string folder_;
  size_t serial_ = 0;
  std::map<std::string, std::string> origins_;          // placed copies and the entries they stand for
  std::multimap<std::string, std::filesystem::path> kept_;  // entries and their kept copies
};

}  // namespace settings_override_detail

SettingsOverride::SettingsOverride(const Json& changes, const std::vector<std::string>& alsoCopy) {
  namespace fs = std::filesystem;
  Json settings = settings_override_detail::currentSettings();
  if (changes.is_object()) {
    for (const auto& [key, value] : changes.items()) {
      if (value.is_object() && settings.contains(key) && settings[key].is_object()) {
        for (const auto& [inner, innerValue] : value.items()) settings[key][inner] = innerValue;
      } else {
        settings[key] = value;
      }
    }
  }
  const NSBundle current = NSBundle::mainBundle();
  previousBundle_ = current.bundlePath();
  const std::string prefix = std::string(settings_override_detail::kFolderPrefix) + "XXXXXX";
  std::string pattern = (fs::temp_directory_path() / prefix).string();
  if (!mkdtemp(pattern.data())) return;
  folder_ = pattern;
  const fs::path info = fs::path(current.bundlePath()) / NSBundle::kInfoFileName;
  std::error_code ignored;
  if (fs::exists(info)) fs::copy_file(info, fs::path(folder_) / NSBundle::kInfoFileName, ignored);
  // The bundle's own folders and files are read, never written: hard links serve
  // as copies where the temporary folder is on the same file system (a fixture that
  // copied the pictures wrote some four hundred files), and one linked copy serves
  // every override of the process in turn. Links out of the bundle would not do: its
  // resources are looked up inside it only.
  for (const auto& entry : alsoCopy) {
    const fs::path source = fs::path(current.bundlePath()) / entry;
    const fs::path target = fs::path(folder_) / entry;
    settings_override_detail::KeptCopies::shared().place(source, target);
    placed_.push_back(target.string());
  }
  // The font configuration comes along: the first text drawn starts the text engine,
  // which reads it from the main bundle of that moment, once per process.
  fs::copy(fs::path(current.bundlePath()) / "fonts", fs::path(folder_) / "fonts", fs::copy_options::recursive |
           fs::copy_options::skip_existing, ignored);
  PropertyList::writeFile(settings, (fs::path(folder_) / "CustomizedConfig.plist").string());
  NSBundle::setMainBundlePath(folder_);
}

SettingsOverride::~SettingsOverride() {
  if (folder_.empty()) return;
  // Back to the start-up rules, or to the bundle that was set before.
  NSBundle::setMainBundlePath("");
  if (NSBundle::mainBundle().bundlePath() != previousBundle_) NSBundle::setMainBundlePath(previousBundle_);
  for (const auto& target : placed_) settings_override_detail::KeptCopies::shared().keep(target);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

Json SettingsOverride::serviceHostsAt(const std::string& baseUrl) {
  Json hosts = Json::object();
  const Json settings = settings_override_detail::currentSettings();
  const auto found = settings.find(settings_override_detail::kServiceHostsKey);
  if (found != settings.end() && found->is_object()) {
    for (const auto& [key, value] : found->items()) {
      (void)value;
      hosts[key] = baseUrl;
    }
  }
  return Json{{settings_override_detail::kServiceHostsKey, hosts}};
}
