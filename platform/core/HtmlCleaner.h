#pragma once

#include <string>
#include <string_view>
#include <vector>

// HTML from outside (a mail, a news item) made safe to show: parsed with libxml2's
// HTML parser (no network, no entities from outside) and written back with only
// the elements and attributes of an allow-list. Scripts, styles, frames, objects,
// forms and titles go with their content; other unknown elements (the head among
// them) are replaced by their content. Every on* attribute goes (but the page's
// own handlers the caller names), and so do href, src and the other address
// attributes whose value runs script (javascript:, vbscript:, data:text/html,
// blanks and controls before the scheme ignored). The body's content only;
// nothing for an empty document.
class HtmlCleaner {
 public:
  // An event handler the page itself writes and that may stay: an attribute of
  // exactly this name (any case) and exactly this value, on an element of this name
  // (any case), calls only the page's own script, whoever wrote it into the markup.
  struct OwnHandler {
    std::string element;    // "img"
    std::string attribute;  // "onload"
    std::string value;      // "ResizeImages(this,20.000000);"
  };

  static std::string clean(std::string_view html);
  static std::string clean(std::string_view html, const std::vector<OwnHandler>& ownHandlers);
};
