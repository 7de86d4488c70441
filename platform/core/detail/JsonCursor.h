#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core_detail {

// Walks a JSON text without building values: into objects and arrays, member by
// member, skipping the values it is not asked about and handing out their text.
// The syntax of what it walks over is checked (strings, numbers, literals,
// nesting within `maxDepth`); the contents of strings are not, escapes and
// characters alike (a skipped value that matters is parsed from its text later). After any error every call
// answers false or nothing. Internal to platform/core.
class JsonCursor {
 public:
  JsonCursor(std::string_view text, size_t maxDepth) : text_(text), maxDepth_(maxDepth) {}

  // Steps into the object or array that comes next.
  bool enterObject() { return enter('{'); }
  bool enterArray() { return enter('['); }
  // The next member's key (its ':' read too); false at the end of the object
  // (then the cursor is past its '}') or on an error. The key lies in the text,
  // or (when it has escapes) in the cursor, until the next call.
  bool nextKey(std::string_view& key);
  // Whether another element follows; false at the end of the array (past its
  // ']') or on an error.
  bool nextElement();
  // Skips the next value and answers its text.
  std::optional<std::string_view> skipValue();
  // Whether nothing but white space is left.
  bool atEnd();
  bool failed() const { return failed_; }
  // Where the next token starts.
  size_t offset() {
    skipSpace();
    return pos_;
  }

  // A scalar's text as the value it writes: a string without escapes, an integer
  // that fits in 64 bits. Nothing for anything else.
  static std::optional<std::string_view> plainString(std::string_view token);
  static std::optional<long long> plainInteger(std::string_view token);

 private:
  bool enter(char open);
  // Past the string that starts here; `escaped` tells whether it holds a backslash.
  bool skipString(bool& escaped);
  bool skipScalar();
  void skipSpace() {
    // Compact text has no space between tokens: one look answers most calls.
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
      ++pos_;
    }
  }
  bool fail();

  std::string_view text_;
  size_t maxDepth_;
  size_t pos_ = 0;
  bool failed_ = false;
  // Per open container: whether no member or element has been read yet (bytes,
  // not bits: the top is read at every member).
  std::vector<char> first_;
  std::string escapedKey_;  // the last key, when it had escapes
};

}  // namespace core_detail
