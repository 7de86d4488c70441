/*
 * Reads an EPUB's XML documents with TinyXML-2 and fills a CBook with metadata, cover, spine and
 * chapters. Parser has to succeed first: it builds the tree and sets the encoding by which chapter
 * labels are later widened. One of the Parse methods then walks that tree, through Reader for
 * package and NCX documents or NavReader for EPUB 3 navigation. The walks leave manifest paths,
 * spine ids and cover candidates in the parser object, and ParseRootFile combines the first two
 * into the reading order.
 */
#include "app/epub/data/engine/CXMLParser.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "app/epub/data/engine/CBook.h"
#include "app/epub/data/engine/CStringConver.h"
#include "app/epub/data/engine/MAlgorithm.h"

struct CXMLParser::Document {
  tinyxml2::XMLDocument xml;
};

namespace xml_parser_detail {

// Matches part of a name, so a namespace prefix such as "opf:manifest" does no harm. Null text
// matches nothing.
bool contains(const char* text, const char* word) { return text != nullptr && std::strstr(text, word) != nullptr; }

// Compares the full name, including any prefix, unlike localName.
bool named(const tinyxml2::XMLElement* element, const char* name) { return std::strcmp(element->Name(), name) == 0; }

// The element's name without a namespace prefix (html:nav is nav).
std::string_view localName(const tinyxml2::XMLElement* element) {
  const std::string_view name = element->Name();
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Whether a space-separated list of words holds `word`.
bool hasToken(std::string_view list, std::string_view word) {
  size_t at = 0;
  while (at < list.size()) {
    const size_t begin = list.find_first_not_of(" \t\r\n", at);
    if (begin == std::string_view::npos) return false;
    size_t end = list.find_first_of(" \t\r\n", begin);
    if (end == std::string_view::npos) end = list.size();
    // Whole words are compared: "cover-image nav" holds "nav", but "navigation" does not.
    if (list.substr(begin, end - begin) == word) return true;
    at = end;
  }
  return false;
}

// The text of an element and everything inside it, runs of white space as one space,
// none at either end.
std::string collapsedText(const tinyxml2::XMLElement* element) {
  std::string raw;
  // The lambda receives itself as an argument because it cannot name itself in its own body.
  // Comments and other nodes that are neither text nor elements are passed over.
  const auto gather = [&raw](const auto& self, const tinyxml2::XMLNode* node) -> void {
    for (const tinyxml2::XMLNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling()) {
      if (child->ToText() != nullptr) {
        raw += child->Value();
      } else if (child->ToElement() != nullptr) {
        self(self, child);
      }
    }
  };
  gather(gather, element);
  std::string text;
  bool space = false;
  for (const char c : raw) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // White space is only remembered here and written before the next visible character. It is
      // thus lost at the start, where text is still empty, and at the end, where nothing follows:
      // "  a \n b " gives "a b".
      space = !text.empty();
    } else {
      if (space) text += ' ';
      space = false;
      text += c;
    }
  }
  return text;
}

// The first element below `from` (itself included) named `name`, in document order.
const tinyxml2::XMLElement* findElement(const tinyxml2::XMLElement* from, std::string_view name,
                                        std::string_view typeToken = {}) {
  if (from == nullptr) return nullptr;
  if (localName(from) == name) {
    const char* type = from->Attribute("epub:type");
    // An empty typeToken accepts any element of the name. One whose type does not fit is not
    // returned, but its children are still searched.
    if (typeToken.empty() || (type != nullptr && hasToken(type, typeToken))) return from;
  }
  for (auto* child = from->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (const tinyxml2::XMLElement* found = findElement(child, name, typeToken)) return found;
  }
  return nullptr;
}

// The encoding value of an XML declaration ("xml version="1.0" encoding="UTF-8""),
// lower-cased; empty when it names none.
std::string declaredEncoding(std::string_view declaration) {
  const size_t key = declaration.find("encoding");
  if (key == std::string_view::npos) return {};
  size_t at = declaration.find('=', key);
  if (at == std::string_view::npos) return {};
  ++at;
  while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t')) ++at;
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  // The value ends at the same kind of quote that opened it, so both quoting styles of XML work. A
  // missing closing quote counts as no encoding.
  const size_t close = declaration.find(declaration[at], at + 1);
  if (close == std::string_view::npos) return {};
  std::string value(declaration.substr(at + 1, close - at - 1));
  return MAlgorithm::m_ToLower(value);
}

