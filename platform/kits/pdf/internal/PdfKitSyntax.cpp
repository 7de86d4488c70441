/*
 * Splits PDF text into tokens and values without copying it: tokens and values carry positions,
 * and names and keys are views, so the text must outlive them. Lexer::next gives one token at a
 * time, and readValue builds on it, calling itself for nested arrays and dictionaries. Arrays made
 * of numbers and references alone are passed over in bulk by plainRun, and referenceArray and
 * referenceAt later read the numbers from the bytes. replaceReferences works on the flat run of
 * tokens and needs no nesting.
 */
#include "platform/kits/pdf/internal/PdfKitSyntax.h"

#include <array>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pdf_kit_syntax {

namespace {

// What an array of numbers and references is made of: 1, and 2 for the R that ends
// a reference.
constexpr std::array<uint8_t, 256> kPlainArrayBytes = [] {
  std::array<uint8_t, 256> table{};
  for (unsigned char c : std::string_view("0123456789 \n\r\t.-+")) table[c] = 1;
  table['R'] = 2;
  return table;
}();

// How many bytes from `p` (of `n`) a plain array is made of, and how many of them
// are R (`references`). Sixteen at a time where the processor has SSE2.
size_t plainRun(const char* p, size_t n, int64_t& references) {
  size_t at = 0;
#if defined(__SSE2__)
  const auto same = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  __m128i counted = _mm_setzero_si128();  // the R, summed in two 64-bit halves
  for (; at + 16 <= n; at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    // The comparison is signed: bytes from 0x80 up count as negative, fall below '0' and are not
    // taken for digits.
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
    const __m128i r = same(v, 'R');
    __m128i plain = _mm_or_si128(digit, r);
    plain = _mm_or_si128(plain, _mm_or_si128(same(v, ' '), same(v, '\n')));
    plain = _mm_or_si128(plain, _mm_or_si128(same(v, '\r'), same(v, '\t')));
    plain = _mm_or_si128(plain, _mm_or_si128(same(v, '.'), _mm_or_si128(same(v, '-'), same(v, '+'))));
    // One bit for each byte; 0xFFFF means all sixteen are plain. Otherwise the loop ends before
    // this block's R are counted, and the loop below goes through the block again.
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(plain));
    if (mask != 0xFFFF) break;  // the rest byte by byte
    // Each R becomes 1 and the rest 0, then the ones are summed for each half: "10 0 R 11 0 R 12"
    // has one R in its first eight bytes and one in the last eight, so both halves grow by 1.
    counted = _mm_add_epi64(counted, _mm_sad_epu8(_mm_and_si128(r, _mm_set1_epi8(1)), _mm_setzero_si128()));
  }
  references += _mm_cvtsi128_si64(counted) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(counted, counted));
#endif
  for (; at < n; ++at) {
    const uint8_t kind = kPlainArrayBytes[static_cast<unsigned char>(p[at])];
    if (!kind) break;
    // Shifting the table's 1 gives 0 and its 2 gives 1, so R alone is counted.
    references += kind >> 1;
  }
  return at;
}

}  // namespace

bool isWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool isDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

// A comment counts as white space up to its line end, and the line end is then skipped as white
// space in the next round.
void Lexer::skipWhite() {
  while (at_ < text_.size()) {
    if (isWhite(text_[at_])) {
      ++at_;
    } else if (text_[at_] == '%') {
      while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
    } else {
      return;
    }
  }
}

// Tokens keep their marks: a name includes its slash, a string its brackets. An Error may leave
// the position where it was, as a lone '>' does, so a caller must stop on it or it would get the
// same token for ever.
Token Lexer::next() {
  skipWhite();
  Token token;
  token.begin = at_;
  if (at_ >= text_.size()) {
    token.end = at_;
    return token;
  }
  const char c = text_[at_];
  auto finish = [&](TokenKind kind) {
    token.kind = kind;
    token.end = at_;
    return token;
  };
  if (c == '[' || c == ']' || c == '{' || c == '}') {
    ++at_;
    return finish(c == '[' ? TokenKind::ArrayOpen : c == ']' ? TokenKind::ArrayClose : TokenKind::Keyword);
  }
  if (c == '<' || c == '>') {
    if (at_ + 1 < text_.size() && text_[at_ + 1] == c) {
      at_ += 2;
      return finish(c == '<' ? TokenKind::DictOpen : TokenKind::DictClose);
    }
    if (c == '>') return finish(TokenKind::Error);
    const size_t close = text_.find('>', at_);
    if (close == std::string_view::npos) return finish(TokenKind::Error);
    at_ = close + 1;
    return finish(TokenKind::String);
  }
  if (c == '(') {
    int depth = 0;
    for (; at_ < text_.size(); ++at_) {
      // The byte after a backslash is passed over, so an escaped bracket does not change the
      // depth: "(a\)b(c)d)" is one string.
      if (text_[at_] == '\\') {
        ++at_;
      } else if (text_[at_] == '(') {
        ++depth;
      } else if (text_[at_] == ')' && --depth == 0) {
        ++at_;
        return finish(TokenKind::String);
      }
    }
    // A backslash as the last byte pushes the position past the end; this brings it back.
    at_ = text_.size();
    return finish(TokenKind::Error);
  }
  if (c == ')') {
    ++at_;
    return finish(TokenKind::Error);
  }
  // The slash is itself a delimiter and would end the loop below at once. A slash with nothing
  // after it gives an empty name.
  if (c == '/') ++at_;
  while (at_ < text_.size() && !isWhite(text_[at_]) && !isDelimiter(text_[at_])) ++at_;
  if (c == '/') return finish(TokenKind::Name);
  const std::string_view word = text_.substr(token.begin, at_ - token.begin);
  int64_t integer = 0;
  // from_chars does not take a leading plus, so it is stepped over. The whole word must be used
  // up: "12.5" stops at the point and becomes a Real, "12abc" a Keyword. An integer too large for
  // 64 bits fails as well and, being made of digits, becomes a Real.
  const auto [end, error] = std::from_chars(word.data() + (word[0] == '+' ? 1 : 0), word.data() + word.size(), integer);
  if (error == std::errc() && end == word.data() + word.size()) {
    token.integer = integer;
    return finish(TokenKind::Integer);
  }
  const bool real = word.find_first_not_of("+-.0123456789") == std::string_view::npos;
  return finish(real ? TokenKind::Real : TokenKind::Keyword);
}

