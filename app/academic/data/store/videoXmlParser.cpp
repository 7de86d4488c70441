/*
 * Downloads an XML catalogue and turns its items into subject, series or episode records, or reads
 * only its count element. parse() clears the old state, fetches, checks the answer and hands the
 * text to parseXmlWithDoc, where the type set beforehand picks an XPath and a field table for
 * readItems. GetTotalCount() takes the same fetch but ends in countInDocument and leaves the item
 * list alone. Both look at the interruption flag again after the fetch, so an interrupted run does
 * not pass for a finished one.
 */
#include "app/academic/data/store/videoXmlParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <utility>

#include "app/foundation/Asyhttp_request.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"

namespace {

// Owns a parsed document; the parse never touches the network and leaves entity
// references unexpanded.
class XmlDocument {
 public:
  explicit XmlDocument(const std::string& text) {
    // xmlReadMemory takes its length as an int, so larger texts are refused before the cast below.
    // doc_ then stays null and valid() answers false.
    if (text.empty() || text.size() > static_cast<size_t>(INT32_MAX)) return;
    // The "UTF-8" argument overrides any encoding that the document declares. The file name is
    // just a label for the parser, and no such file is read.
    doc_ = xmlReadMemory(text.data(), static_cast<int>(text.size()), "catalogue.xml", "UTF-8",
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  }
  ~XmlDocument() {
    if (doc_) xmlFreeDoc(doc_);
  }
  // A copy would free the same document twice.
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Check this before calling select(), which works from the root element.
  bool valid() const { return doc_ != nullptr && xmlDocGetRootElement(doc_) != nullptr; }

  // The nodes an XPath expression selects from the root element, in document order.
  std::vector<xmlNodePtr> select(const char* expression) const {
    std::vector<xmlNodePtr> nodes;
    xmlXPathContextPtr context = xmlXPathNewContext(doc_);
    if (context == nullptr) return nodes;
    // Sets the starting point for relative expressions; the "//" paths used here search the whole
    // document anyway.
    context->node = xmlDocGetRootElement(doc_);
    xmlXPathObjectPtr result =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression), context);
    // An expression without matches can leave the node set null, which gives an empty list.
    if (result != nullptr && result->nodesetval != nullptr) {
      for (int i = 0; i < result->nodesetval->nodeNr; ++i)
        nodes.push_back(result->nodesetval->nodeTab[i]);
    }
    // Frees the result but not the nodes, which belong to the document. The returned pointers are
    // therefore good only while this XmlDocument lives.
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return nodes;
  }

 private:
  xmlDocPtr doc_ = nullptr;
};

// The text of a node: its text and CDATA descendants; entity references add nothing.
void appendText(xmlNodePtr node, std::string& text) {
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      if (child->content) text += reinterpret_cast<const char*>(child->content);
    } else if (child->type == XML_ELEMENT_NODE) {
      // Recursion keeps document order: text "A", a child element holding "B" and a CDATA section
      // "C" read as "ABC".
      appendText(child, text);
    }
  }
}

std::string stringValue(xmlNodePtr node) {
  std::string text;
  appendText(node, text);
  return text;
}

// The string value of the item's first child element of that name; empty without one.
std::string childText(xmlNodePtr item, const char* name) {
  // Looks at direct children only, so an element of the same name nested deeper is not taken for
  // the item's own.
  for (xmlNodePtr child = item->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE &&
        xmlStrEqual(child->name, reinterpret_cast<const xmlChar*>(name))) {
      return stringValue(child);
    }
  }
  return {};
}

// Pairs an element name with the string member it fills, so a new text field needs one more table
// row and no new code.
template <class Record>
using Field = std::pair<const char*, std::string Record::*>;

template <class Record, size_t N>
void readItems(const XmlDocument& document, const char* path, const Field<Record> (&fields)[N],
               std::vector<videoXmlParser::Item>& items) {
  for (xmlNodePtr node : document.select(path)) {
    auto record = std::make_shared<Record>();
    // Each listed member is assigned, and a missing element simply gives an empty string, so
    // incomplete items are still added.
    for (const auto& [name, member] : fields) (*record).*member = childText(node, name);
    items.emplace_back(std::move(record));
  }
}