// playOrder's decimal value; 0 when not a number.
int decimal(const char* text) {
  if (text == nullptr) return 0;
  // strtol sets errno only on failure, so an old ERANGE would otherwise be taken for this call's.
  errno = 0;
  const long value = std::strtol(text, nullptr, 10);
  // long may be wider than int, so a value can fit long and still need clamping. Both kinds of
  // overflow end at the nearest int limit.
  if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return value < 0 ? INT_MIN : INT_MAX;
  return int(value);
}

// Gives -1 for anything else, which deescapeURL uses to recognise a "%" that starts no escape.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

using Put = void (CBookInfo::*)(std::string_view);

// Pairs a word with the CBookInfo member function that stores the text of an element whose name
// contains it.
struct MetadataField {
  const char* word;
  Put put;
};

// Tested in this order, the first word the element's name contains winning.
constexpr MetadataField kMetadataFields[] = {
    {"title", &CBookInfo::PutTitle},
    {"creator", &CBookInfo::PutCreator},
    {"subject", &CBookInfo::PutSubject},
    {"description", &CBookInfo::Putdescription},
    {"contributor", &CBookInfo::Putcontributor},
    {"date", &CBookInfo::Putdate},
    {"type", &CBookInfo::Puttype},
    {"format", &CBookInfo::Putformat},
    {"identifier", &CBookInfo::Putidentifier},
    {"source", &CBookInfo::Putsource},
    {"language", &CBookInfo::Putlanguage},
    {"relation", &CBookInfo::Putrelation},
    {"coverage", &CBookInfo::Putcoverage},
    {"rights", &CBookInfo::Putrights},
    {"publisher", &CBookInfo::PutPublisher},
};

}  // namespace xml_parser_detail

// The walk over one document's elements, for one book.
class CXMLParser::Reader {
 public:
  Reader(CXMLParser& parser, CBook& book) : m_parser(parser), m_book(book) {}

  void VisitRoot(const tinyxml2::XMLElement* root) {
    if (root == nullptr) return;
    // Children are taken in document order. Items compares manifest ids with the cover id that
    // Metadata leaves behind, so a declared cover is recognised only when the metadata comes
    // before the manifest.
    for (auto* child = root->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      const char* name = child->Name();
      if (xml_parser_detail::contains(name, "metadata")) {
        Metadata(child);
      } else if (xml_parser_detail::contains(name, "manifest") || xml_parser_detail::contains(name, "spine")) {
        // Both lists share one routine; the flags noted here let ParseRootFile require that both
        // were present.
        const bool manifest = xml_parser_detail::contains(name, "manifest");
        (manifest ? m_parser.m_sawManifest : m_parser.m_sawSpine) = true;
        Items(child, manifest);
      } else if (xml_parser_detail::contains(name, "navMap")) {
        NavMap(child);
      }
    }
  }

 private:
  void Metadata(const tinyxml2::XMLElement* metadata) {
    CBookInfo& info = m_book.bookInfo;
    for (auto* child = metadata->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      info.PutEncoding(m_parser.m_encoding);
      const char* name = child->Name();
      bool matched = false;
      for (const auto& field : xml_parser_detail::kMetadataFields) {
        if (!xml_parser_detail::contains(name, field.word)) continue;
        // Set even when there is no text to store, so an empty element of a known name is not
        // tried as a cover meta.
        matched = true;
        const tinyxml2::XMLNode* first = child->FirstChild();
        // Only a text node in first place is taken; an empty element or one that starts with
        // markup stores nothing.
        if (first != nullptr && first->ToText() != nullptr) (info.*field.put)(first->Value());
        break;
      }
      if (!matched && xml_parser_detail::contains(name, "meta")) CoverMeta(child);
    }
  }

  // <meta name="cover" content="…"/> names the cover's manifest id. A meta with
  // another name names none, whatever the order of its attributes.
  void CoverMeta(const tinyxml2::XMLElement* meta) {
    const char* content = nullptr;
    for (auto* attribute = meta->FirstAttribute(); attribute != nullptr; attribute = attribute->Next()) {
      if (std::strcmp(attribute->Name(), "name") == 0 && std::strcmp(attribute->Value(), "cover") != 0) return;
      if (std::strcmp(attribute->Name(), "content") == 0) content = attribute->Value();
    }
    // A meta without content leaves an earlier cover id as it was.
    if (content != nullptr) m_parser.m_coverId = content;
  }

