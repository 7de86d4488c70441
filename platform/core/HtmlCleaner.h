#pragma once

#include <string>
#include <string_view>

// HTML from outside (a mail, a news item) made safe to show: parsed with libxml2's
// HTML parser (no network, no entities from outside) and written back with only
// the elements and attributes of an allow-list. Scripts, styles, frames, objects,
// forms and titles go with their content; other unknown elements (the head among
// them) are replaced by their content. Every on* attribute goes, and so do href, src and the other
// address attributes whose value runs script (javascript:, vbscript:,
// data:text/html, blanks and controls before the scheme ignored). The body's
// content only; nothing for an empty document.
class HtmlCleaner {
 public:
  static std::string clean(std::string_view html);
};
