#pragma once

// Private to platform/kits/pdf: what of PDF's object syntax the page index
// reads (tokens, values, dictionaries, arrays, references) and the rewriting of the
// references in an object's text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdf_kit_syntax {

enum class TokenKind { End, Integer, Real, Name, String, ArrayOpen, ArrayClose, DictOpen, DictClose, Keyword, Error };

struct Token {
  TokenKind kind = TokenKind::End;
  size_t begin = 0, end = 0;  // the token's bytes, end excluded
  int64_t integer = 0;        // for an integer
};

bool isWhite(char c);
bool isDelimiter(char c);

// Tokens of a text from a position; white space and comments are skipped. A string
// or a dictionary the text cuts off is an error.
class Lexer {
 public:
  explicit Lexer(std::string_view text, size_t at = 0) : text_(text), at_(at) {}
  Token next();
  size_t position() const { return at_; }
  void seek(size_t at) { at_ = at; }
  std::string_view text(const Token& token) const { return text_.substr(token.begin, token.end - token.begin); }
  std::string_view whole() const { return text_; }

 private:
  void skipWhite();
  std::string_view text_;
  size_t at_ = 0;
};

enum class ValueKind { Other, Integer, Name, Reference, Array, Dict };

// One value of the text: where it lies and, for a reference, an integer or a name,
// what it says.
struct Value {
  ValueKind kind = ValueKind::Other;
  size_t begin = 0, end = 0;
  // A reference's object and generation; an integer's value; how many references
  // a plain array holds (every R of one ends a reference).
  int64_t number = 0, generation = 0;
  std::string_view name;                // a name without its slash
  bool plain = false;                   // an array of numbers and references only
};

struct Entry {
  std::string_view key;  // without the slash
  Value value;
};

// The value at the lexer's position (a reference read as one value); nothing at the
// end of the text or for broken syntax. Nesting deeper than 64 is broken syntax.
// With `entries`, a dictionary's entries are kept there as it is read.
std::optional<Value> readValue(Lexer& lexer, int depth = 0, std::vector<Entry>* entries = nullptr);
// The entries of the dictionary `value` of `text`; nothing when it is no dictionary.
std::optional<std::vector<Entry>> dictEntries(std::string_view text, const Value& value);
// The object numbers of an array of references only (a page-tree node's kids);
// nothing when the array holds anything else.
std::optional<std::vector<int64_t>> referenceArray(std::string_view text, const Value& value);
// For an array of numbers and references only (`plain`): how many references it holds
// (`count`) and the object number of the one at `index` (from 0), read from the
// nearer end; nothing for another array or an index beyond the references.
std::optional<int64_t> referenceAt(std::string_view text, const Value& value, size_t index, size_t& count);
std::string_view textOf(std::string_view text, const Value& value);
const Value* find(const std::vector<Entry>& entries, std::string_view key);

// The text with every reference "n g R" replaced by what `replace` gives for it;
// nothing for broken syntax.
std::optional<std::string> replaceReferences(std::string_view text,
                                             const std::function<std::string(int64_t number)>& replace);

}  // namespace pdf_kit_syntax
