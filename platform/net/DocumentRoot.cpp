#include "platform/net/DocumentRoot.h"

#include <sys/stat.h>

#include "platform/core/SafePath.h"
#include "platform/net/detail/HttpServerMessage.h"

namespace document_root {

bool holdsEncodedSeparator(std::string_view path) {
  for (size_t at = path.find('%'); at != std::string_view::npos && at + 2 < path.size();
       at = path.find('%', at + 1)) {
    const char high = path[at + 1];
    const char low = static_cast<char>(path[at + 2] | 0x20);
    if ((high == '2' && low == 'f') || (high == '5' && low == 'c')) return true;
  }
  return false;
}

}  // namespace document_root

std::optional<std::string> DocumentRoot::fileForTarget(const std::string& root, std::string_view target) {
  const std::string_view path = target.substr(0, target.find_first_of("?#"));
  if (path.empty() || path.front() != '/' || document_root::holdsEncodedSeparator(path)) return std::nullopt;
  std::string relative = net_detail::HttpServerMessage::decodeComponent(path, false);
  if (relative.back() == '/') relative += "index.html";
  const std::optional<std::string> file = SafePath::underRoot(root, relative);
  if (!file) return std::nullopt;
  struct stat info {};
  if (::stat(file->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return file;
}
