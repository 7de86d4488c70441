/*
 * Walks a document's flat node list once and turns it into content records. Start tags push an
 * element whose style steps are worked out at that moment, and each text replays the whole stack
 * onto its own record. Texts inside a heading wait in m_pending until the heading closes and are
 * then joined into one record. Pictures go straight to m_contents, and an svg element that draws
 * by itself is written back to markup and kept as a picture.
 */
#include "app/epub/data/engine/CHtmlContentBuilder.h"

#include <algorithm>

#include "app/epub/data/engine/CStringConver.h"
#include "app/epub/data/engine/CXMLParser.h"
#include "app/epub/data/engine/CZLFile.h"
#include "app/epub/data/engine/MAlgorithm.h"

namespace html_content_detail {

// U+3000 is the ideographic space that Chinese text uses for indents. A tab is not part of a run
// here.
bool isSpaceRun(char32_t c) { return c == U' ' || c == U'\n' || c == U'\u3000'; }

std::string lowered(std::string text) { return MAlgorithm::m_ToLower(text); }

// A length of an svg element's width or height that leaves the picture the size of
// what holds it: none, or a percentage.
bool fillsContainer(const char* length) {
  return length == nullptr || std::string_view(length).find('%') != std::string_view::npos;
}

// Runs of white space as one space, none at either end.
std::u32string collapsed(const std::u32string& text) {
  std::u32string out;
  bool space = false;
  for (const char32_t c : text) {
    if (c == U' ' || c == U'\n' || c == U'\t' || c == U'\r') {
      // A space is only noted here and written before the next visible character, so none appears
      // at either end: "  a \n b " becomes "a b".
      space = !out.empty();
      continue;
    }
    if (space) out += U' ';
    space = false;
    out += c;
  }
  return out;
}

void collapseFirstDoubleSlash(std::string& path) {
  const size_t at = path.find("//");
  if (at != std::string::npos) path.erase(at, 1);
}

}  // namespace html_content_detail

// The rule map is borrowed, not copied, so it has to outlive the builder; null means the document
// is built without linked rules.
CHtmlContentBuilder::CHtmlContentBuilder(std::string filePath, std::string directory,
                                         const CStyleSheetParser::RuleMap* linkedRules)
    : m_filePath(std::move(filePath)), m_directory(std::move(directory)), m_rules(linkedRules) {}

std::vector<ContentPtr> CHtmlContentBuilder::Build(const std::vector<HTMLNode>& nodes) {
  for (size_t at = 0; at < nodes.size(); ++at) {
    const HTMLNode& node = nodes[at];
    switch (node.nodeType) {
      case HTML_NODE_START:
        if (MAlgorithm::myStrCaseCmp(node.tagName, "svg") == 0) {
          if (const std::optional<size_t> end = AddInlineDrawing(nodes, at)) {
            // Now at the drawing's end node, which the loop then steps past. The svg was never
            // pushed, so that end node must not reach EndTag(), where it would pop the element
            // around the drawing.
            at = *end;
            break;
          }
        }
        StartTag(node);
        break;
      case HTML_NODE_END:
        EndTag();
        break;
      case HTML_NODE_FULL:
        FullTag(node);
        break;
      case HTML_NODE_TEXT:
        Text(node);
        break;
    }
  }
  // A document without visible text keeps only its pictures.
  if (!m_anyText) {
    std::erase_if(m_contents, [](const ContentPtr& record) { return !record->isImage(); });
  }
  m_stack.clear();
  m_pending.clear();
  // The list is moved out and flags such as m_anyText are not reset, so a builder serves one
  // document.
  return std::move(m_contents);
}

