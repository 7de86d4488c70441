/*
 * Runs ICU regular expressions over UTF-8 text by converting it to UTF-16 and translating the
 * results back. The compiled pattern is kept, while each call makes its own matcher, so calls
 * share no matching state. Searches and counts go through allMatches, which also maps UTF-16
 * positions to byte offsets. When compiling fails the pattern stays null, and the matching methods
 * test for that before they use it.
 */
#include "platform/core/Regex.h"

#include <unicode/regex.h>

// Keeps the ICU types out of the header. A null pattern marks an expression that did not compile.
struct Regex::Impl {
  std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// Converted as Strings counts: every byte that is not valid UTF-8 is one U+FFFD.
icu::UnicodeString unicode(std::string_view text) {
  const std::u16string u = Strings::toUtf16(text);
  return icu::UnicodeString(u.data(), static_cast<int32_t>(u.size()));
}

std::string utf8(const icu::UnicodeString& text) {
  return Strings::fromUtf16(std::u16string_view(text.getBuffer(), static_cast<size_t>(text.length())));
}

// The byte offset in the UTF-8 text of every UTF-16 index of its converted form.
std::vector<size_t> byteOffsets(std::string_view text, const icu::UnicodeString& u) {
  // One entry more than there are units, so a match that ends at the end of the text finds its
  // offset too.
  std::vector<size_t> offsets(static_cast<size_t>(u.length()) + 1, text.size());
  size_t byte = 0;
  for (int32_t i = 0; i < u.length();) {
    const UChar32 c = u.char32At(i);
    const int32_t units = U16_LENGTH(c);
    // Both halves of a surrogate pair get the byte where their character starts. For a two-byte
    // letter, an emoji and "x" the offsets are 0, 2, 2, 6 and 7.
    for (int32_t k = 0; k < units; ++k) offsets[static_cast<size_t>(i + k)] = byte;
    // U+FFFD may stand for one invalid byte or may be in the text itself as three bytes; the
    // source bytes tell which, and the step must differ or all later offsets shift.
    const bool replacedByte = c == 0xFFFD && text.substr(byte, 3) != "\xEF\xBF\xBD";
    byte = std::min(text.size(), byte + (replacedByte ? 1 : static_cast<size_t>(U8_LENGTH(c))));
    i += units;
  }
  return offsets;
}

}  // namespace

Regex::Regex(std::string_view pattern, unsigned options) : impl_(std::make_unique<Impl>()) {
  uint32_t flags = 0;
  if (options & kCaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
  if (options & kDotMatchesLineSeparators) flags |= UREGEX_DOTALL;
  if (options & kAnchorsMatchLines) flags |= UREGEX_MULTILINE;
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  impl_->pattern.reset(icu::RegexPattern::compile(unicode(pattern), flags, parseError, status));
  if (U_FAILURE(status)) impl_->pattern.reset();
}

// These are defined here because unique_ptr can destroy an Impl only where the type is complete.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

// impl_ is null only in an object that was moved from, so both tests are needed.
bool Regex::isValid() const { return impl_ && impl_->pattern != nullptr; }

bool Regex::search(std::string_view text) const { return firstMatch(text).has_value(); }

bool Regex::matchesEntirely(std::string_view text) const {
  if (!isValid()) return false;
  // The matcher refers to this string instead of copying it, so it must be a variable that
  // outlives the matcher.
  const icu::UnicodeString input = unicode(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(impl_->pattern->matcher(input, status));
  if (U_FAILURE(status)) return false;
  // This is more than testing the first match found: for "a|ab" on "ab" a search stops at "a",
  // whereas matches() goes on to the alternative that covers everything.
  const bool matched = m->matches(status);
  return U_SUCCESS(status) && matched;
}

std::optional<RegexMatch> Regex::firstMatch(std::string_view text) const {
  std::vector<RegexMatch> all = allMatches(text);  // small texts; keeps one code path
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

std::vector<RegexMatch> Regex::allMatches(std::string_view text) const {
  std::vector<RegexMatch> matches;
  if (!isValid()) return matches;
  const icu::UnicodeString input = unicode(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(impl_->pattern->matcher(input, status));
  if (U_FAILURE(status)) return matches;
  const std::vector<size_t> offsets = byteOffsets(text, input);
  // find() moves on by itself after an empty match, so a pattern such as "x*" still comes to an
  // end.
  while (m->find(status) && U_SUCCESS(status)) {
    RegexMatch match;
    const auto start = static_cast<size_t>(m->start(status));
    const auto end = static_cast<size_t>(m->end(status));
    match.range = {start, end - start};
    match.byteRange = {offsets[start], offsets[end] - offsets[start]};
    // groupCount() leaves out group 0, hence "<=". A group that took no part has start -1 and adds
    // an empty string, which keeps the later groups at their numbers.
    for (int32_t g = 0; g <= m->groupCount(); ++g) {
      match.groups.push_back(m->start(g, status) < 0 ? std::string() : utf8(m->group(g, status)));
    }
    matches.push_back(std::move(match));
  }
  return matches;
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacementTemplate) const {
  if (!isValid()) return std::string(text);
  const icu::UnicodeString input = unicode(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(impl_->pattern->matcher(input, status));
  if (U_FAILURE(status)) return std::string(text);
  const icu::UnicodeString result = m->replaceAll(unicode(replacementTemplate), status);
  // On an ICU error, such as a template that names an unknown group, the text comes back
  // unchanged.
  return U_SUCCESS(status) ? utf8(result) : std::string(text);
}

std::string Regex::escapedPattern(std::string_view text) {
  static constexpr std::string_view kSpecial = "\\^$.|?*+()[]{}-/#&~ ";
  std::string out;
  for (const char c : text) {
    // ICU accepts a backslash before any punctuation, so escaping more than needed does no harm:
    // "a.b" becomes "a\.b".
    if (kSpecial.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}