  // Serves manifest items and spine entries alike. The string views point into the TinyXML-2
  // document, whereas id and reference are copies that can be changed and moved.
  void Items(const tinyxml2::XMLElement* list, bool manifest) {
    for (auto* item = list->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
      std::string reference;
      std::string id;
      std::string_view mediaType;
      std::string_view properties;
      for (auto* attribute = item->FirstAttribute(); attribute != nullptr; attribute = attribute->Next()) {
        const char* name = attribute->Name();
        if (std::strcmp(name, "media-type") == 0) mediaType = attribute->Value();
        if (std::strcmp(name, "properties") == 0) properties = attribute->Value();
        if (std::strcmp(name, "href") == 0) {
          reference = attribute->Value();
        } else if (std::strcmp(name, "id") == 0) {
          // In <itemref idref="c1"/> no id has been read when idref arrives, so the branch below
          // puts "c1" into id, which then goes into the spine list.
          id = attribute->Value();
        } else if (std::strcmp(name, "idref") == 0 || std::strcmp(name, "type") == 0) {
          (id.empty() ? id : reference) = attribute->Value();
        }
      }
      if (!manifest) {
        // Only the id is kept. Its path is looked up after the walk, so the spine may come before
        // the manifest in the document.
        m_parser.m_spineIds.push_back(id);
        continue;
      }
      std::string path = m_parser.Resolve(reference);
      // Either sign is enough to recognise the NCX; if several items qualify, the last one stands.
      if (xml_parser_detail::contains(id.c_str(), "ncx") || mediaType == "application/x-dtbncx+xml") {
        m_parser.m_ncxPath = path;
      }
      if (xml_parser_detail::hasToken(properties, "nav")) m_parser.m_navPath = path;
      // The test for an empty cover id matters: without it an item lacking an id would equal an
      // undeclared cover.
      if (!m_parser.m_coverId.empty() && id == m_parser.m_coverId) m_parser.m_coverCandidate = path;
      if (xml_parser_detail::contains(id.c_str(), "cover")) m_parser.m_coverFallback = path;
      // Repeated for each item, so the book ends with the best choice after the last one. A
      // declared cover beats an item whose id merely contains "cover", and the path is empty until
      // either turns up.
      m_book.PutCoverFile(m_parser.m_coverCandidate.empty() ? m_parser.m_coverFallback : m_parser.m_coverCandidate);
      // Has to come last, because id and path are moved away here and are used by the tests above.
      m_parser.m_manifest.emplace(std::move(id), std::move(path));
    }
  }

  // The entries are numbered once the whole map is read: by playOrder where every
  // navPoint has one of its own, else by document order (a parent before what it
  // holds), equal playOrders keeping their document order.
  void NavMap(const tinyxml2::XMLElement* navMap) {
    for (auto* child = navMap->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      if (xml_parser_detail::named(child, "navPoint")) NavPoint(child, 1);
    }
    // Positions are sorted instead of the points themselves, so the entries can still be added in
    // the order in which they were collected.
    std::vector<size_t> ranked(m_points.size());
    for (size_t i = 0; i < ranked.size(); ++i) ranked[i] = i;
    bool everyOrdered = true;
    std::set<int> orders;
    for (const Point& point : m_points) {
      everyOrdered = everyOrdered && point.playOrder.has_value();
      if (point.playOrder) orders.insert(*point.playOrder);
    }
    const bool distinct = everyOrdered && orders.size() == m_points.size();
    std::stable_sort(ranked.begin(), ranked.end(), [&](size_t a, size_t b) {
      // If even one point lacks a playOrder, both sides become 0 and document order alone decides.
      // Mixing the two would not give a consistent ordering.
      const int left = everyOrdered ? *m_points[a].playOrder : 0;
      const int right = everyOrdered ? *m_points[b].playOrder : 0;
      return left != right ? left < right : m_points[a].documentIndex < m_points[b].documentIndex;
    });
    std::vector<int> ids(m_points.size());
    for (size_t rank = 0; rank < ranked.size(); ++rank) {
      const size_t at = ranked[rank];
      // Distinct playOrders are kept with their gaps, so 5 and 10 stay 5 and 10. Repeated ones are
      // replaced by ranks: 1, 2, 2 becomes 1, 2, 3.
      ids[at] = distinct ? *m_points[at].playOrder : int(rank) + 1;
    }
    for (size_t i = 0; i < m_points.size(); ++i) {
      // The reference is moved out because the points are discarded right after the loop.
      m_book.chapters.PutInfo(ids[i], Label(m_points[i].label), std::move(m_points[i].reference), m_points[i].level);
    }
    m_points.clear();
  }

