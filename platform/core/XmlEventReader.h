#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What an event-driven XML reading tells its handler, in document order.
class XmlEventHandler {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;  // local name, value

  virtual ~XmlEventHandler() = default;
  // The element's local name and its qualified name ("prefix:local", or the local
  // name when it has no prefix).
  virtual void didStartElement(const std::string& localName, const std::string& qualifiedName,
                               const Attributes& attributes) {
    (void)localName;
    (void)qualifiedName;
    (void)attributes;
  }
  virtual void didEndElement(const std::string& localName, const std::string& qualifiedName) {
    (void)localName;
    (void)qualifiedName;
  }
  virtual void foundCharacters(std::string_view text) { (void)text; }
};

// Reads an XML text with libxml2's SAX interface: it never reaches the network,
// loads no external entity and substitutes none of the document's own (the
// predefined entities and character references still arrive as characters). The
// text's own declaration names its encoding. True when the text was well formed to
// its end; the events up to a fault are delivered either way.
bool readXmlEvents(std::string_view text, XmlEventHandler& handler);
