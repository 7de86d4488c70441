// Tokenises any bytes as an EPUB document and turns the nodes into content records,
// with and without the document's own rules applied as linked ones. Nothing may
// crash, leak or overflow; the records' white space must be split off as promised
// (a picture's text, its alt text shown when the picture is missing, included).
#include "app/epub/data/engine/CHtmlContentBuilder.h"
#include "app/epub/data/engine/CHtmlParser.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool isRun(char32_t c) { return c == U' ' || c == U'\n' || c == U'\u3000'; }

void check(const std::vector<ContentPtr>& records) {
  for (const ContentPtr& record : records) {
    const std::u32string_view text = record->text();
    if (!text.empty() && (isRun(text.front()) || isRun(text.back()))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<HTMLNode> nodes;
  CHtmlParser::AnchorMap anchors;
  CHtmlParser parser(bytes.data(), bytes.size(), &nodes);
  parser.PutAnchor(&anchors);
  if (parser.ParserHtml() != (size == 0 ? 0 : 1)) std::abort();
  for (const auto& [name, number] : anchors) {
    if (number < 0 || number > parser.GetContentCounter() + 1) std::abort();
  }
  for (const HTMLNode& node : nodes) {
    if (node.nodeType == HTML_NODE_TEXT && node.text.find_first_of(U"\r\n") != std::u32string::npos) std::abort();
  }
  check(CHtmlContentBuilder("OEBPS/Text/a.xhtml", "OEBPS/Text", nullptr).Build(nodes));
  check(CHtmlContentBuilder("a.xhtml", "", &parser.GetStyleRules()).Build(nodes));
  return 0;
}