const Field<subjectInfo> kSubjectFields[] = {
    {"id", &subjectInfo::m_subject_id},
    {"name", &subjectInfo::m_subject_name},
    {"level", &subjectInfo::m_subject_level},
    {"seriescount", &subjectInfo::m_subject_series_count},
};

const Field<seriesInfo> kSeriesFields[] = {
    {"id", &seriesInfo::m_series_id},          {"title", &seriesInfo::m_video_name},
    {"owner", &seriesInfo::m_key_speaker},     {"catename", &seriesInfo::m_subject},
    {"coverurl", &seriesInfo::m_image_url},    {"score", &seriesInfo::m_score},
    {"scorecount", &seriesInfo::m_scoreCount}, {"date", &seriesInfo::m_date},
    {"ownerintro", &seriesInfo::m_abstract},
};

const Field<videoInfo> kEpisodeFields[] = {
    {"id", &videoInfo::m_video_id},
    {"cateid", &videoInfo::m_subject_id},
    {"catename", &videoInfo::m_subject},
    {"fvid", &videoInfo::m_fvid},
    {"rzid", &videoInfo::m_rzid},
    {"title", &videoInfo::m_video_name},
    {"owner", &videoInfo::m_key_speaker},
    {"seriesid", &videoInfo::m_series_id},
    {"series", &videoInfo::m_series_name},
    {"intro", &videoInfo::m_video_abstract},
    {"coverurl", &videoInfo::m_remote_cover_url},
    {"m3u8", &videoInfo::m_m3u8_url},
};

std::string bodyText(const Asyhttp_request& request) {
  return std::string(request.revData().begin(), request.revData().end());
}

// An empty body counts as a failure even when the download succeeded.
bool answered(const Asyhttp_request& request) {
  return !request.userInterrupt() && request.bDownLoadSucced() && !request.revData().empty();
}

}  // namespace

videoXmlParser::videoXmlParser() = default;

videoXmlParser::~videoXmlParser() = default;

void videoXmlParser::InitVars() {
  m_netRequest.reset();
  m_infoArray.clear();
}

void videoXmlParser::InterruptPaser() { m_netRequest.interrupt(); }

bool videoXmlParser::parse() {
  // Returns before InitVars, so without a URL the items of an earlier run stay in place.
  if (m_requestUrl.empty()) return false;
  InitVars();
  const auto request = m_netRequest.fetch(m_requestUrl, kListTimeOut);
  if (!answered(*request) || m_netRequest.interrupted()) return false;
  if (!parseXmlWithDoc(bodyText(*request))) return false;
  // The interruption may arrive from another thread while the document is being read; the items
  // are dropped so that a false result here leaves no partial list.
  if (m_netRequest.interrupted()) {
    m_infoArray.clear();
    return false;
  }
  return true;
}

// Appends to m_infoArray without clearing it; parse() does that through InitVars, while a direct
// caller has to do it for a fresh list. An unknown type still gives true for valid XML, with no
// items added.
bool videoXmlParser::parseXmlWithDoc(const std::string& documentText) {
  const XmlDocument document(documentText);
  if (!document.valid()) return false;
  switch (m_xmlType) {
    case kSubjects:
      readItems(document, "//cate/cateitem", kSubjectFields, m_infoArray);
      break;
    case kSeries:
      readItems(document, "//series/seriesitem", kSeriesFields, m_infoArray);
      break;
    case kEpisodes:
      readItems(document, "//video/videoitem", kEpisodeFields, m_infoArray);
      break;
    default:
      break;
  }
  return true;
}

std::optional<int64_t> videoXmlParser::countInDocument(const std::string& documentText) {
  const XmlDocument document(documentText);
  if (!document.valid()) return std::nullopt;
  const auto counts = document.select("//count");
  if (counts.empty()) return std::nullopt;
  return Strings::integerValue(stringValue(counts.front()));
}

int64_t videoXmlParser::GetTotalCount() {
  if (m_requestUrl.empty()) return 0;
  m_totalNum = 0;
  const auto request = m_netRequest.fetch(m_requestUrl, kCountTimeOut);
  // An interruption by the user is not logged as a failed download.
  if (!request->userInterrupt()) {
    if (answered(*request)) {
      m_totalNum = countInDocument(bodyText(*request)).value_or(0);
    } else {
      Log::warning("Failed to get videoXml data");
    }
  }
  if (m_netRequest.interrupted()) {
    m_totalNum = 0;
    return 0;
  }
  return m_totalNum;
}