  // Children first: a navPoint's entry is added after those of the navPoints inside
  // it (its number in document order is taken before them). TinyXML-2 refuses
  // documents nested deeper than it allows, which bounds the recursion.
  void NavPoint(const tinyxml2::XMLElement* point, int level) {
    Point entry;
    if (const char* order = point->Attribute("playOrder")) entry.playOrder = xml_parser_detail::decimal(order);
    // Taken before the children are read. If A holds B, A gets 0 and B gets 1, although B is added
    // to the list first.
    entry.documentIndex = m_nextDocumentIndex++;
    entry.level = level;
    for (auto* child = point->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      if (xml_parser_detail::named(child, "navLabel")) {
        // The label's whole text, markup inside it (<text>The <tt>config</tt> command</text>) included.
        entry.label = xml_parser_detail::collapsedText(child);
      } else if (xml_parser_detail::named(child, "content")) {
        // Content without a src leaves the reference empty; the entry is still added.
        if (const char* source = child->Attribute("src")) entry.reference = m_parser.Resolve(source);
      } else if (xml_parser_detail::named(child, "navPoint")) {
        NavPoint(child, level + 1);
      }
    }
    // The entry is a local until this point, so the recursion above cannot overwrite a parent's
    // label or reference.
    m_points.push_back(std::move(entry));
  }

  // A document naming another encoding than these gives empty labels; one naming
  // none is UTF-8.
  std::u32string Label(const std::string& bytes) {
    // TinyXML-2 passes text on in the document's own bytes, so the declared encoding decides how a
    // label is read. Widen stops at the first invalid sequence, which shortens the label to what
    // came before it.
    switch (m_parser.m_encoding) {
      case kEncodingGb18030:
        return m_conver.Widen(CStringConver::Source::Gb18030, bytes);
      case kEncodingUtf8:
        return m_conver.Widen(CStringConver::Source::Utf8, bytes);
      case kEncodingGbk:
        return m_conver.Widen(CStringConver::Source::Gbk, bytes);
      default:
        return {};
    }
  }

  struct Point {
    // Empty when the attribute is absent, which is different from an unreadable number, stored as
    // 0.
    std::optional<int> playOrder;
    int documentIndex = 0;
    int level = 0;
    std::string label;
    std::string reference;
  };

  CXMLParser& m_parser;
  CBook& m_book;
  CStringConver m_conver;
  std::vector<Point> m_points;
  int m_nextDocumentIndex = 0;
};

// The walk over an EPUB 3 navigation document's contents list.
class CXMLParser::NavReader {
 public:
  NavReader(CXMLParser& parser, CBook& book) : m_parser(parser), m_book(book) {}

  void Read(const tinyxml2::XMLElement* root) {
    // A document can hold several nav elements, page lists for instance, so the one typed "toc" is
    // preferred; without one the first nav in the document is used.
    const tinyxml2::XMLElement* nav = xml_parser_detail::findElement(root, "nav", "toc");
    if (nav == nullptr) nav = xml_parser_detail::findElement(root, "nav");
    if (nav == nullptr) return;
    for (auto* child = nav->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      if (xml_parser_detail::localName(child) == "ol") List(child, 1);
    }
  }

 private:
  // TinyXML-2 refuses documents nested deeper than it allows, which bounds the
  // recursion.
  void List(const tinyxml2::XMLElement* list, int level) {
    for (auto* item = list->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
      if (xml_parser_detail::localName(item) != "li") continue;
      const tinyxml2::XMLElement* nested = nullptr;
      bool labelled = false;
      for (auto* child = item->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        const std::string_view name = xml_parser_detail::localName(child);
        // The first link or span labels the item; later ones in the same item are ignored.
        if (!labelled && (name == "a" || name == "span")) {
          labelled = true;
          const char* href = name == "a" ? child->Attribute("href") : nullptr;
          // Entries are numbered from 1 as they are met. A span, or a link without href, becomes a
          // heading with an empty path.
          m_book.chapters.PutInfo(++m_order, Label(xml_parser_detail::collapsedText(child)),
                                  href != nullptr ? m_parser.Resolve(href) : std::string(), level);
        } else if (name == "ol" && nested == nullptr) {
          // The inner list is only remembered here and read after the loop, so the parent gets its
          // number before its children even if the list stands ahead of the label.
          nested = child;
        }
      }
      // An item without a label adds no entry of its own, but its inner list is still read one
      // level deeper.
      if (nested != nullptr) List(nested, level + 1);
    }
  }

  // Navigation documents are XHTML, so UTF-8 unless the declaration names a
  // Chinese encoding.
  std::u32string Label(const std::string& bytes) {
    switch (m_parser.m_encoding) {
      case kEncodingGb18030:
        return m_conver.Widen(CStringConver::Source::Gb18030, bytes);
      case kEncodingGbk:
        return m_conver.Widen(CStringConver::Source::Gbk, bytes);
      // This covers declarations of an unknown encoding as well, for which Reader gives empty
      // labels.
      default:
        return m_conver.Widen(CStringConver::Source::Utf8, bytes);
    }
  }

