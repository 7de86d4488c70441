/*
 * Reads OPDS catalogue feeds, which are Atom XML, with libxml2 and leaves the records in
 * infoArray_. parserXml makes one Opds_Catalog per entry and notes the next-page link;
 * GetVevAvovInfor makes a single Opds_VevAvov for the feed itself and may fetch an OpenSearch
 * description to find the search address. Both read xmlContent_ and resolve links against
 * currentLink_, so these have to be set first. Both clear the former results only after the new
 * document has proved to hold entries. Nodes passed between the helpers belong to an OpdsDocument
 * and are valid only while it lives.
 */
#include "app/bookstore/VevAvovXmlPaser.h"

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

#include "app/bookstore/BookStoreDataHelper.h"
#include "platform/core/Strings.h"

namespace opds_reader_detail {

// XPath 1.0 cannot name a default namespace, so the elements without a prefix are reached through
// the made-up prefix _def_ns. Matching goes by URI, so the prefixes a feed itself uses do not
// matter.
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
  // Remembers the handler in force so that the destructor can put it back. Copying is deleted
  // because a copy would restore it a second time.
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
    // xmlReadMemory takes the size as an int, hence the INT_MAX limit. Every early return leaves
    // context_ null, and valid() then reports false.
    if (size == 0 || size > VevAvovXmlPaser::kMaxDocumentBytes || size > static_cast<size_t>(INT_MAX)) return;
    const QuietXmlErrors quiet;
    // "feed.xml" only names the document within libxml2; no such file is opened.
    doc_ = xmlReadMemory(bytes, static_cast<int>(size), "feed.xml", encoding,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // A document without a root is of no use but stays in doc_. The destructor still runs after
    // this return and frees it.
    if (!doc_ || !xmlDocGetRootElement(doc_)) return;
    context_ = xmlXPathNewContext(doc_);
    if (!context_) return;
    for (const auto& [prefix, uri] : kFeedNamespaces) {
      // The default prefix gets the namespace the caller expects: Atom for feeds, OpenSearch for
      // search descriptions.
      const char* bound = std::string_view(prefix) == "_def_ns" ? defaultNamespace : uri;
      xmlXPathRegisterNs(context_, reinterpret_cast<const xmlChar*>(prefix), reinterpret_cast<const xmlChar*>(bound));
    }
  }
  ~OpdsDocument() {
    // The context refers to the document, so it is freed first.
    if (context_) xmlXPathFreeContext(context_);
    if (doc_) xmlFreeDoc(doc_);
  }
  OpdsDocument(const OpdsDocument&) = delete;
  OpdsDocument& operator=(const OpdsDocument&) = delete;

  // Has to be true before root() or select() is used, as both work on pointers that are null
  // otherwise.
  bool valid() const { return context_ != nullptr; }
  xmlNodePtr root() const { return xmlDocGetRootElement(doc_); }

  // The nodes the expression selects from `from` (the root when null), in document order.
  std::vector<xmlNodePtr> select(const char* expression, xmlNodePtr from = nullptr) const {
    std::vector<xmlNodePtr> nodes;
    // Sets the start for relative paths such as "_def_ns:title". The context is shared by all
    // calls, so the node is set anew each time; paths beginning with "//" search the whole
    // document regardless.
    context_->node = from ? from : root();
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression), context_);
    if (result && result->nodesetval) {
      for (int i = 0; i < result->nodesetval->nodeNr; ++i) nodes.push_back(result->nodesetval->nodeTab[i]);
    }
    // Accepts null and frees only the result object. The nodes belong to doc_, so the returned
    // pointers remain usable.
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
  // An attribute keeps its value in child text nodes, so it is walked like an element. Other
  // kinds, such as comments, add nothing.
  if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_ELEMENT_NODE) {
    for (xmlNodePtr child = node->children; child; child = child->next) appendNodeText(child, text);
  }
}

