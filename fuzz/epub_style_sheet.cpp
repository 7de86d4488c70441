// Reads any bytes as a style sheet, as a style attribute and as single values. Every
// rule must be kept under a lower-case key and applying it to a record must be
// harmless; nothing may crash, leak or overflow.
#include "app/epub/data/engine/CStyleSheetParser.h"
#include "app/epub/data/engine/MAlgorithm.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CStyleSheetParser parser;
  parser.PutData(text.data(), long(text.size()));
  if (parser.Parser() != (text.empty() ? -1 : 0)) std::abort();
  StyleSheet record;
  for (const auto& [selector, rule] : parser.GetRules()) {
    for (const char c : selector) {
      if (c >= 'A' && c <= 'Z') std::abort();  // selectors are lower-cased
    }
    record = rule;
  }
  record = CStyleSheetParser::ParseInlineStyle(text);

  CStyleSheetParser::ReturnColorFromString(text);
  CStyleSheetParser::ReturnFrontSizeFromString(text);
  CStyleSheetParser::ReturnFrontWeigthFromString(text);
  CStyleSheetParser::ProcessMargin(text, record);
  std::string comments = text;
  CStyleSheetParser::DeleteNote(comments);
  if (comments.find("/*") != std::string::npos) std::abort();
  MAlgorithm::MergerDir(text.substr(0, size / 2), text.substr(size / 2));
  MAlgorithm::m_atoi(text, 16);
  return 0;
}
