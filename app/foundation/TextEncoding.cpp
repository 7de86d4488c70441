/*
 * Converts text between encodings through iconv, and checks UTF-8 by hand without a converter. A
 * conversion gives the whole text or nothing, never the part done before an error.
 */
#include "app/foundation/TextEncoding.h"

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
    output.append(buffer, static_cast<size_t>(out - buffer));
    if (result == static_cast<size_t>(-1)) {
      // E2BIG only means that the buffer is full. Its content is already appended and iconv has
      // advanced `in` and `inLeft`, so the next round carries on from there.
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

bool TextEncoding::isValidUTF8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    int length = 0;
    uint32_t codePoint = 0;
    // 0xc0 and 0xc1 could only start overlong forms of ASCII, so two-byte leads begin at 0xc2.
    if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
      codePoint = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
      codePoint = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    if (end - p < length) return false;
    for (int i = 1; i < length; ++i) {
      if ((p[i] & 0xc0) != 0x80) return false;
      codePoint = codePoint << 6 | (p[i] & 0x3f);
    }
    // Well-formed bytes can still hold a forbidden value: e0 80 80 decodes to 0, which is below
    // 0x800 and so overlong. Surrogates and values above U+10FFFF are refused here too.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) ||
        codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
      return false;
    }
    p += length;
  }
  return true;
}
