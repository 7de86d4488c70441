#include "platform/core/NSKeyedArchiver.h"

#include "platform/core/Json.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedUnarchiver.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/detail/KeyedArchiveSession.h"

namespace keyed_archiver {

std::optional<std::vector<uint8_t>> documentBytes(std::optional<Json> root) {
  if (!root) return std::nullopt;
  const Json document = {{"format", NSKeyedArchiver::kFormatName},
                         {"version", NSKeyedArchiver::kFormatVersion},
                         {"root", std::move(*root)}};
  const std::string text = jsonCompact(document);
  return std::vector<uint8_t>(text.begin(), text.end());
}

bool writeFile(const std::optional<std::vector<uint8_t>>& bytes, const std::string& path) {
  if (!bytes) return false;
  return PrivateFile::writeAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace keyed_archiver

std::optional<std::vector<uint8_t>> NSKeyedArchiver::archivedDataWithRootObject(const NSCoding& root) {
  core_detail::KeyedArchiveSession session(NSCodingRegistry::shared(), NSKeyedUnarchiver::kMaxDepth);
  return keyed_archiver::documentBytes(session.encodeRecord(root, 1));
}

std::optional<std::vector<uint8_t>> NSKeyedArchiver::archivedDataWithRootObjects(
    const std::vector<NSCodingPtr>& roots) {
  core_detail::KeyedArchiveSession session(NSCodingRegistry::shared(), NSKeyedUnarchiver::kMaxDepth);
  Json list = Json::array();
  for (const NSCodingPtr& root : roots) {
    std::optional<Json> coded = root ? session.encodeRecord(*root, 2) : std::nullopt;
    if (!coded) return std::nullopt;
    list.push_back(std::move(*coded));
  }
  return keyed_archiver::documentBytes(std::move(list));
}

bool NSKeyedArchiver::archiveRootObject(const NSCoding& root, const std::string& path) {
  return keyed_archiver::writeFile(archivedDataWithRootObject(root), path);
}

bool NSKeyedArchiver::archiveRootObjects(const std::vector<NSCodingPtr>& roots, const std::string& path) {
  return keyed_archiver::writeFile(archivedDataWithRootObjects(roots), path);
}
