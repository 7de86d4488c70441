#include "app/bookstore/data/VevAvovXmlPaser.h"

#include <libxml/HTMLparser.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <utility>

#include "app/bookstore/data/BookStoreDataHelper.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"
#include "platform/net/HttpUrl.h"

namespace opds_reader_detail {

constexpr std::pair<const char*, const char*> kFeedNamespaces[] = {
    {"_def_ns", VevAvovXmlPaser::kAtomNamespace},
    {"opensearch", VevAvovXmlPaser::kOpenSearchNamespace},
    {"dcterms", "http://purl.org/dc/terms/"},
    {"dc", "http://purl.org/dc/elements/1.1/"},
    {"app", "http://www.w3.org/2007/app"},
    {"thr", "http://purl.org/syndication/thread/1.0"},
    {"opds", "http://opds-spec.org/2010/catalog"},
};

// Keeps libxml2's messages about a document (such as undecodable bytes) off the
// console while it is read on this thread; the answer alone reports a failure.
class QuietXmlErrors {
 public:
  QuietXmlErrors() : handler_(xmlStructuredError), context_(xmlStructuredErrorContext) {
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
  }
  ~QuietXmlErrors() { xmlSetStructuredErrorFunc(context_, handler_); }
  QuietXmlErrors(const QuietXmlErrors&) = delete;
  QuietXmlErrors& operator=(const QuietXmlErrors&) = delete;

 private:
  xmlStructuredErrorFunc handler_;
  void* context_;
};

// A parsed document with its XPath context. The parse never touches the network,
// substitutes no entity and keeps libxml2's guard against entity amplification.
class OpdsDocument {
 public:
  // `encoding` nullptr: the document's own declaration decides.
  OpdsDocument(const char* bytes, size_t size, const char* encoding, const char* defaultNamespace) {
    if (size == 0 || size > VevAvovXmlPaser::kMaxDocumentBytes || size > static_cast<size_t>(INT_MAX)) return;
    const QuietXmlErrors quiet;
    doc_ = xmlReadMemory(bytes, static_cast<int>(size), "feed.xml", encoding,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc_ || !xmlDocGetRootElement(doc_)) return;
    context_ = xmlXPathNewContext(doc_);
    if (!context_) return;
    for (const auto& [prefix, uri] : kFeedNamespaces) {
      const char* bound = std::string_view(prefix) == "_def_ns" ? defaultNamespace : uri;
      xmlXPathRegisterNs(context_, reinterpret_cast<const xmlChar*>(prefix), reinterpret_cast<const xmlChar*>(bound));
    }
  }
  ~OpdsDocument() {
    if (context_) xmlXPathFreeContext(context_);
    if (doc_) xmlFreeDoc(doc_);
  }
  OpdsDocument(const OpdsDocument&) = delete;
  OpdsDocument& operator=(const OpdsDocument&) = delete;

  bool valid() const { return context_ != nullptr; }
  xmlNodePtr root() const { return xmlDocGetRootElement(doc_); }

  // The nodes the expression selects from `from` (the root when null), in document order.
  std::vector<xmlNodePtr> select(const char* expression, xmlNodePtr from = nullptr) const {
    std::vector<xmlNodePtr> nodes;
    context_->node = from ? from : root();
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression), context_);
    if (result && result->nodesetval) {
      for (int i = 0; i < result->nodesetval->nodeNr; ++i) nodes.push_back(result->nodesetval->nodeTab[i]);
    }
    xmlXPathFreeObject(result);
    return nodes;
  }
  xmlNodePtr first(const char* expression, xmlNodePtr from) const {
    const auto nodes = select(expression, from);
    return nodes.empty() ? nullptr : nodes.front();
  }

 private:
  xmlDocPtr doc_ = nullptr;
  xmlXPathContextPtr context_ = nullptr;
};

// Text and CDATA below the node; entity references add nothing.
void appendNodeText(xmlNodePtr node, std::string& text) {
  if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
    if (node->content) text += reinterpret_cast<const char*>(node->content);
    return;
  }
  if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_ELEMENT_NODE) {
    for (xmlNodePtr child = node->children; child; child = child->next) appendNodeText(child, text);
  }
}

std::string nodeText(xmlNodePtr node) {
  std::string text;
  if (node) appendNodeText(node, text);
  return text;
}