CHtmlContentBuilder::OpenElement CHtmlContentBuilder::Open(const HTMLNode& node) const {
  OpenElement element;
  element.tag = node.tagType;
  if (MAlgorithm::myStrCaseCmp(node.tagName, "svg") == 0) {
    element.svg = true;
    const char* width = nullptr;
    const char* height = nullptr;
    bool stretch = false;
    for (const HTMLNodeProp& prop : node.props) {
      const std::string_view name = prop.name;
      if (name == "width") width = prop.value.c_str();
      if (name == "height") height = prop.value.c_str();
      if (name == "preserveAspectRatio") stretch = std::string_view(prop.value).starts_with("none");
    }
    // Both lengths have to leave the size open: width "100%" with no height fits the viewport,
    // while width "600" keeps the default fit even if the height is a percentage.
    if (html_content_detail::fillsContainer(width) && html_content_detail::fillsContainer(height)) {
      element.svgFit = stretch ? Content::ImageFit::kViewportStretch : Content::ImageFit::kViewport;
    }
  }
  const auto addRule = [&](const std::string& selector) {
    const auto rule = m_rules->find(selector);
    if (rule == m_rules->end()) return;
    Step& step = element.steps.emplace_back();
    step.rule = &rule->second;
  };
  // The tag's rule is the first step; class, id, style and href follow in the order of the
  // attributes. ApplyElement() merges the steps in this order, so a later one goes over an earlier
  // one.
  if (m_rules != nullptr) addRule(html_content_detail::lowered(node.tagName));
  for (const HTMLNodeProp& prop : node.props) {
    const std::string_view name = prop.name;
    if (m_rules != nullptr && (name == "class" || name == "id")) {
      addRule((name == "class" ? "." : "#") + html_content_detail::lowered(prop.value));
    } else if (name == "style") {
      // Constructed, not assigned: StyleSheet's assignment is a merge.
      element.steps.push_back(Step{Step::kInlineStyle, nullptr, CStyleSheetParser::ParseInlineStyle(prop.value), {}});
    } else if (name == "href") {
      Step& step = element.steps.emplace_back();
      step.kind = Step::kLink;
      // In the document OPS/a.xhtml, "#n1" becomes "OPS/a.xhtml#n1"; other references are resolved
      // against the document's directory.
      step.refPath = !prop.value.empty() && prop.value.front() == '#' ? m_filePath + prop.value : Resolve(prop.value);
      html_content_detail::collapseFirstDoubleSlash(step.refPath);
    }
  }
  return element;
}

void CHtmlContentBuilder::StartTag(const HTMLNode& node) {
  if (node.tagType == HTML_TAG_IMG) {
    AddImage(node);
    return;
  }
  if (IsHeadingTag(node.tagType)) {
    // From here until AddHeading(), Text() puts its records into m_pending instead of m_contents.
    m_collectingHeading = true;
    m_paragraphPending = true;
  } else if (node.tagType == HTML_TAG_P) {
    // The flag waits for the next text record, so a paragraph whose text sits in a nested element
    // still starts at that text.
    m_paragraphPending = true;
  }
  m_stack.push_back(Open(node));
}

// The element on top of the stack ends, whatever the end tag's own name.
void CHtmlContentBuilder::EndTag() {
  if (m_stack.empty()) return;
  const HTMLTagType top = m_stack.back().tag;
  if (top == HTML_TAG_DIV || top == HTML_TAG_P || top == HTML_TAG_LI || IsHeadingTag(top)) {
    // The break is a flag on the last record, so a paragraph and its div closing together set it
    // twice without adding a second line. Inside a heading it is left alone, because the last
    // record there lies before the heading, whose own record brings its break.
    if (!m_collectingHeading && !m_contents.empty()) m_contents.back()->lineBreakAfter = 1;
    if (IsHeadingTag(top)) AddHeading();
  }
  m_stack.pop_back();
}

void CHtmlContentBuilder::FullTag(const HTMLNode& node) {
  // Only pictures and line breaks matter here. Other self-closed elements are not pushed, as no
  // end node follows to pop them.
  if (node.tagType == HTML_TAG_IMG) {
    AddImage(node);
  } else if (node.tagType == HTML_TAG_BR && !m_contents.empty()) {
    m_contents.back()->lineBreakAfter = 1;
  }
}

void CHtmlContentBuilder::Text(const HTMLNode& node) {
  const std::u32string& text = node.text;
  // Only a node made up wholly of plain spaces is dropped, and it leaves the paragraph flag for
  // the next text. A lone newline passes and gives a record with an empty text and the newline in
  // leadText.
  if (!text.empty() && text.find_first_not_of(U' ') == std::u32string::npos) return;
  auto record = std::make_shared<Content>();
  record->paragraphStart = m_paragraphPending ? 1 : 0;
  // Outermost element first, so the styles of inner elements are merged last.
  for (const OpenElement& element : m_stack) ApplyElement(element, *record);

  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && html_content_detail::isSpaceRun(text[begin])) ++begin;
  while (end > begin && html_content_detail::isSpaceRun(text[end - 1])) --end;
  record->leadText.assign(text, 0, begin);
  // When the text is all white space, begin has reached the end: leadText holds everything and
  // this run is empty.
  record->tailText.assign(text, end, text.size() - end);
  record->setText(text.substr(begin, end - begin));
  if (begin < end) m_anyText = true;

  (m_collectingHeading ? m_pending : m_contents).push_back(std::move(record));
  m_paragraphPending = false;
}

