#include "platform/core/NSKeyedUnarchiver.h"

#include "platform/core/Json.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/detail/KeyedArchiveSession.h"

namespace keyed_unarchiver {

// A record takes two JSON levels ({"$class", "$fields": {...}}), a list or a
// dictionary of plain values one or two; deeper JSON cannot be a valid archive.
constexpr size_t kMaxJsonDepth = 2 * NSKeyedUnarchiver::kMaxDepth + 4;

// The document's coded root, when the bytes are a keyed archive of a known version.
std::optional<Json> codedRoot(std::span<const uint8_t> bytes) {
  if (bytes.size() > NSKeyedUnarchiver::kMaxArchiveBytes) return std::nullopt;
  // Counted before parsing: a parser callback would make the parse quadratic in
  // the length of the root list.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (jsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) return std::nullopt;
  Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  const auto format = document.find("format");
  const auto version = document.find("version");
  const auto root = document.find("root");
  if (format == document.end() || *format != NSKeyedArchiver::kFormatName || version == document.end() ||
      !version->is_number_integer() || version->get<int64_t>() < 1 ||
      version->get<int64_t>() > NSKeyedArchiver::kFormatVersion || root == document.end()) {
    return std::nullopt;
  }
  return std::move(*root);
}

}  // namespace keyed_unarchiver

NSCodingPtr NSKeyedUnarchiver::rootObject(std::span<const uint8_t> bytes) {
  const std::optional<Json> root = keyed_unarchiver::codedRoot(bytes);
  if (!root) return nullptr;
  core_detail::KeyedArchiveSession session(NSCodingRegistry::shared(), kMaxDepth);
  return session.decodeRecord(*root, 1);
}

std::optional<std::vector<NSCodingPtr>> NSKeyedUnarchiver::rootObjects(std::span<const uint8_t> bytes) {
  const std::optional<Json> root = keyed_unarchiver::codedRoot(bytes);
  if (!root || !root->is_array()) return std::nullopt;
  core_detail::KeyedArchiveSession session(NSCodingRegistry::shared(), kMaxDepth);
  std::vector<NSCodingPtr> objects;
  objects.reserve(root->size());
  for (const Json& coded : *root) {
    NSCodingPtr object = session.decodeRecord(coded, 2);
    if (!object) return std::nullopt;
    objects.push_back(std::move(object));
  }
  return objects;
}

std::optional<std::string> NSKeyedUnarchiver::readFile(const std::string& path) {
  return PrivateFile::read(path, kMaxArchiveBytes);
}