std::string attribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// The xml:base of the node itself (RFC 4287 section 2), or nothing.
std::optional<std::string> xmlBase(xmlNodePtr node) {
  if (node->type != XML_ELEMENT_NODE) return std::nullopt;
  xmlChar* value = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("base"), XML_XML_NAMESPACE);
  if (!value) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// The text of escaped HTML (an Atom text construct of type "html"): the markup
// read as HTML, its text kept, its entities decoded.
std::string textOfHtml(const std::string& html) {
  if (html.empty() || html.size() > static_cast<size_t>(INT_MAX)) return html;
  const QuietXmlErrors quiet;
  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  if (!doc) return html;
  std::string text;
  if (xmlNodePtr root = xmlDocGetRootElement(doc)) appendNodeText(root, text);
  xmlFreeDoc(doc);
  return Strings::trimWhitespaceAndNewlines(text);
}

// The value of an Atom text construct (title, summary, content): escaped HTML
// is read as HTML, text and XHTML give their text.
std::string constructText(xmlNodePtr node) {
  if (!node) return {};
  std::string text = nodeText(node);
  return Strings::asciiLowercase(attribute(node, "type")) == "html" ? textOfHtml(text) : text;
}

// A category's text; one without text (the usual form) reads its label, else its term.
std::string categoryText(xmlNodePtr node) {
  if (!node) return {};
  std::string text = Strings::trimWhitespaceAndNewlines(nodeText(node));
  if (text.empty()) text = attribute(node, "label");
  if (text.empty()) text = attribute(node, "term");
  return text;
}

// Whether the ASCII needle occurs in the text, ignoring ASCII case (attribute
// values and the needles here are ASCII words).
bool has(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (size_t at = 0; at + part.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < part.size() && std::tolower(static_cast<unsigned char>(text[at + i])) == part[i]) ++i;
    if (i == part.size()) return true;
  }
  return false;
}

// The text up to and including the first "query=" (any case); nothing without one.
std::optional<std::string> cutAfterQuery(const std::string& text) {
  const std::string lower = Strings::asciiLowercase(text);
  const size_t at = lower.find("query=");
  if (at == std::string::npos) return std::nullopt;
  return text.substr(0, at + 6);
}

// The Atom namespace written with "/atom" in lower case (any case) becomes
// "/Atom" where it lies wholly within the UTF-16 units [start, start + units) of
// the text. Only the namespace name is touched: element names such as
// "</atom:id>" of a feed that binds the prefix atom stay as written.
void repairAtomNamespace(std::string& text) {
  const size_t length = Strings::utf16Length(text);
  const size_t begin = Strings::utf16IndexToByteOffset(text, std::min(VevAvovXmlPaser::kRepairStart, length));
  const size_t end = Strings::utf16IndexToByteOffset(
      text, std::min(VevAvovXmlPaser::kRepairStart + VevAvovXmlPaser::kRepairUnits, length));
  static constexpr std::string_view kNamespace = "www.w3.org/2005/atom";
  static constexpr size_t kPieceAt = kNamespace.size() - 5;  // the "/atom" in it
  for (size_t at = begin; at + kNamespace.size() <= end; ++at) {
    if (Strings::asciiLowercase(std::string_view(text).substr(at, kNamespace.size())) == kNamespace) {
      text.replace(at + kPieceAt, 5, "/Atom");
      at += kNamespace.size() - 1;
    }
  }
}

// The encoding an XML declaration names ("" without one), lower case.
std::string declaredEncoding(const std::vector<uint8_t>& bytes) {
  const std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(bytes.size(), 200)));
  if (!Strings::hasPrefix(head, "<?xml")) return {};
  const size_t close = head.find("?>");
  const std::string declaration = Strings::asciiLowercase(head.substr(0, close));
  const size_t key = declaration.find("encoding");
  if (key == std::string::npos) return {};
  const size_t quote = declaration.find_first_of("\"'", key);
  if (quote == std::string::npos) return {};
  const size_t end = declaration.find(declaration[quote], quote + 1);
  if (end == std::string::npos) return {};
  return declaration.substr(quote + 1, end - quote - 1);
}