// `entries` receives the outermost dictionary's entries; it is not passed on to nested values.
// After a failure the lexer stays wherever reading stopped.
std::optional<Value> readValue(Lexer& lexer, int depth, std::vector<Entry>* entries) {
  // Bounds the recursion, so that deeply nested input cannot use up the stack.
  if (depth > 64) return std::nullopt;
  const Token token = lexer.next();
  Value value;
  value.begin = token.begin;
  value.end = token.end;
  switch (token.kind) {
    case TokenKind::End:
    case TokenKind::Error:
    case TokenKind::ArrayClose:
    case TokenKind::DictClose: return std::nullopt;
    case TokenKind::Name:
      value.kind = ValueKind::Name;
      value.name = lexer.text(token).substr(1);
      return value;
    case TokenKind::Integer: {
      // "n g R" is one value.
      const size_t after = lexer.position();
      // Looks up to two tokens ahead. In "10 20 /X" the third token is not R, so the lexer goes
      // back to just after 10 and 20 is read again as the next value.
      const Token generation = lexer.next();
      if (generation.kind == TokenKind::Integer) {
        const Token r = lexer.next();
        if (r.kind == TokenKind::Keyword && lexer.text(r) == "R") {
          value.kind = ValueKind::Reference;
          value.number = token.integer;
          value.generation = generation.integer;
          value.end = r.end;
          return value;
        }
      }
      lexer.seek(after);
      value.kind = ValueKind::Integer;
      value.number = token.integer;
      return value;
    }
    case TokenKind::ArrayOpen:
    case TokenKind::DictOpen: {
      const bool array = token.kind == TokenKind::ArrayOpen;
      // An array of numbers and references only (a long page tree's kids) is passed
      // over without its tokens.
      if (array) {
        const std::string_view whole = lexer.whole();
        size_t at = lexer.position();
        int64_t references = 0;
        at += plainRun(whole.data() + at, whole.size() - at, references);
        if (at == whole.size()) return std::nullopt;  // cut off
        // Any other byte, such as a slash or an inner bracket, means the array is not plain. The
        // lexer has not been moved, so the token loop below starts at the first item.
        if (whole[at] == ']') {
          lexer.seek(at + 1);
          value.kind = ValueKind::Array;
          value.end = at + 1;
          value.plain = true;
          // For a plain array the number is the count of R in it, which referenceAt relies on.
          value.number = references;
          return value;
        }
      }
      const TokenKind close = array ? TokenKind::ArrayClose : TokenKind::DictClose;
      value.kind = array ? ValueKind::Array : ValueKind::Dict;
      if (entries) entries->clear();
      while (true) {
        const size_t before = lexer.position();
        const Token peek = lexer.next();
        if (peek.kind == close) {
          value.end = peek.end;
          return value;
        }
        if (!array && peek.kind != TokenKind::Name) return std::nullopt;
        // In an array the token peeked at is the item itself, or its start, so it is read again;
        // in a dictionary it is the key and stays consumed.
        if (array) lexer.seek(before);
        auto item = readValue(lexer, depth + 1);
        if (!item) return std::nullopt;
        if (entries && !array) entries->push_back({lexer.text(peek).substr(1), *item});
      }
    }
    // Strings, reals and keywords such as true or null keep the default kind and are known by
    // their position. A stray keyword is accepted here as well.
    default: return value;
  }
}

// Reads the dictionary again from its beginning, for nested ones whose entries readValue did not
// keep. The positions and views refer to the `text` given here.
std::optional<std::vector<Entry>> dictEntries(std::string_view text, const Value& value) {
  if (value.kind != ValueKind::Dict) return std::nullopt;
  Lexer lexer(text, value.begin);
  std::vector<Entry> entries;
  if (!readValue(lexer, 0, &entries)) return std::nullopt;
  return entries;
}

