/*
 * Runs texts through iconv between named encodings, either into a growing string that must convert
 * completely or into a caller's buffer that keeps a partial result. The percent-escaping form
 * builds on the strict one, so a text that cannot be converted yields nothing.
 */
#include "platform/core/TextEncoding.h"

#include "platform/core/Strings.h"
#include "platform/core/TextConverter.h"

#include <iconv.h>

#include <cerrno>

std::optional<std::string> TextEncoding::convert(std::string_view text, const char* from,
                                                 const char* to) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  std::string output;
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buffer[1024];
  bool ok = true;
  // The last round (in == nullptr) lets stateful encodings write their closing bytes.
  for (bool flushing = false;;) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = flushing ? iconv(converter, nullptr, nullptr, &out, &outLeft)
                                   : iconv(converter, &in, &inLeft, &out, &outLeft);
    // Appended before the result is checked, because a round that ends with a full buffer has
    // still written bytes.
    output.append(buffer, static_cast<size_t>(out - buffer));
    if (result == static_cast<size_t>(-1)) {
      // The buffer was full; iconv has advanced in and inLeft, so the next round resumes there
      // with an empty buffer.
      if (errno == E2BIG) continue;
      ok = false;  // EILSEQ or EINVAL: invalid or unfinished sequence
      break;
    }
    if (flushing) break;
    if (inLeft == 0) flushing = true;
  }
  iconv_close(converter);
  if (!ok) return std::nullopt;
  return output;
}

std::optional<size_t> TextEncoding::convertInto(std::string_view text, const char* from, const char* to,
                                                std::span<char> out) {
  // The converter is opened and closed within this one call.
  return TextConverter(from, to).convertInto(text, out);
}

std::optional<std::string> TextEncoding::percentEscapedGB18030(std::string_view text,
                                                               std::string_view reserved) {
  const std::optional<std::string> bytes = toGB18030(text);
  if (!bytes) return std::nullopt;
  return Strings::percentEncode(*bytes, reserved);
}
