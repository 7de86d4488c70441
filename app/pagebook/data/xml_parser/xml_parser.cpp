/*
 * Fills pdz_meta records while readXmlEvents walks through the metadata text. ParseXML resets the
 * state and passes in PdzMetaEvents, which sends each event back to the parser's own methods. Two
 * depth counters shared by those methods decide which elements count as values.
 */
#include "app/pagebook/data/xml_parser/xml_parser.h"

#include "app/pagebook/data/records/pdz_meta.h"
#include "platform/core/XmlEventReader.h"

namespace {

// Hands the reader's events to the metadata reader by their local names.
class PdzMetaEvents : public XmlEventHandler {
 public:
  explicit PdzMetaEvents(xml_parser& parser) : parser_(parser) {}
  void didStartElement(const std::string& localName, const std::string&, const Attributes&) override {
    parser_.didStartElement(localName);
  }
  void didEndElement(const std::string& localName, const std::string&) override { parser_.didEndElement(localName); }
  void foundCharacters(std::string_view text) override { parser_.foundCharacters(text.data(), text.size()); }

 private:
  xml_parser& parser_;
};

}  // namespace

bool xml_parser::ParseXML() {
  m_xml_array.clear();
  m_pdz_meta.reset();
  m_currentElement.clear();
  m_currentText.clear();
  m_depth = m_metaDepth = 0;
  PdzMetaEvents events(*this);
  return readXmlEvents(m_xml_data, events);
}

void xml_parser::didStartElement(const std::string& name) {
  ++m_depth;
  if (m_metaDepth == 0 && name == "meta") {
    m_metaDepth = m_depth;
    m_pdz_meta = std::make_shared<pdz_meta>();
    // The record is listed as soon as its element opens, so values read before a later failure are
    // kept.
    m_xml_array.push_back(m_pdz_meta);
  }
  m_currentElement = name;
  m_currentText.clear();
}

void xml_parser::didEndElement(const std::string& name) {
  // Only direct children of the open "meta" count: with "meta" at depth 1, a "title" at depth 2 is
  // stored and one at depth 3 is ignored. A repeated child overwrites the earlier value.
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
  // This comparison has to come before the decrement, while m_depth is still the depth of the
  // closing element.
  if (m_depth == m_metaDepth) m_metaDepth = 0;
  --m_depth;
  m_currentText.clear();
}

// A SAX reader may deliver one run of text in several pieces, so they are appended.
void xml_parser::foundCharacters(const char* text, size_t length) { m_currentText.append(text, length); }