std::string nodeText(xmlNodePtr node) {
  std::string text;
  // A null node gives an empty string, so readEntry needs no check for elements a feed leaves out.
  if (node) appendNodeText(node, text);
  return text;
}

std::string attribute(xmlNodePtr node, const char* name) {
  // libxml2 returns an allocated copy, which has to be released with xmlFree. A missing attribute
  // and an empty one both come out as an empty string.
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// Whether the ASCII needle occurs in the text, ignoring ASCII case (attribute
// values and the needles here are ASCII words).
bool has(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  // Only the text is lowered, so the needle must be given in lower case: "next" finds "Next", but
  // "Next" would find nothing.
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
  // The 6 is the length of "query=", so "/s?Query=tea" gives "/s?Query=" with its own spelling
  // kept. Lowering ASCII letters moves no bytes, so the position also holds in the original text.
  return text.substr(0, at + 6);
}

// "/atom" (any case) becomes "/Atom" where it lies wholly within the UTF-16
// units [start, start + units) of the text.
void repairAtomNamespace(std::string& text) {
  const size_t length = Strings::utf16Length(text);
  // Namespace URIs are compared by exact case, so a feed that spells the Atom one in lower case
  // would match no _def_ns path. Both ends are clamped to the length, which leaves an empty range
  // for a text shorter than kRepairStart.
  const size_t begin = Strings::utf16IndexToByteOffset(text, std::min(VevAvovXmlPaser::kRepairStart, length));
  const size_t end = Strings::utf16IndexToByteOffset(
      text, std::min(VevAvovXmlPaser::kRepairStart + VevAvovXmlPaser::kRepairUnits, length));
  static constexpr std::string_view kPiece = "/atom";
  for (size_t at = begin; at + kPiece.size() <= end; ++at) {
    if (Strings::asciiLowercase(std::string_view(text).substr(at, kPiece.size())) == kPiece) {
      text.replace(at, kPiece.size(), "/Atom");
      // Skips the piece just written. It is as long as the old one, so end stays right.
      at += kPiece.size() - 1;
    }
  }
}

// The entry's link elements decide cover, book file and navigation target.
void readEntryLinks(const OpdsDocument& document, xmlNodePtr entry, const VevAvovXmlPaser& reader,
                    Opds_Catalog& item) {
  for (xmlNodePtr link : document.select("_def_ns:link", entry)) {
    const std::string rel = attribute(link, "rel");
    const std::string kind = attribute(link, "type");
    if (has(rel, "alternate")) continue;
    const std::string address = reader.getRealUrlWithHrefValue(attribute(link, "href"));
    // A thumbnail always takes the cover, while another image fills it only when empty, so the
    // thumbnail wins in either order.
    if (has(rel, "thumbnail")) item.coverUrl = address;
    if (has(kind, "image")) {
      if (!item.coverUrl.empty()) continue;
      item.coverUrl = address;
    }
    if (has(kind, "epub")) {
      // An EPUB link replaces what was chosen before, while PDF and Mobipocket take only an empty
      // place. PDF followed by EPUB ends as EPUB, and so does the reverse.
      item.downloadUrl = address;
      item.mediaType = VevAvovXmlPaser::checkBookType(address);
    }
    if (has(kind, "pdf")) {
      if (!item.downloadUrl.empty()) continue;
      item.downloadUrl = address;
      item.mediaType = Opds_Catalog::kMediaPdf;
    }
    if (has(kind, "mobipocket")) {
      if (!item.downloadUrl.empty()) continue;
      item.downloadUrl = address;
      item.mediaType = Opds_Catalog::kMediaMobipocket;
    }
    // These tests do not exclude each other: "application/xhtml+xml" passes this one and the html
    // one, and the later test leaves linkType at kLinkWebPage.
    if (has(kind, "xml")) {
      item.linkUrl = address;
      item.linkType = Opds_Catalog::kLinkFeed;
    }
    if (has(kind, "html")) {
      (has(rel, "buy") ? item.userBuyUrl : item.linkUrl) = address;
      item.linkType = Opds_Catalog::kLinkWebPage;
    }
  }
}

std::shared_ptr<Opds_Catalog> readEntry(const OpdsDocument& document, xmlNodePtr entry,
                                        const VevAvovXmlPaser& reader) {
  auto item = std::make_shared<Opds_Catalog>();
  item->title = nodeText(document.first("_def_ns:title", entry));
  item->author = nodeText(document.first("_def_ns:author/_def_ns:name", entry));
  item->category = nodeText(document.first("_def_ns:category", entry));
  item->publisher = nodeText(document.first("dcterms:publisher", entry));
  item->issueDate = nodeText(document.first("dcterms:issued", entry));
  item->summary = nodeText(document.first("_def_ns:content", entry));
  // A summary element, if present, takes the place of the content text read above, even when it is
  // empty.
  if (xmlNodePtr summary = document.first("_def_ns:summary", entry)) item->summary = nodeText(summary);
  item->timestamp = nodeText(document.first("_def_ns:updated", entry));
  readEntryLinks(document, entry, reader, *item);
  // Has to follow readEntryLinks, which fills downloadUrl. An entry without a book file keeps the
  // default catalogType.
  if (!item->downloadUrl.empty()) item->catalogType = Opds_Catalog::kCatalogBook;
  return item;
}

}  // namespace opds_reader_detail