void CHtmlContentBuilder::ApplyElement(const OpenElement& element, Content& record) {
  if (element.tag == HTML_TAG_A) {
    record.contentType |= Content::kTypeLink;
    record.style.underline = 1;
    record.style.hasDecoration = 1;
    m_linkSeen = true;
  }
  if (element.tag == HTML_TAG_SUP) record.contentType |= Content::kTypeSuperscript;
  // The tag's own effects come before the steps, so that style rules are merged over them.
  CZLFile::GetFrontStyleFormTag(element.tag, record);
  for (const Step& step : element.steps) {
    switch (step.kind) {
      case Step::kRule:
        MergeRule(record, *step.rule, true);
        break;
      case Step::kInlineStyle:
        MergeRule(record, step.inlineStyle, false);
        break;
      case Step::kLink:
        // The flag is set above before the steps run, so a link's own href counts at once; an href
        // met before the first link is ignored.
        if (m_linkSeen) record.refPath = step.refPath;
        break;
    }
  }
}

void CHtmlContentBuilder::MergeRule(Content& record, const StyleSheet& rule, bool keepBold) const {
  // Read before the assignment, which merges the rule into the style and may change bold. With
  // keepBold, used for linked rules, text that was already bold stays bold; for an inline style
  // the merge decides.
  const bool wasBold = record.style.bold == 1;
  record.style = rule;
  record.hasStyle = 1;
  if (keepBold && wasBold) record.style.bold = 1;
}

// References are URLs: resolved, then percent-decoded (pic%201.png is "pic 1.png").
std::string CHtmlContentBuilder::Resolve(const std::string& reference) const {
  // Joined before decoding, so an encoded slash does not act as a separator while the directories
  // are merged.
  std::string path = CXMLParser::deescapeURL(MAlgorithm::MergerDir(m_directory, reference));
  html_content_detail::collapseFirstDoubleSlash(path);
  return path;
}

void CHtmlContentBuilder::AddImage(const HTMLNode& node) {
  auto record = std::make_shared<Content>();
  record->contentType = Content::kTypeImage;
  record->style.align = StyleSheet::kAlignLeft;
  std::string reference;
  for (const HTMLNodeProp& prop : node.props) {
    const std::string_view name = prop.name;
    if (name == "align") {
      // "right" gives right, "left" gives left, and anything else, such as "middle" or an empty
      // value, gives centre. Without the attribute the picture stays left.
      const char first = prop.value.empty() ? '\0' : prop.value.front();
      record->style.align = first == 'r' ? StyleSheet::kAlignRight
                            : first == 'l' ? StyleSheet::kAlignLeft
                                           : StyleSheet::kAlignCentre;
    } else if (name == "src" || name == "xlink:href") {
      reference = prop.value;
    } else if (name == "alt") {
      // Kept as the record's text, which CBook shows if the book lacks the picture. It does not
      // set m_anyText, so a document of pictures alone still counts as having no visible text.
      record->setText(html_content_detail::collapsed(CStringConver().Widen(CStringConver::Source::Utf8, prop.value)));
    }
  }
  if (!reference.empty()) record->refPath = Resolve(reference);
  // Searched from the innermost element outwards: the nearest svg alone decides the fit.
  for (auto open = m_stack.rbegin(); open != m_stack.rend(); ++open) {
    if (!open->svg) continue;
    record->imageFit = open->svgFit;
    break;
  }
  // Also inside a heading: the picture then comes before the heading's record.
  m_contents.push_back(std::move(record));
}

