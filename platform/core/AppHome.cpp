/*
 * Keeps one home folder for the whole process in gHome, behind a mutex, and builds the path
 * getters on it. setUp picks a folder and hands it to use, which makes the layout before storing
 * the choice. A getter called earlier chooses from the environment through currentHome; a later
 * use then replaces that folder for the calls that follow.
 */
#include "platform/core/AppHome.h"

#include "platform/core/Log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex gAppHomeMutex;
std::string gHome;  // empty until chosen

std::string envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Makes `path` and its missing parents; the folders it makes get mode 0700.
bool makeFolder(const std::string& path) {
  // stat follows links, so a link to a directory passes; anything else found at the path fails. A
  // folder that already exists keeps its mode.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = path.find_last_of('/');
  // The slash > 0 test ends the recursion below the root: "/a/b" first makes "/a", whose only
  // slash is at 0, then itself.
  if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash))) return false;
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  ::chmod(path.c_str(), 0700);  // independent of the umask
  return true;
}

std::string join(const std::string& home, const char* sub) { return home + "/" + sub; }

bool makeLayout(const std::string& home) {
  for (const char* sub : {"Documents", "Library", "Library/Caches", "Library/Preferences", "tmp"}) {
    if (!makeFolder(join(home, sub))) return false;
  }
  struct stat st {};
  // Only folders made here get mode 0700, so an existing home may be open to group or others; that
  // is logged, not refused.
  if (::stat(home.c_str(), &st) == 0 && (st.st_mode & 0077) != 0) {
    Log::warning("app home " + home + " is readable by other users");
  }
  return true;
}

std::string currentHome() {
  // Held while the layout is made and errors are logged, so nothing called here may ask for the
  // home again: std::mutex is not recursive.
  std::lock_guard lock(gAppHomeMutex);
  if (gHome.empty()) {
    gHome = AppHome::chooseFolder(std::nullopt);
    if (!makeLayout(gHome)) Log::error("cannot create the app home " + gHome);
  }
  return gHome;
}

}  // namespace

std::optional<std::string> AppHome::folderFromArguments(int argc, const char* const* argv) {
  const std::string option = kOption;
  for (int i = 1; i < argc && argv[i]; ++i) {
    const std::string arg = argv[i];
    if (arg == option && i + 1 < argc && argv[i + 1]) return std::string(argv[i + 1]);
    if (arg.rfind(option + "=", 0) == 0) return arg.substr(option.size() + 1);
  }
  return std::nullopt;
}

std::string AppHome::chooseFolder(const std::optional<std::string>& commandLineFolder) {
  // An empty folder, as "--home=" gives, counts as not chosen.
  if (commandLineFolder && !commandLineFolder->empty()) return *commandLineFolder;
  if (std::string v = envValue(kEnvironmentVariable); !v.empty()) return v;
  if (std::string v = envValue("XDG_DATA_HOME"); !v.empty()) return join(v, kFolderName);
  std::string home = envValue("HOME");
  if (home.empty()) home = "/tmp";
  return home + "/.local/share/" + kFolderName;
}

bool AppHome::setUp(int argc, const char* const* argv) {
  return use(chooseFolder(folderFromArguments(argc, argv)));
}

bool AppHome::use(const std::string& folder) {
  std::string home = folder;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // gHome changes only after the layout exists, so a failed call leaves the previous home in
  // place.
  if (home.empty() || !makeLayout(home)) return false;
  std::lock_guard lock(gAppHomeMutex);
  gHome = home;
  return true;
}

std::string AppHome::path() { return currentHome(); }
std::string AppHome::documentsPath() { return join(currentHome(), "Documents"); }
std::string AppHome::libraryPath() { return join(currentHome(), "Library"); }
std::string AppHome::cachesPath() { return join(currentHome(), "Library/Caches"); }
std::string AppHome::preferencesPath() { return join(currentHome(), "Library/Preferences"); }
std::string AppHome::tmpPath() { return join(currentHome(), "tmp"); }
