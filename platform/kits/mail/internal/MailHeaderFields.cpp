/*
 * Builds header fields as a string that grows piece by piece while a column counter decides where
 * to fold. Text from the caller first passes through oneLine, then goes out as plain words, a
 * quoted string or encoded words, whichever is the simplest form that can carry it. The pieces of
 * all three forms go through HeaderField::add, which does the folding. The checks at the end tell
 * whether an address or a host name has an acceptable form.
 */
#include "platform/kits/mail/internal/MailHeaderFields.h"

#include <glib.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Base64.h"
#include "platform/core/Strings.h"

namespace mail_kit {

namespace {

bool isPrintableAscii(std::string_view text) {
  for (const unsigned char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// strchr also finds the terminating NUL, so a zero byte would count as atext; addAddress passes
// names from oneLine, where it has become a space.
bool isAtext(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr;
}

// Controls (CR and LF among them) become spaces; bytes that are no UTF-8 are
// replaced.
std::string oneLine(std::string_view text) {
  std::string out = Strings::sanitizeUtf8(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

// Two spaces in a row give an empty piece between them, so adding the pieces one by one restores
// both: "a  b" gives "a", "" and "b". The views point into `text`, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t space = text.find(' ', start);
    out.push_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) return out;
    start = space + 1;
  }
}

// The length of one UTF-8 character starting at `at`.
size_t characterLength(std::string_view text, size_t at) {
  // The lead byte alone gives the length, and a stray continuation byte counts as one. The cap
  // keeps a character cut off at the end from reaching past the text.
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, text.size() - at);
}

// Base64 writes four characters for each started group of three bytes: 3 bytes take 4, 4 bytes
// take 8.
size_t base64Length(size_t bytes) { return (bytes + 2) / 3 * 4; }

}  // namespace

bool convertText(std::string_view text, const std::string& charset, std::string& out) {
  if (g_ascii_strcasecmp(charset.c_str(), "UTF-8") == 0) {
    out.assign(text);
    return true;
  }
  // g_convert fails on a character the charset lacks instead of replacing it, which is how callers
  // learn that the text does not fit. `out` is then left as it was.
  gsize written = 0;
  GError* error = nullptr;
  gchar* converted = g_convert(text.data(), static_cast<gssize>(text.size()), charset.c_str(), "UTF-8", nullptr,
                               &written, &error);
  if (!converted) {
    g_clear_error(&error);
    return false;
  }
  out.assign(converted, written);
  g_free(converted);
  return true;
}

HeaderField::HeaderField(std::string_view name) : out_(std::string(name) + ":"), column_(name.size() + 1) {}

void HeaderField::add(std::string_view piece) {
  // The 1 is the space before the piece: at column 70 a piece of 5 still fits (76), one of 6
  // folds. The first piece is never folded, so the line with the field's name does not stay empty.
  if (hasText_ && column_ + 1 + piece.size() > kMaxLine) {
    out_ += "\r\n ";
    column_ = 1;
  } else {
    out_ += ' ';
    ++column_;
  }
  out_.append(piece);
  column_ += piece.size();
  hasText_ = true;
}

void HeaderField::append(std::string_view piece) {
  out_.append(piece);
  column_ += piece.size();
}

void HeaderField::addText(std::string_view text, const std::string& charset) {
  const std::string line = oneLine(text);
  // Text that holds "=?" is encoded even when it is ASCII, since a reader could take it for an
  // encoded word. A piece longer than 75 is encoded too, because add() folds between pieces and
  // not inside them.
  bool plain = isPrintableAscii(line) && line.find("=?") == std::string::npos;
  const std::vector<std::string_view> pieces = words(line);
  for (const std::string_view piece : pieces) plain = plain && piece.size() < kMaxLine;
  if (!plain) {
    addEncoded(line, charset);
    return;
  }
  for (const std::string_view piece : pieces) add(piece);
}

void HeaderField::addEncoded(std::string_view text, const std::string& charset) {
  std::string probe;
  // A trial conversion of the whole text settles the charset once, so that all words of the field
  // carry the same one.
  const std::string used = convertText(text, charset, probe) ? charset : "UTF-8";
  const size_t overhead = used.size() + 7;  // "=?" charset "?B?" ... "?="
  // The first word fills what is left of the line; each further one a line of its own.
  size_t room = std::min(kMaxWord, kMaxLine > column_ + 1 ? kMaxLine - column_ - 1 : 0);
  // With hardly any room left, a full-size word is built instead and add() folds before it. For
  // "Subject:" (column 8) room is 67; UTF-8 has an overhead of 12, which leaves 52 base64
  // characters, or 39 bytes.
  if (room < overhead + 8) room = kMaxWord;
  std::string bytes;
  const auto flush = [&] {
    if (bytes.empty()) return;
    add("=?" + used + "?B?" + Base64::encode(bytes) + "?=");
    bytes.clear();
    room = kMaxWord;
  };
  for (size_t at = 0; at < text.size();) {
    const size_t length = characterLength(text, at);
    std::string character;
    // Characters are converted one at a time, so a word ends on a whole character and can be
    // decoded without its neighbour.
    if (!convertText(text.substr(at, length), used, character)) character = "?";
    at += length;
    if (!bytes.empty() && overhead + base64Length(bytes.size() + character.size()) > room) flush();
    bytes += character;
  }
  flush();
}

void HeaderField::addAddress(const MailAddress& address, const std::string& charset) {
  const std::string name = oneLine(address.displayName);
  if (name.find_first_not_of(' ') == std::string::npos) {
    add(address.mailbox);
    return;
  }
  // "=" and "?" are both atext, so "=?" has to be ruled out separately. Ann Lee goes out as atoms,
  // "Lee, Ann" needs quotes for its comma, and a name beyond ASCII is encoded.
  bool atoms = name.find("=?") == std::string::npos;
  for (const unsigned char c : name) atoms = atoms && (c == ' ' || isAtext(c));
  if (atoms) {
    for (const std::string_view piece : words(name)) add(piece);
  } else if (isPrintableAscii(name) && name.find("=?") == std::string::npos) {
    std::string quoted = "\"";
    for (const char c : name) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    // Added as a single piece, so no fold lands inside the quotes.
    add(quoted + "\"");
  } else {
    addEncoded(name, charset);
  }
  add("<" + address.mailbox + ">");
}

// The refused characters are those with a meaning of their own in an address list. "a@b" passes;
// "@b", "a@" and "a@b@c" do not.
bool isMailbox(std::string_view address) {
  if (address.empty() || address.size() > 320) return false;
  for (const unsigned char c : address)
    if (c <= 0x20 || c == 0x7F || c == ',' || c == ';' || c == '<' || c == '>' || c == '"' || c == '(' ||
        c == ')' || c == '[' || c == ']' || c == '\\' || c == ':')
      return false;
  const size_t at = address.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
         address.find('@', at + 1) == std::string_view::npos;
}

bool isDomain(std::string_view domain) {
  if (domain.empty() || domain.size() > 253 || domain.front() == '.' || domain.back() == '.') return false;
  for (const unsigned char c : domain)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
      return false;
  return true;
}

}  // namespace mail_kit
