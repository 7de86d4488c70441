/*
 * Reads the links found in academic hits by plain string work, opening nothing. Queries are cut
 * into pairs by one splitter, and protocol_read and bookProtocol first turn "&amp;" back into "&"
 * so that links copied out of markup split properly. A reading link goes through protocol_read,
 * whose BookLink target has the form bookProtocol takes apart. The functions keep no state, so
 * they can be called in any order.
 */
#include "app/academic/data/AcademicHitLinks.h"

#include <vector>

#include "platform/core/Strings.h"

namespace {

// Empty pieces are kept and the result has at least one element: "a=" at "=" gives "a" and "", and
// an empty text gives one empty piece. Callers can therefore read the first element unchecked.
std::vector<std::string> academicSplit(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    // A separator at the very end leaves start equal to the text's size, which find and substr
    // still accept; the last piece is then empty.
    start = end + 1;
  }
}

bool academicContainsNoCase(const std::string& text, const std::string& piece) {
  return Strings::asciiLowercase(text).find(Strings::asciiLowercase(piece)) != std::string::npos;
}

}  // namespace

// Splits each pair at every "=", so for "x?a=1&b=2=3" the name "b" gives "2". A key with nothing
// after its "=" gives an empty string, not nullopt.
std::optional<std::string> AcademicHitLinks::parse_url(const std::string& url, const std::string& name) {
  const size_t mark = url.find('?');
  if (mark == std::string::npos) return std::nullopt;
  for (const std::string& pair : academicSplit(url.substr(mark + 1), '&')) {
    const std::vector<std::string> sides = academicSplit(pair, '=');
    if (sides.size() < 2) continue;
    if (sides[0] == name) return sides[1];
  }
  return std::nullopt;
}

AcademicHitLinks::ReadAction AcademicHitLinks::protocol_read(const std::string& given) {
  const std::string link = Strings::replaceAll(given, "&amp;", "&");
  if (!academicContainsNoCase(link, "marrowlightactions?action=read")) return {};
  // Tested before the web address, so a link carrying both opens as a book.
  if (const size_t book = link.find("book://"); book != std::string::npos)
    return {ReadAction::BookLink, link.substr(book)};
  if (const size_t web = link.find("readurl=http://"); web != std::string::npos)
    return {ReadAction::WebPage, link.substr(web + 8)};
  return {ReadAction::NotOnline, {}};
}

AcademicHitLinks::BookLink AcademicHitLinks::bookProtocol(const std::string& given) {
  const std::string link = Strings::replaceAll(given, "&amp;", "&");
  BookLink parts;
  if (!academicContainsNoCase(link, "book://")) {
    if (link.rfind("http://", 0) == 0) {
      parts.kind = BookLink::WebPage;
      parts.address = link;
    }
    return parts;
  }
  if (link.find("usestyle=1") == std::string::npos || link.rfind("book://", 0) != 0) {
    parts.kind = BookLink::BadLink;
    return parts;
  }
  const size_t mark = link.find('?');
  if (mark == std::string::npos) return parts;
  parts.kind = BookLink::Book;
  parts.address = Strings::replaceAll(link.substr(0, mark), "book:", "http:");
  for (const std::string& pair : academicSplit(link.substr(mark + 1), '&')) {
    // Cuts at the first "=" alone, so unlike in parse_url a value keeps any later "=".
    const size_t equals = pair.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = pair.substr(0, equals), value = pair.substr(equals + 1);
    // Both keys fill the same field; when a link has both, the later pair wins.
    if (key == "fvid" || key == "fvnum") parts.bookNumber = value;
    else if (key == "ua") parts.ua = value;
    else if (key == "dun") parts.dun = value;
    else if (key == "pagetype") parts.pageType = value;
    else if (key == "pagenum") parts.pageNum = value;
  }
  return parts;
}

std::string AcademicHitLinks::ruleFileUrl(const std::string& pageAddress) {
  const size_t slash = pageAddress.rfind('/');
  if (slash == std::string::npos) return {};
  return pageAddress.substr(0, slash + 1) + "InfoRule.dat";
}

std::string AcademicHitLinks::queryValueAsRead(const std::string& value) {
  static constexpr char kHitLinkHex[] = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: as a negative char, a non-ASCII byte would pass the wrong range
  // test and index outside the hex table. "a b%20" becomes "a%20b%20", its own "%" untouched.
  for (unsigned char c : value) {
    if (c <= 0x20 || c >= 0x7F || c == '#') {
      out += '%';
      out += kHitLinkHex[c >> 4];
      out += kHitLinkHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
