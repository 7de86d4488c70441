/*
 * Hashes text and escapes it for addresses through the shared helpers.
 */
#include "app/course/data/service/CourseStrings.h"

#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "app/foundation/GlobalEncoder.h"

std::string md5Hash(const std::string& text) { return Md5::hex(std::string_view(text)); }

std::optional<std::string> encodeURIComponent(const std::string& text) {
  // The caller chooses what stands for empty text; CourseReplies::fill writes nothing.
  if (text.empty()) return std::nullopt;
  return GlobalEncoder::URLEncodedBytes(text, Strings::kURLReservedCharacters);
}