VevAvovXmlPaser::VevAvovXmlPaser()
    : fetcher_([](const std::string& address) { return BookStoreDataHelper().dataWithContentAddress(address); }) {}

void VevAvovXmlPaser::InitVars() {
  // Clears results only; xmlContent_ and currentLink_ are still needed by the parse that calls
  // this.
  infoArray_.clear();
  nextPageLink_.reset();
}

std::string VevAvovXmlPaser::getRealUrlWithHrefValue(const std::string& href) const {
  if (Strings::hasPrefix(href, "http")) return href;
  if (Strings::hasPrefix(href, "/")) {
    const size_t slash = currentLink_.size() > 8 ? currentLink_.find('/', 8) : std::string::npos;
    return (slash == std::string::npos ? currentLink_ : currentLink_.substr(0, slash)) + href;
  }
  const size_t last = currentLink_.rfind('/');
  // Drops the last path part: from a current link ending in "/a/b.xml", the href "c.xml" leads to
  // "/a/c.xml". A last slash at 8 or before belongs to the scheme, so nothing is cut.
  const std::string folder = last != std::string::npos && last > 8 ? currentLink_.substr(0, last) : currentLink_;
  return folder + "/" + href;
}

int32_t VevAvovXmlPaser::checkBookType(const std::string& address) {
  const size_t dot = address.rfind('.');
  if (dot == std::string::npos) return Opds_Catalog::kMediaEpub;
  // Only the ending decides: "x.PDZX" gives kMediaPdzx, and any other ending counts as EPUB, as
  // does an address without a dot.
  return Strings::asciiLowercase(address.substr(dot + 1)) == "pdzx" ? Opds_Catalog::kMediaPdzx
                                                                     : Opds_Catalog::kMediaEpub;
}

bool VevAvovXmlPaser::parserXml() {
  namespace detail = opds_reader_detail;
  if (xmlContent_.size() > kMaxDocumentBytes) return false;
  std::string text(xmlContent_.begin(), xmlContent_.end());
  // The repair below counts UTF-16 units and the parser is told to expect UTF-8, so the bytes must
  // be valid UTF-8 first. On any false return the former results stay in place.
  if (!Strings::isValidUtf8(text) || Strings::utf16Length(text) < kMinFeedUnits) return false;
  detail::repairAtomNamespace(text);
  const detail::OpdsDocument document(text.data(), text.size(), "UTF-8", kAtomNamespace);
  if (!document.valid()) return false;
  const auto entries = document.select("//_def_ns:feed/_def_ns:entry");
  if (entries.empty()) return false;

  InitVars();
  for (xmlNodePtr link : document.select("//_def_ns:feed/_def_ns:link")) {
    if (detail::has(detail::attribute(link, "rel"), "next")) {
      // If several links are marked "next", the last one stands.
      nextPageLink_ = getRealUrlWithHrefValue(detail::attribute(link, "href"));
    }
  }
  for (xmlNodePtr entry : entries) infoArray_.emplace_back(detail::readEntry(document, entry, *this));
  return true;
}

