#include "app/pagebook/xml_parser/xml_parser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <mutex>

#include "app/pagebook/pdzParser/pdz_meta.h"

namespace pdz_xml_parser_detail {

void startElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
                  int, int, const xmlChar**) {
  static_cast<xml_parser*>(context)->didStartElement(reinterpret_cast<const char*>(localName));
}

void endElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*) {
  static_cast<xml_parser*>(context)->didEndElement(reinterpret_cast<const char*>(localName));
}

void characters(void* context, const xmlChar* text, int length) {
  if (length > 0) static_cast<xml_parser*>(context)->foundCharacters(reinterpret_cast<const char*>(text), length);
}

void quiet(void*, const char*, ...) {}

}  // namespace pdz_xml_parser_detail

bool xml_parser::ParseXML() {
  using namespace pdz_xml_parser_detail;
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
  m_xml_array.clear();
  m_pdz_meta.reset();
  m_currentElement.clear();
  m_currentText.clear();
  m_depth = m_metaDepth = 0;
  if (m_xml_data.empty() || m_xml_data.size() > static_cast<size_t>(INT_MAX)) return false;
  // Only these events are handled: no entity, DTD or external resource is ever
  // looked up or expanded (the predefined entities and character references still
  // arrive as characters).
  xmlSAXHandler handler{};
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = startElement;
  handler.endElementNs = endElement;
  handler.characters = characters;
  handler.cdataBlock = characters;
  handler.warning = quiet;
  handler.error = quiet;
  xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
  if (!context) return false;
  xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const int result = xmlParseChunk(context, m_xml_data.data(), static_cast<int>(m_xml_data.size()), 1);
  const bool wellFormed = result == 0 && context->wellFormed;
  // A document type with entity declarations makes the reader keep them in a
  // document of its own (never used for lookups here); it is ours to free.
  if (context->myDoc) xmlFreeDoc(context->myDoc);
  xmlFreeParserCtxt(context);
  return wellFormed;
}

void xml_parser::didStartElement(const std::string& name) {
  ++m_depth;
  if (m_metaDepth == 0 && name == "meta") {
    m_metaDepth = m_depth;
    m_pdz_meta = std::make_shared<pdz_meta>();
    m_xml_array.push_back(m_pdz_meta);
  }
  m_currentElement = name;
  m_currentText.clear();
}

void xml_parser::didEndElement(const std::string& name) {
  if (m_metaDepth != 0 && m_depth == m_metaDepth + 1 && m_pdz_meta) {
    std::string* field = name == "fvid"        ? &m_pdz_meta->m_strFVID
                         : name == "title"     ? &m_pdz_meta->m_strTitle
                         : name == "creator"   ? &m_pdz_meta->m_strCreator
                         : name == "publisher" ? &m_pdz_meta->m_strPublisher
                         : name == "date"      ? &m_pdz_meta->m_strDate
                         : name == "pages"     ? &m_pdz_meta->m_strPages
                                               : nullptr;
    if (field) *field = m_currentText;
  }
  if (m_depth == m_metaDepth) m_metaDepth = 0;
  --m_depth;
  m_currentText.clear();
}

void xml_parser::foundCharacters(const char* text, size_t length) { m_currentText.append(text, length); }