// Rebuilds the markup of the svg element that starts at this index and returns the index of its
// end node. Each failure returns before m_contents is touched, so the caller can go on to treat
// the svg as an ordinary element.
std::optional<size_t> CHtmlContentBuilder::AddInlineDrawing(const std::vector<HTMLNode>& nodes, size_t at) {
  std::string markup;
  std::vector<std::string> open;
  bool namespaced = false;
  bool xlinkNamespaced = false;
  bool usesXlink = false;
  for (size_t k = at; k < nodes.size(); ++k) {
    const HTMLNode& node = nodes[k];
    if (node.tagType == HTML_TAG_IMG) return std::nullopt;  // a wrapper: its picture is drawn
    if (node.nodeType == HTML_NODE_TEXT) {
      for (const char c : CStringConver::ToUtf8(node.text)) {
        // SVG is XML, where a bare ampersand or less-than sign in text is malformed. Going byte by
        // byte is sound, since the bytes of a multi-byte UTF-8 character never equal an ASCII
        // character.
        markup += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : c == '>' ? "&gt;" : std::string(1, c);
      }
      continue;
    }
    if (node.nodeType == HTML_NODE_END) {
      if (open.empty()) return std::nullopt;
      // Closed by the name it was opened with, whatever the end node says, so the markup stays
      // balanced.
      markup += "</" + open.back() + ">";
      open.pop_back();
      if (!open.empty()) continue;
      // The drawing ends: its markup becomes the picture of an image record.
      if (!namespaced) markup.insert(4, " xmlns=\"http://www.w3.org/2000/svg\"");
      // Position 4 is just behind the opening bracket and "svg", which is why the root name is
      // always written that way. The picture is read apart from its document, so a prefix it uses
      // has to be declared on its own root.
      if (usesXlink && !xlinkNamespaced) markup.insert(4, " xmlns:xlink=\"http://www.w3.org/1999/xlink\"");
      auto record = std::make_shared<Content>();
      record->contentType = Content::kTypeImage;
      record->style.align = StyleSheet::kAlignCentre;
      // The counter keeps drawings of one document apart, as in "OPS/a.xhtml#svg-drawing-1". The
      // path is only a name; the bytes are in inlinePicture.
      record->refPath = m_filePath + "#svg-drawing-" + std::to_string(++m_inlineDrawings);
      record->inlinePicture = std::make_shared<const std::vector<uint8_t>>(markup.begin(), markup.end());
      m_contents.push_back(std::move(record));
      return k;
    }
    // Written as "svg" in the document's own case; the tag names inside as written.
    const std::string name = k == at ? std::string("svg") : node.tagName;
    markup += "<" + name;
    for (const HTMLNodeProp& prop : node.props) {
      if (k == at && prop.name == "xmlns") namespaced = true;
      if (k == at && prop.name == "xmlns:xlink") xlinkNamespaced = true;
      if (prop.name.starts_with("xlink:")) usesXlink = true;
      // A value that contains a double quote is put in single quotes, so it cannot end the
      // attribute early.
      const char quote = prop.value.find('"') == std::string::npos ? '"' : '\'';
      markup += " " + prop.name + "=" + quote + prop.value + quote;
    }
    if (node.nodeType == HTML_NODE_FULL) {
      markup += "/>";
    } else {
      markup += ">";
      open.push_back(name);
    }
  }
  // The nodes ran out before the drawing closed, so nothing is added.
  return std::nullopt;
}

void CHtmlContentBuilder::AddHeading() {
  auto record = std::make_shared<Content>();
  record->paragraphStart = 1;
  record->lineBreakAfter = 1;
  // A heading without any text still adds a record, empty and with its line break.
  if (!m_pending.empty()) {
    const Content& first = *m_pending.front();
    MergeRule(*record, first.style, false);
    // Set after the merge, so a heading is bold whatever its first part's style says.
    record->style.bold = 1;
    record->contentType = first.contentType;
    record->headingLevel = first.headingLevel;
    // The heading reads as written: the runs between its parts stay inside it.
    record->leadText = first.leadText;
    record->tailText = m_pending.back()->tailText;
    std::u32string text;
    for (size_t i = 0; i < m_pending.size(); ++i) {
      const Content& part = *m_pending[i];
      // Only runs between parts are joined in: "One" with the tail " " followed by "Two" reads
      // "One Two". The first lead and the last tail stay outside the text.
      if (i > 0) text += part.leadText;
      text += part.text();
      if (i + 1 < m_pending.size()) text += part.tailText;
    }
    // Parts that are only white space leave it at an end: it goes with the runs there.
    size_t begin = 0, end = text.size();
    while (begin < end && html_content_detail::isSpaceRun(text[begin])) ++begin;
    while (end > begin && html_content_detail::isSpaceRun(text[end - 1])) --end;
    record->leadText += text.substr(0, begin);
    // Put in front of the tail, because this white space was read before it; for the same reason
    // the run at the start goes behind the lead. Parts "Title" and "\n" give the text "Title" and
    // the tail "\n".
    record->tailText.insert(0, text, end, text.size() - end);
    record->setText(text.substr(begin, end - begin));
  }
  m_pending.clear();
  m_contents.push_back(std::move(record));
  m_collectingHeading = false;
}
