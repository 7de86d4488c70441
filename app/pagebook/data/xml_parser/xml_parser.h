#pragma once

#include <memory>
#include <string>
#include <vector>

class pdz_meta;

// Reads a container's metadata text: an XML element "meta" whose child elements
// "fvid", "title", "creator", "publisher", "date" and "pages" hold the values. The
// reader is event-driven (libxml2's SAX interface) and never reaches the network,
// loads no external entity and substitutes none of the document's own. An element's
// text is all the character data it holds, joined.
class xml_parser {
 public:
  std::string m_xml_data;
  std::vector<std::shared_ptr<pdz_meta>> m_xml_array;  // one record per "meta" element
  std::shared_ptr<pdz_meta> m_pdz_meta;                // the last one made

  // True when the text was read to its end (its records are kept either way).
  bool ParseXML();

  // What the reader calls, as the platform's XML parser calls its delegate.
  void didStartElement(const std::string& name);
  void didEndElement(const std::string& name);
  void foundCharacters(const char* text, size_t length);

 private:
  std::string m_currentElement;
  std::string m_currentText;
  int m_depth = 0;
  int m_metaDepth = 0;  // the depth of the open "meta" element; 0 outside one
};