std::string_view textOf(std::string_view text, const Value& value) {
  return text.substr(value.begin, value.end - value.begin);
}

// An empty array gives an empty list; anything but well-formed references gives nothing.
std::optional<std::vector<int64_t>> referenceArray(std::string_view text, const Value& value) {
  if (value.kind != ValueKind::Array) return std::nullopt;
  std::vector<int64_t> numbers;
  // "n g R" again and again, read byte by byte.
  size_t at = value.begin + 1;
  const size_t end = value.end - 1;
  auto white = [&] {
    while (at < end && isWhite(text[at])) ++at;
  };
  auto integer = [&]() -> std::optional<int64_t> {
    const size_t start = at;
    int64_t n = 0;
    while (at < end && text[at] >= '0' && text[at] <= '9' && at - start < 12) n = n * 10 + (text[at++] - '0');
    // Digits stop at twelve, which cannot overflow 64 bits; a thirteenth is not white space and
    // makes the array fail here.
    if (at == start || (at < end && !isWhite(text[at]))) return std::nullopt;
    return n;
  };
  while (true) {
    white();
    if (at >= end) return numbers;
    const auto number = integer();
    white();
    const auto generation = integer();
    white();
    if (!number || !generation || at >= end || text[at] != 'R') return std::nullopt;
    ++at;
    // References must be set apart by white space: "1 0 R2 0 R" is refused.
    if (at < end && !isWhite(text[at])) return std::nullopt;
    numbers.push_back(*number);
  }
}

std::optional<int64_t> referenceAt(std::string_view text, const Value& value, size_t index, size_t& count) {
  if (value.kind != ValueKind::Array) return std::nullopt;
  if (!value.plain) return std::nullopt;
  const std::string_view inside = text.substr(value.begin + 1, value.end - value.begin - 2);
  // Set before the index is checked, so a caller with too large an index still learns the count.
  count = static_cast<size_t>(value.number);
  if (index >= count) return std::nullopt;
  // The R of the reference, counted from the nearer end.
  size_t r = 0;
  // For index 1 in "[3 0 R 7 0 R 9 0 R]" the count is 3 and 1 is not below 3 / 2, so the search
  // runs from the back: the first R met is number 2, the next number 1. Stepping back from it
  // gives generation 0, then 7.
  if (index < count / 2) {
    size_t seen = 0;
    for (r = 0; r < inside.size(); ++r) {
      if (inside[r] == 'R' && seen++ == index) break;
    }
  } else {
    size_t seen = count - 1;
    for (r = inside.size(); r-- > 0;) {
      if (inside[r] == 'R' && seen-- == index) break;
    }
  }
  // Back over "n g ": the generation, then the number.
  size_t at = r;
  auto digitsBefore = [&]() -> std::optional<int64_t> {
    while (at > 0 && isWhite(inside[at - 1])) --at;
    const size_t end = at;
    while (at > 0 && inside[at - 1] >= '0' && inside[at - 1] <= '9') --at;
    if (at == end || end - at > 12 || (at > 0 && !isWhite(inside[at - 1]))) return std::nullopt;
    int64_t n = 0;
    for (size_t i = at; i < end; ++i) n = n * 10 + (inside[i] - '0');
    return n;
  };
  // The first call steps over the generation, and the second then finds the object number before
  // it.
  if (!digitsBefore()) return std::nullopt;
  return digitsBefore();
}

// With a key given twice the first entry wins. The pointer holds while the vector is unchanged.
const Value* find(const std::vector<Entry>& entries, std::string_view key) {
  for (const Entry& entry : entries) {
    if (entry.key == key) return &entry.value;
  }
  return nullptr;
}

// Everything between references is copied byte for byte. Strings and comments are too, so "4 0 R"
// inside one is left alone, as the lexer does not give it out as tokens.
std::optional<std::string> replaceReferences(std::string_view text,
                                             const std::function<std::string(int64_t number)>& replace) {
  std::string out;
  out.reserve(text.size());
  Lexer lexer(text);
  size_t copied = 0;
  // The last two integers read, to see "n g R".
  Token first, second;
  int integers = 0;
  while (true) {
    const Token token = lexer.next();
    if (token.kind == TokenKind::End) break;
    if (token.kind == TokenKind::Error) return std::nullopt;
    if (token.kind == TokenKind::Integer) {
      first = second;
      second = token;
      ++integers;
      continue;
    }
    // More than two integers may come before the R: in "1 2 0 R" the last two are 2 and 0, so
    // object 2 is replaced and the 1 is copied as it stands.
    if (token.kind == TokenKind::Keyword && lexer.text(token) == "R" && integers >= 2) {
      out.append(text.substr(copied, first.begin - copied));
      out += replace(first.integer);
      copied = token.end;
    }
    // Any token but an integer ends the run, so integers before it cannot join an R that comes
    // later.
    integers = 0;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace pdf_kit_syntax
