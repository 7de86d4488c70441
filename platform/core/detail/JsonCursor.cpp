/*
 * Moves one position forward through a JSON text and hands out views into it. A caller enters a
 * container, then loops on nextKey or nextElement and has to consume each value, by skipping or
 * entering it, before asking again. The stack first_ has one entry per open container, which
 * serves both the depth limit and the comma rule. Errors set failed_, which nothing here clears,
 * so a false from the loops can mean the end or an error and failed() tells which.
 */
#include "platform/core/detail/JsonCursor.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/core/Json.h"

namespace core_detail {

// Answers false so that callers can record the error and leave in one statement.
bool JsonCursor::fail() {
  failed_ = true;
  return false;
}

bool JsonCursor::atEnd() {
  if (failed_) return false;
  skipSpace();
  return pos_ == text_.size();
}

bool JsonCursor::enter(char open) {
  if (failed_) return false;
  skipSpace();
  // The stack size is the number of containers already open: with maxDepth_ 2 a third enter fails.
  if (pos_ >= text_.size() || text_[pos_] != open || first_.size() >= maxDepth_) return fail();
  ++pos_;
  first_.push_back(1);
  return true;
}

bool JsonCursor::nextKey(std::string_view& key) {
  if (failed_ || first_.empty()) return fail();
  skipSpace();
  if (pos_ < text_.size() && text_[pos_] == '}') {
    ++pos_;
    first_.pop_back();
    return false;
  }
  // The closing brace is looked for only before the comma, so in {"a":1,} the brace after the
  // comma is read as a key and fails.
  if (!first_.back()) {
    if (pos_ >= text_.size() || text_[pos_] != ',') return fail();
    ++pos_;
    skipSpace();
  }
  first_.back() = 0;
  const size_t start = pos_;
  bool escaped = false;
  if (!skipString(escaped)) return false;
  if (!escaped) {
    // start is at the opening quote and pos_ just past the closing one: for "ab" at 10, pos_ is 14
    // and the view has 14 - 10 - 2 = 2 characters.
    key = std::string_view(text_.data() + start + 1, pos_ - start - 2);
  } else {
    // The token goes to the parser with its quotes, as a JSON text of its own. With exceptions
    // off, a bad escape gives a discarded value, which is no string. escapedKey_ owns the result
    // because the text holds no unescaped form to point at.
    const Json parsed =
        Json::parse(std::string_view(text_.data() + start, pos_ - start), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_string()) return fail();
    escapedKey_ = parsed.get<std::string>();
    key = escapedKey_;
  }
  skipSpace();
  if (pos_ >= text_.size() || text_[pos_] != ':') return fail();
  ++pos_;
  return true;
}

bool JsonCursor::nextElement() {
  if (failed_ || first_.empty()) return fail();
  skipSpace();
  if (pos_ < text_.size() && text_[pos_] == ']') {
    ++pos_;
    first_.pop_back();
    return false;
  }
  // Only the comma is read here, so [1,] still answers true and fails once the missing value is
  // read.
  if (!first_.back()) {
    if (pos_ >= text_.size() || text_[pos_] != ',') return fail();
    ++pos_;
  }
  first_.back() = 0;
  return true;
}

// Containers are walked by recursion through enter, so maxDepth_ also bounds the call stack.
std::optional<std::string_view> JsonCursor::skipValue() {
  if (failed_) return std::nullopt;
  skipSpace();
  const size_t start = pos_;
  if (pos_ >= text_.size()) {
    fail();
    return std::nullopt;
  }
  const char c = text_[pos_];
  bool ok = false;
  if (c == '"') {
    bool escaped = false;
    ok = skipString(escaped);
  } else if (c == '{') {
    ok = enterObject();
    std::string_view key;
    while (ok && nextKey(key)) ok = skipValue().has_value();
    // nextKey also ends the loop with false on an error, which only failed_ tells from the closing
    // brace.
    ok = ok && !failed_;
  } else if (c == '[') {
    ok = enterArray();
    while (ok && nextElement()) ok = skipValue().has_value();
    ok = ok && !failed_;
  } else {
    ok = skipScalar();
  }
  if (!ok) {
    fail();
    return std::nullopt;
  }
  return std::string_view(text_.data() + start, pos_ - start);
}

bool JsonCursor::skipString(bool& escaped) {
  const char* text = text_.data();
  const size_t size = text_.size();
  if (pos_ >= size || text[pos_] != '"') return fail();
  size_t at = pos_ + 1;
  escaped = false;
  // The first bytes (all of a key, of most values) eight at a time, for a quote or
  // a backslash in the word; past them the quote is looked for with memchr, and a
  // backslash only between the start and the quote found.
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  // A byte equal to the wanted one becomes 0 after the XOR; 0 - 1 borrows and sets its high bit,
  // while ~x rules out bytes that had that bit before. A borrow can mark a wrong byte only above a
  // true match, so the answer for the whole word is right.
  const auto holds = [](uint64_t word, uint64_t byte) {
    const uint64_t x = word ^ byte;
    return ((x - kOnes) & ~x & kHighs) != 0;
  };
  for (int word = 0; word < 2 && at + 8 <= size; ++word, at += 8) {
    uint64_t bytes;
    // Copied because text + at need not be aligned for a 64-bit read.
    std::memcpy(&bytes, text + at, sizeof bytes);
    if (!holds(bytes, kOnes * '"') && !holds(bytes, kOnes * '\\')) continue;
    // Whichever comes first decides: a quote ends the string without escapes, a backslash leaves
    // `at` on itself for the loop below, which then sets escaped.
    for (const size_t end = at + 8; at < end; ++at) {
      if (text[at] == '"') {
        pos_ = at + 1;
        return true;
      }
      if (text[at] == '\\') break;
    }
    break;
  }
  while (true) {
    const void* hit = std::memchr(text + at, '"', size - at);
    if (!hit) return fail();
    const size_t quote = static_cast<size_t>(static_cast<const char*>(hit) - text);
    if (!escaped && std::memchr(text + at, '\\', quote - at)) escaped = true;
    // An odd run of backslashes before the quote escapes it: \" goes on, \\" ends the string. The
    // bound stops the count at the opening quote.
    size_t backslashes = 0;
    while (quote - backslashes > pos_ + 1 && text[quote - backslashes - 1] == '\\') ++backslashes;
    at = quote + 1;
    if (backslashes % 2 == 0) break;
  }
  pos_ = at;
  return true;
}

bool JsonCursor::skipScalar() {
  if (pos_ < text_.size() && (text_[pos_] == 't' || text_[pos_] == 'f' || text_[pos_] == 'n')) {
    const std::string_view literal = text_[pos_] == 't' ? "true" : text_[pos_] == 'f' ? "false" : "null";
    if (text_.substr(pos_, literal.size()) != literal) return fail();
    pos_ += literal.size();
    return true;
  }
  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  auto digits = [this] {
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ - start;
  };
  auto at = [this](char c) { return pos_ < text_.size() && text_[pos_] == c; };
  if (at('-')) ++pos_;
  // Nothing may follow a leading zero but a fraction or exponent: 012 stops after the 0, and the 1
  // fails where a comma or bracket is due.
  if (at('0')) {
    ++pos_;
  } else if (digits() == 0) {
    return fail();
  }
  if (at('.')) {
    ++pos_;
    if (digits() == 0) return fail();
  }
  if (at('e') || at('E')) {
    ++pos_;
    if (at('+') || at('-')) ++pos_;
    if (digits() == 0) return fail();
  }
  return true;
}

std::optional<std::string_view> JsonCursor::plainString(std::string_view token) {
  if (token.size() < 2 || token.front() != '"' || token.back() != '"') return std::nullopt;
  const std::string_view inside = token.substr(1, token.size() - 2);
  if (inside.find('\\') != std::string_view::npos) return std::nullopt;
  return inside;
}

std::optional<long long> JsonCursor::plainInteger(std::string_view token) {
  long long value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // from_chars stops at the first character it can't use, so 12.5 and 1e3 leave a rest and give
  // nothing; a number too large for long long sets the error.
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

}  // namespace core_detail