// The feed page as UTF-8 text: UTF-8 bytes as they are, a document that declares
// another encoding converted from it; nothing for bytes that do not decode.
std::optional<std::string> feedText(const std::vector<uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  const std::string encoding = declaredEncoding(bytes);
  if (!encoding.empty() && encoding != "utf-8" && encoding != "utf8") {
    auto converted = TextEncoding::convert(text, encoding.c_str(), TextEncoding::kUTF8);
    if (!converted) return std::nullopt;
    text = std::move(*converted);
  }
  if (!Strings::isValidUtf8(text)) return std::nullopt;
  return text;
}

// The address of an href written on `node`: resolved against the xml:base
// values of the node and its ancestors, outermost first, which are themselves
// resolved against the address the document came from.
std::string absoluteAt(const std::string& documentLink, xmlNodePtr node, const std::string& href) {
  std::vector<std::string> bases;
  for (xmlNodePtr at = node; at && at->type == XML_ELEMENT_NODE; at = at->parent) {
    if (auto base = xmlBase(at)) bases.push_back(std::move(*base));
  }
  std::string base = documentLink;
  for (auto it = bases.rbegin(); it != bases.rend(); ++it) base = VevAvovXmlPaser::resolveReference(base, *it);
  return VevAvovXmlPaser::resolveReference(base, href);
}

// How much a book-file link is worth: a format the shelf opens first, then open
// access before a priced one, then the full book before a sample, then EPUB
// before PDF. Links of equal worth keep the order rule of the formats: a later
// EPUB replaces an earlier one, the first PDF or Mobipocket stays.
struct Acquisition {
  std::string address;
  int32_t mediaType = Opds_Catalog::kMediaEpub;
  int worth = -1;  // none yet

  static int worthOf(const std::string& rel, int32_t mediaType) {
    const bool opens = mediaType != Opds_Catalog::kMediaMobipocket;
    const bool open = !has(rel, "buy") && !has(rel, "subscribe");
    const bool full = !has(rel, "sample") && !has(rel, "preview");
    const bool epub = mediaType == Opds_Catalog::kMediaEpub || mediaType == Opds_Catalog::kMediaPdzx;
    return (opens ? 8 : 0) + (open ? 4 : 0) + (full ? 2 : 0) + (epub ? 1 : 0);
  }
  void offer(const std::string& rel, const std::string& link, int32_t media) {
    const int offered = worthOf(rel, media);
    const bool later = media == Opds_Catalog::kMediaEpub || media == Opds_Catalog::kMediaPdzx;
    if (offered > worth || (offered == worth && later)) {
      address = link;
      mediaType = media;
      worth = offered;
    }
  }
};

// The entry's link elements decide cover, book file and navigation target.
void readEntryLinks(const OpdsDocument& document, xmlNodePtr entry, const VevAvovXmlPaser& reader,
                    Opds_Catalog& item) {
  Acquisition book;
  for (xmlNodePtr link : document.select("_def_ns:link", entry)) {
    const std::string rel = attribute(link, "rel");
    const std::string kind = attribute(link, "type");
    if (has(rel, "alternate")) continue;
    const std::string address = absoluteAt(reader.currentLink(), link, attribute(link, "href"));
    if (has(rel, "thumbnail")) item.coverUrl = address;
    if (has(kind, "image")) {
      if (!item.coverUrl.empty()) continue;
      item.coverUrl = address;
    }
    if (has(kind, "epub")) {
      book.offer(rel, address, VevAvovXmlPaser::checkBookType(address));
      continue;
    }
    if (has(kind, "pdf")) {
      book.offer(rel, address, Opds_Catalog::kMediaPdf);
      continue;
    }
    if (has(kind, "mobipocket")) {
      book.offer(rel, address, Opds_Catalog::kMediaMobipocket);
      continue;
    }
    if (has(kind, "xml")) {
      item.linkUrl = address;
      item.linkType = Opds_Catalog::kLinkFeed;
    }
    if (has(kind, "html")) {
      (has(rel, "buy") ? item.userBuyUrl : item.linkUrl) = address;
      item.linkType = Opds_Catalog::kLinkWebPage;
    }
  }
  if (book.worth >= 0) {
    item.downloadUrl = book.address;
    item.mediaType = book.mediaType;
  }
}

