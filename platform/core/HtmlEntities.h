#pragma once

#include <string>
#include <string_view>

// Character references in texts that services send as HTML fragments.
class HtmlEntities {
 public:
  // Replaces, in one pass, every named reference of HTML 4 ("&lt;", "&nbsp;", the
  // table of libxml2's HTML parser) and every decimal ("&#20013;") or hexadecimal
  // ("&#x6587;") one, each ended by ";", with its character. A reference that
  // names no entity or no valid character (0, a surrogate, above U+10FFFF) stays as
  // written, and decoded text is not decoded again: "&amp;amp;" gives "&amp;".
  static std::string decode(std::string_view text);
  // The text with "&", "<", ">", '"' and "'" written as references ("&#39;" for the
  // last), so that it stands as itself in HTML or XML text and attribute values.
  static std::string escape(std::string_view text);

  static constexpr size_t kMaxNameLength = 32;
};
