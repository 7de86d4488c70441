/*
 * Turns the text of a strings file into a key-to-value map in one forward pass. The parser owns a
 * reader whose single position only moves forward, and each entry is pulled through it as key,
 * equals sign, value and semicolon. The first malformed entry discards the whole table, so callers
 * get a complete table or nothing.
 */
#include "platform/core/StringsTable.h"

#include "platform/core/PrivateFile.h"
#include "platform/core/Strings.h"

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // byte order mark
  }

  // Skips white space and comments; false on an unterminated comment.
  bool skip() {
    for (;;) {
      while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                     text_[pos_] == '\r')) {
        ++pos_;
      }
      if (text_.substr(pos_, 2) == "//") {
        const size_t end = text_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
      } else if (text_.substr(pos_, 2) == "/*") {
        const size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) return false;
        pos_ = end + 2;
      } else {
        return true;
      }
    }
  }

  bool atEnd() const { return pos_ >= text_.size(); }

  // White space and comments are skipped first, so they may stand between any two tokens. On a
  // mismatch the unexpected character is not consumed.
  bool expect(char c) {
    if (!skip() || pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // After the opening quote the bytes are read raw, so "//" inside a text is content, not a
  // comment.
  std::optional<std::string> quoted() {
    if (!expect('"')) return std::nullopt;
    std::string out;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return std::nullopt;
      const char e = text_[pos_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'u':
        case 'U': {
          // Checked once here so that the four reads below stay inside the text.
          if (pos_ + 4 > text_.size()) return std::nullopt;
          unsigned value = 0;
          for (int k = 0; k < 4; ++k) {
            const char h = text_[pos_++];
            // Each digit shifts the earlier ones up: 4E2D builds 0x4, 0x4E, 0x4E2, 0x4E2D.
            value <<= 4;
            if (h >= '0' && h <= '9') value |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') value |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') value |= static_cast<unsigned>(h - 'A' + 10);
            else return std::nullopt;
          }
          out += Strings::fromCodePoint(value);
          break;
        }
        default: out += e;  // \" \\ and any other character stand for themselves
      }
    }
    return std::nullopt;  // unterminated
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<StringsTable> StringsTable::parse(std::string_view text) {
  StringsTable table;
  Reader reader(text);
  for (;;) {
    if (!reader.skip()) return std::nullopt;
    // The text may end only here, between entries; inside an entry the reads below fail. An empty
    // text gives an empty table.
    if (reader.atEnd()) return table;
    std::optional<std::string> key = reader.quoted();
    if (!key || !reader.expect('=')) return std::nullopt;
    std::optional<std::string> value = reader.quoted();
    if (!value || !reader.expect(';')) return std::nullopt;
    // A repeated key overwrites, so the last entry wins.
    table.values_[std::move(*key)] = Strings::sanitizeUtf8(*value);
  }
}

std::optional<StringsTable> StringsTable::readFile(const std::string& path) {
  const std::optional<std::string> text = PrivateFile::read(path, 8u << 20);
  if (!text) return std::nullopt;
  return parse(*text);
}

std::optional<std::string> StringsTable::valueForKey(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}