  CXMLParser& m_parser;
  CBook& m_book;
  CStringConver m_conver;
  int m_order = 0;
};

CXMLParser::CXMLParser() : m_document(std::make_unique<Document>()) {}

// Defined here, where Document is a complete type, as destroying it through a unique_ptr requires.
CXMLParser::~CXMLParser() = default;

int CXMLParser::Parser(const char* bytes, size_t length) {
  if (bytes == nullptr || length == 0) return -1;
  // A failed parse returns before the encoding is set. A successful one replaces the tree but does
  // not clear manifest, spine or cover data gathered by earlier walks.
  if (m_document->xml.Parse(bytes, length) != tinyxml2::XML_SUCCESS) return -1;
  // A document whose declaration names no encoding, or that has none, is UTF-8.
  m_encoding = kEncodingUtf8;
  const tinyxml2::XMLNode* first = m_document->xml.FirstChild();
  // The declaration counts only as the very first node of the document.
  if (first != nullptr && first->ToDeclaration() != nullptr) {
    const std::string encoding = xml_parser_detail::declaredEncoding(first->Value());
    // US-ASCII is a subset of UTF-8, and GB2312 one of GBK, so each is read as the larger set.
    if (encoding.empty() || encoding == "utf-8" || encoding == "utf8" || encoding == "us-ascii") {
      m_encoding = kEncodingUtf8;
    } else if (encoding == "gbk" || encoding == "gb2312") {
      m_encoding = kEncodingGbk;
    } else if (encoding == "gb18030") {
      m_encoding = kEncodingGb18030;
    } else {
      m_encoding = kEncodingOther;
    }
  }
  return 0;
}

std::string CXMLParser::PrefixOf(const std::string& entryPath) {
  const size_t slash = entryPath.rfind('/');
  // The slash is kept so that a name can be appended directly: "OEBPS/content.opf" gives "OEBPS/",
  // and a file at the top level gives an empty prefix.
  return slash == std::string::npos ? std::string() : entryPath.substr(0, slash + 1);
}

std::optional<std::string> CXMLParser::ParseContainer() const {
  const tinyxml2::XMLElement* element = m_document->xml.FirstChildElement();
  // Goes from the root to its first child and on to that one's first child, which in a container
  // document is container, rootfiles, rootfile. Element names are not checked; a missing full-path
  // is what gives a wrong document away.
  for (int depth = 0; depth < 2 && element != nullptr; ++depth) element = element->FirstChildElement();
  if (element == nullptr) return std::nullopt;
  const char* path = element->Attribute("full-path");
  if (path == nullptr || *path == '\0') return std::nullopt;
  return std::string(path);
}

void CXMLParser::ParseRootFile(CBook& book) {
  Reader(*this, book).VisitRoot(m_document->xml.FirstChildElement());
  // Without both lists no reading order can be built; metadata, cover and chapters from the walk
  // stay in the book.
  if (!m_sawManifest || !m_sawSpine) return;
  for (const std::string& id : m_spineIds) {
    const auto item = m_manifest.find(id);
    // A spine id that no manifest item carries is skipped, and the rest keep their order.
    if (item != m_manifest.end()) book.spine.PushBackSpine(item->second);
  }
}

// Runs the same walk as ParseRootFile but adds nothing to the book's spine; for an NCX document it
// is the navMap that yields the chapters.
void CXMLParser::ParseObepsFile(CBook& book) { Reader(*this, book).VisitRoot(m_document->xml.FirstChildElement()); }

void CXMLParser::ParseNavDocument(CBook& book) { NavReader(*this, book).Read(m_document->xml.FirstChildElement()); }

// hrefs are URLs: resolved against the document's folder, then percent-decoded (the
// entry of "ch%201.xhtml" is "ch 1.xhtml").
std::string CXMLParser::Resolve(const std::string& reference) const {
  return deescapeURL(MAlgorithm::MergerDir(m_referencePrefix, reference));
}

std::string CXMLParser::deescapeURL(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a "%" at the end, or one followed by something else
    // as in "%zz", is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size() && xml_parser_detail::hexDigit(text[i + 1]) >= 0 &&
        xml_parser_detail::hexDigit(text[i + 2]) >= 0) {
      // "%E4" gives 14 * 16 + 4 = 228, the single byte E4; a character of several bytes is put
      // together from successive escapes.
      out += char(xml_parser_detail::hexDigit(text[i + 1]) * 16 + xml_parser_detail::hexDigit(text[i + 2]));
      // Skips the two digits just used. Decoded output is not read again, so "%2541" becomes "%41"
      // and not "A".
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}
