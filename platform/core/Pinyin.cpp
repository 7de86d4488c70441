#include "platform/core/Pinyin.h"

#include "platform/core/Strings.h"

#include <unicode/locid.h>
#include <unicode/translit.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// Building the transliterators loads large rule tables, so each is built once;
// transliterating is serialised because ICU transliterators keep no promise of
// thread safety.
class Transliterators {
 public:
  static Transliterators& shared() {
    static Transliterators instance;
    return instance;
  }

  std::string run(std::string_view text, bool stripTones) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::lock_guard lock(mutex_);
    if (!hanLatin_) return Strings::lowercase(text);
    hanLatin_->transliterate(u);
    if (stripTones && stripTones_) stripTones_->transliterate(u);
    u.toLower(icu::Locale::getRoot());
    std::string out;
    u.toUTF8String(out);
    return out;
  }

 private:
  Transliterators() {
    UErrorCode status = U_ZERO_ERROR;
    hanLatin_.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) hanLatin_.reset();
    // Tone marks: macron, acute, caron, grave; the diaeresis of ü stays.
    status = U_ZERO_ERROR;
    UParseError parseError;
    stripTones_.reset(icu::Transliterator::createFromRules(
        "pinyin-tones", "::NFD; [\\u0300\\u0301\\u0304\\u030C] > ; ::NFC;", UTRANS_FORWARD, parseError,
        status));
    if (U_FAILURE(status)) stripTones_.reset();
  }

  std::mutex mutex_;
  std::unique_ptr<icu::Transliterator> hanLatin_;
  std::unique_ptr<icu::Transliterator> stripTones_;
};

bool isAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string Pinyin::fromChinese(std::string_view text, Tones tones) {
  if (text.empty()) return {};
  return Transliterators::shared().run(text, tones == Tones::Stripped);
}

std::string Pinyin::initials(std::string_view text) {
  const std::string pinyin = fromChinese(text, Tones::Stripped);
  std::string out;
  bool atWordStart = true;
  for (size_t i = 0; i < pinyin.size();) {
    const char c = pinyin[i];
    if (c == ' ') {
      atWordStart = true;
      ++i;
      continue;
    }
    // One whole character (ASCII or not) starts each word; ICU's output is valid UTF-8.
    const auto lead = static_cast<unsigned char>(c);
    const size_t length = std::min(pinyin.size() - i, lead < 0xC0 ? size_t{1} : lead < 0xE0 ? size_t{2}
                                                      : lead < 0xF0 ? size_t{3} : size_t{4});
    if (atWordStart) out.append(pinyin, i, length);
    atWordStart = !isAsciiLetterOrDigit(c) && static_cast<unsigned char>(c) < 0x80;
    i += length;
  }
  return out;
}
