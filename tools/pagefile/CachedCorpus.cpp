/*
 * Builds a folder under a scratch name and renames it into place, with a file named "complete" as
 * the sign that it can be used. The name callback runs on every call, the filling callback only
 * when that sign is absent.
 */
#include "tools/pagefile/CachedCorpus.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace CachedCorpus {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out.flush());
}

Folder make(const std::string& cacheRoot,
            const std::function<std::optional<std::string>(const fs::path& scratch, std::string& why)>& name,
            const std::function<std::string(const fs::path& folder)>& makeInto) {
  Folder made;
  std::error_code error;
  fs::create_directories(cacheRoot, error);
  std::string pattern = (fs::path(cacheRoot) / "making-XXXXXX").string();
  // mkdtemp replaces the X characters in pattern itself, so the real name is known only after this
  // call.
  if (mkdtemp(pattern.data()) == nullptr) {
    made.error = "cannot make a folder in " + cacheRoot;
    return made;
  }
  const fs::path scratch = pattern;
  const std::optional<std::string> version = name(scratch, made.error);
  if (!version) {
    fs::remove_all(scratch, error);
    return made;
  }
  const fs::path folder = fs::path(cacheRoot) / *version;
  if (!fs::exists(folder / "complete")) {
    const fs::path making = scratch / "books";
    made.error = makeInto(making);
    if (!made.error.empty()) return made;
    // Written last, so a folder that has this file was filled to the end.
    writeFile(making / "complete", *version + "\n");
    // Another program may have made it meanwhile; either copy serves.
    fs::rename(making, folder, error);
  }
  fs::remove_all(scratch, error);
  if (!fs::exists(folder / "complete")) {
    made.error = "the books did not reach " + folder.string();
    return made;
  }
  made.path = folder;
  return made;
}

}  // namespace CachedCorpus
