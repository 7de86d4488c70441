#pragma once

#include <string>
#include <string_view>

// Private to the mail kit: HTML from a message, parsed with libxml2 and written
// back without script, iframe, object, embed, frame, applet, meta, link and base
// elements, without on* attributes and without javascript:/vbscript: URLs. The
// body's content only; nothing for an empty document.
namespace mail_kit {

std::string cleanHtml(std::string_view html);

}  // namespace mail_kit
