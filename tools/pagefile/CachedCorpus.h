#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// A corpus that installed tools make once into a cache shared by several programs.
namespace CachedCorpus {

std::string readFile(const std::filesystem::path& path);
bool writeFile(const std::filesystem::path& path, const std::string& bytes);

struct Folder {
  std::filesystem::path path;  // `cacheRoot`/<name>, complete
  std::string error;           // why there is none
};

// The folder `cacheRoot`/<name>, made when it is not there yet. `name` is asked first,
// in a scratch folder of its own (for the tools' version logs), and answers nothing
// with a reason when a tool is missing; `makeInto` then fills a new folder, answering
// "" or what failed (its scratch folder is left for the logs). The folder is renamed
// into place when whole, so programs making it at once each take a whole copy.
Folder make(const std::string& cacheRoot,
            const std::function<std::optional<std::string>(const std::filesystem::path& scratch, std::string& why)>& name,
            const std::function<std::string(const std::filesystem::path& folder)>& makeInto);

}  // namespace CachedCorpus
