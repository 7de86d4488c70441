/*
 * Turns libxml2's SAX callbacks into calls on an XmlEventHandler. The handler's address travels
 * through the parser as its user context, and the element and text callbacks cast it back, so what
 * is passed in must be a pointer to XmlEventHandler itself. All events are delivered inside
 * xmlParseChunk, so the handler has seen its last one when readXmlEvents returns.
 */
#include "platform/core/XmlEventReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <mutex>

namespace xml_event_reader_detail {

std::string xmlText(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

std::string qualified(const xmlChar* localName, const xmlChar* prefix) {
  return prefix ? xmlText(prefix) + ":" + xmlText(localName) : xmlText(localName);
}

void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int,
                  const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
  XmlEventHandler::Attributes list;
  list.reserve(static_cast<size_t>(attributeCount));
  // Five pointers per attribute: local name, prefix, URI, value start and value end.
  for (int i = 0; i < attributeCount; ++i) {
    // The value is not zero-terminated, so it is built from both its pointers. The third attribute
    // (i = 2) starts at index 10.
    const xmlChar* const* a = attributes + 5 * i;
    list.emplace_back(xmlText(a[0]), std::string(reinterpret_cast<const char*>(a[3]),
                                                 reinterpret_cast<const char*>(a[4])));
  }
  static_cast<XmlEventHandler*>(context)->didStartElement(xmlText(localName), qualified(localName, prefix), list);
}

void endElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*) {
  static_cast<XmlEventHandler*>(context)->didEndElement(xmlText(localName), qualified(localName, prefix));
}

// One run of text may arrive in several calls, so a handler has to append the pieces.
void characters(void* context, const xmlChar* text, int length) {
  if (length > 0) {
    static_cast<XmlEventHandler*>(context)->foundCharacters(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
  }
}

void quiet(void*, const char*, ...) {}

}  // namespace xml_event_reader_detail

bool readXmlEvents(std::string_view text, XmlEventHandler& handler) {
  using namespace xml_event_reader_detail;
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
  // xmlParseChunk takes its length as an int, so a longer text is refused before the cast below
  // could truncate it.
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX)) return false;
  xmlSAXHandler sax{};
  // Without this mark libxml2 treats the handler as a SAX1 one and does not call the two
  // namespace-aware element callbacks.
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = startElement;
  sax.endElementNs = endElement;
  sax.characters = characters;
  sax.cdataBlock = characters;
  sax.warning = quiet;
  sax.error = quiet;
  xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&sax, &handler, nullptr, 0, nullptr);
  if (!context) return false;
  xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // The last argument ends the input, so an element left open is an error.
  const int result = xmlParseChunk(context, text.data(), static_cast<int>(text.size()), 1);
  const bool wellFormed = result == 0 && context->wellFormed;
  // A document type with entity declarations makes the reader keep them in a
  // document of its own (never used for lookups here); it is ours to free.
  if (context->myDoc) xmlFreeDoc(context->myDoc);
  xmlFreeParserCtxt(context);
  return wellFormed;
}