std::shared_ptr<Opds_Catalog> readEntry(const OpdsDocument& document, xmlNodePtr entry,
                                        const VevAvovXmlPaser& reader) {
  auto item = std::make_shared<Opds_Catalog>();
  item->title = constructText(document.first("_def_ns:title", entry));
  item->author = nodeText(document.first("_def_ns:author/_def_ns:name", entry));
  item->category = categoryText(document.first("_def_ns:category", entry));
  item->publisher = nodeText(document.first("dcterms:publisher", entry));
  item->issueDate = nodeText(document.first("dcterms:issued", entry));
  item->summary = constructText(document.first("_def_ns:content", entry));
  if (xmlNodePtr summary = document.first("_def_ns:summary", entry)) item->summary = constructText(summary);
  item->timestamp = nodeText(document.first("_def_ns:updated", entry));
  readEntryLinks(document, entry, reader, *item);
  if (!item->downloadUrl.empty()) item->catalogType = Opds_Catalog::kCatalogBook;
  return item;
}

// A search template's braces through the resolution, which would escape them.
constexpr std::string_view kOpenBrace = "QMTEMPLATEOPEN", kCloseBrace = "QMTEMPLATECLOSE";

std::string resolvedTemplate(const std::string& documentLink, xmlNodePtr node, const std::string& href) {
  std::string shielded = Strings::replaceAll(Strings::replaceAll(href, "{", kOpenBrace), "}", kCloseBrace);
  const std::string resolved = node ? absoluteAt(documentLink, node, shielded)
                                    : VevAvovXmlPaser::resolveReference(documentLink, shielded);
  return Strings::replaceAll(Strings::replaceAll(resolved, kOpenBrace, "{"), kCloseBrace, "}");
}

}  // namespace opds_reader_detail

VevAvovXmlPaser::VevAvovXmlPaser()
    : fetcher_([](const std::string& address) { return BookStoreDataHelper().dataWithContentAddress(address); }) {}

void VevAvovXmlPaser::InitVars() {
  infoArray_.clear();
  nextPageLink_.reset();
}

std::string VevAvovXmlPaser::getRealUrlWithHrefValue(const std::string& href) const {
  return resolveReference(currentLink_, href);
}

std::string VevAvovXmlPaser::resolveReference(const std::string& base, const std::string& href) {
  if (const auto parsed = HttpUrl::parse(base)) {
    if (const auto resolved = parsed->resolve(href)) return resolved->text;
  }
  // An absolute address of its own, or a base that is no http address: the plain rule.
  if (Strings::hasPrefix(href, "http") || href.find("://") != std::string::npos) return href;
  if (Strings::hasPrefix(href, "/")) {
    const size_t slash = base.size() > 8 ? base.find('/', 8) : std::string::npos;
    return (slash == std::string::npos ? base : base.substr(0, slash)) + href;
  }
  const size_t last = base.rfind('/');
  const std::string folder = last != std::string::npos && last > 8 ? base.substr(0, last) : base;
  return folder + "/" + href;
}

std::string VevAvovXmlPaser::searchAddress(const std::string& searchUrl, const std::string& words) {
  const std::string escaped = BookStoreDataHelper::queryValue(words);
  if (!Strings::contains(searchUrl, kSearchTermsParameter)) return searchUrl + escaped;
  std::string address = Strings::replaceAll(searchUrl, kSearchTermsParameter, escaped);
  // The template's other parameters: the first page, else nothing.
  for (size_t open = address.find('{'); open != std::string::npos; open = address.find('{', open)) {
    const size_t close = address.find('}', open);
    if (close == std::string::npos) break;
    std::string name = address.substr(open + 1, close - open - 1);
    if (!name.empty() && name.back() == '?') name.pop_back();
    const std::string value = name == "startPage" || name == "startIndex" ? "1" : "";
    address.replace(open, close - open + 1, value);
    open += value.size();
  }
  return address;
}

int32_t VevAvovXmlPaser::checkBookType(const std::string& address) {
  const size_t dot = address.rfind('.');
  if (dot == std::string::npos) return Opds_Catalog::kMediaEpub;
  return Strings::asciiLowercase(address.substr(dot + 1)) == "pdzx" ? Opds_Catalog::kMediaPdzx
                                                                     : Opds_Catalog::kMediaEpub;
}