std::optional<std::string> VevAvovXmlPaser::GetVevAvovSearchLink(const std::string& descriptionAddress) {
  namespace detail = opds_reader_detail;
  const auto bytes = fetcher_ ? fetcher_(descriptionAddress) : std::nullopt;
  if (!bytes || bytes->empty()) return std::nullopt;
  // With the OpenSearch namespace behind _def_ns, the path below matches Url elements directly
  // under the root. The null encoding leaves that choice to the document.
  const detail::OpdsDocument document(reinterpret_cast<const char*>(bytes->data()), bytes->size(), nullptr,
                                      kOpenSearchNamespace);
  if (!document.valid()) return std::nullopt;
  for (xmlNodePtr url : document.select("_def_ns:Url")) {
    if (!detail::has(detail::attribute(url, "type"), "atom+xml")) continue;
    // The first Atom template containing "query=" is the answer; a template without it is passed
    // over.
    if (auto prefix = detail::cutAfterQuery(detail::attribute(url, "template"))) {
      return getRealUrlWithHrefValue(*prefix);
    }
  }
  return std::nullopt;
}

bool VevAvovXmlPaser::GetVevAvovInfor() {
  namespace detail = opds_reader_detail;
  const detail::OpdsDocument document(reinterpret_cast<const char*>(xmlContent_.data()), xmlContent_.size(), nullptr,
                                      kAtomNamespace);
  if (!document.valid()) return false;
  const auto entries = document.select("//_def_ns:feed/_def_ns:entry");
  if (entries.empty()) return false;
  // The entry list is not empty here, so the parent exists. Searching from it with relative paths
  // finds the feed's own title, not that of an entry.
  xmlNodePtr feed = entries.front()->parent;

  InitVars();
  auto catalogue = std::make_shared<Opds_VevAvov>();
  catalogue->title = detail::nodeText(document.first("_def_ns:title", feed));
  catalogue->subTitle = detail::nodeText(document.first("_def_ns:subtitle", feed));
  std::optional<std::string> descriptionAddress;
  for (xmlNodePtr link : document.select("_def_ns:link", feed)) {
    if (!detail::has(detail::attribute(link, "rel"), "search")) continue;
    const std::string kind = detail::attribute(link, "type");
    const std::string href = detail::attribute(link, "href");
    // Only remembered, because a later link may give the search address directly and save a fetch.
    if (detail::has(kind, "opensearchdescription")) {
      descriptionAddress = getRealUrlWithHrefValue(href);
      continue;
    }
    if (detail::has(kind, "atom+xml")) {
      if (auto prefix = detail::cutAfterQuery(href)) catalogue->searchUrl = getRealUrlWithHrefValue(*prefix);
      // The first Atom search link ends the loop, even when it holds no "query=" and searchUrl
      // stays empty.
      break;
    }
  }
  catalogue->linkUrl = currentLink_;
  // The description is fetched within this call, and only when no direct address was found. If
  // that fails too, searchUrl stays empty and the catalogue is still stored.
  if (catalogue->searchUrl.empty() && descriptionAddress) {
    catalogue->searchUrl = GetVevAvovSearchLink(*descriptionAddress).value_or("");
  }
  infoArray_.emplace_back(std::move(catalogue));
  return true;
}