bool VevAvovXmlPaser::parserXml() {
  namespace detail = opds_reader_detail;
  if (xmlContent_.size() > kMaxDocumentBytes) return false;
  auto decoded = detail::feedText(xmlContent_);
  if (!decoded || Strings::utf16Length(*decoded) < kMinFeedUnits) return false;
  std::string& text = *decoded;
  detail::repairAtomNamespace(text);
  const detail::OpdsDocument document(text.data(), text.size(), "UTF-8", kAtomNamespace);
  if (!document.valid()) return false;
  const auto entries = document.select("//_def_ns:feed/_def_ns:entry");
  if (entries.empty()) return false;

  InitVars();
  for (xmlNodePtr link : document.select("//_def_ns:feed/_def_ns:link")) {
    if (detail::has(detail::attribute(link, "rel"), "next")) {
      nextPageLink_ = detail::absoluteAt(currentLink_, link, detail::attribute(link, "href"));
    }
  }
  for (xmlNodePtr entry : entries) infoArray_.emplace_back(detail::readEntry(document, entry, *this));
  return true;
}

std::optional<std::string> VevAvovXmlPaser::GetVevAvovSearchLink(const std::string& descriptionAddress) {
  namespace detail = opds_reader_detail;
  const auto bytes = fetcher_ ? fetcher_(descriptionAddress) : std::nullopt;
  if (!bytes || bytes->empty()) return std::nullopt;
  const detail::OpdsDocument document(reinterpret_cast<const char*>(bytes->data()), bytes->size(), nullptr,
                                      kOpenSearchNamespace);
  if (!document.valid()) return std::nullopt;
  // A template with "query=" gives its prefix; else the first whose words go in
  // place of the search-terms parameter gives the whole template.
  std::optional<std::string> withParameter;
  for (xmlNodePtr url : document.select("_def_ns:Url")) {
    if (!detail::has(detail::attribute(url, "type"), "atom+xml")) continue;
    const std::string pattern = detail::attribute(url, "template");
    if (auto prefix = detail::cutAfterQuery(pattern)) return getRealUrlWithHrefValue(*prefix);
    if (!withParameter && Strings::contains(pattern, kSearchTermsParameter)) {
      withParameter = detail::resolvedTemplate(currentLink_, nullptr, pattern);
    }
  }
  return withParameter;
}

bool VevAvovXmlPaser::GetVevAvovInfor() {
  namespace detail = opds_reader_detail;
  const detail::OpdsDocument document(reinterpret_cast<const char*>(xmlContent_.data()), xmlContent_.size(), nullptr,
                                      kAtomNamespace);
  if (!document.valid()) return false;
  const auto entries = document.select("//_def_ns:feed/_def_ns:entry");
  if (entries.empty()) return false;
  xmlNodePtr feed = entries.front()->parent;

  InitVars();
  auto catalogue = std::make_shared<Opds_VevAvov>();
  catalogue->title = detail::constructText(document.first("_def_ns:title", feed));
  catalogue->subTitle = detail::constructText(document.first("_def_ns:subtitle", feed));
  std::optional<std::string> descriptionAddress;
  for (xmlNodePtr link : document.select("_def_ns:link", feed)) {
    if (!detail::has(detail::attribute(link, "rel"), "search")) continue;
    const std::string kind = detail::attribute(link, "type");
    const std::string href = detail::attribute(link, "href");
    if (detail::has(kind, "opensearchdescription")) {
      descriptionAddress = detail::absoluteAt(currentLink_, link, href);
      continue;
    }
    if (detail::has(kind, "atom+xml")) {
      if (auto prefix = detail::cutAfterQuery(href)) {
        catalogue->searchUrl = detail::absoluteAt(currentLink_, link, *prefix);
      } else if (Strings::contains(href, kSearchTermsParameter)) {
        catalogue->searchUrl = detail::resolvedTemplate(currentLink_, link, href);
      }
      break;
    }
  }
  catalogue->linkUrl = currentLink_;
  if (catalogue->searchUrl.empty() && descriptionAddress) {
    catalogue->searchUrl = GetVevAvovSearchLink(*descriptionAddress).value_or("");
  }
  infoArray_.emplace_back(std::move(catalogue));
  return true;
}
