#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/epub/data/engine/CStringConver.h"
#include "app/epub/data/engine/CStyleSheetParser.h"
#include "app/epub/data/engine/HTMLNode.h"

// Turns the bytes of one EPUB document (XHTML or HTML) into a flat list of HTMLNode
// records in a single pass over the bytes, without building a tree: start, end and
// self-closing tags with their attributes, and text runs converted to wide text.
// On the way it detects the document's encoding, replaces a few entities, records
// anchors (id and name attributes) with the number of the content record they lead
// to, collects style-sheet links and reads embedded style elements.
//
// Only what lies inside the body is kept (everything from the first tag on when the
// document never mentions "body"). Malformed markup is tokenised as far as the
// states allow; nothing fails but an empty document.
class CHtmlParser {
 public:
  using AnchorMap = std::map<std::string, int>;

  // Encoding codes of a document.
  static constexpr int kEncodingGbk = 1;
  static constexpr int kEncodingGb2312 = 2;
  static constexpr int kEncodingGb18030 = 3;
  static constexpr int kEncodingUtf8 = 4;

  // The bytes stay the caller's; nodes are appended to `nodes`.
  CHtmlParser(const char* bytes, size_t length, std::vector<HTMLNode>* nodes);

  // Where anchors are recorded (the first value for a name wins).
  void PutAnchor(AnchorMap* anchors) { m_anchors = anchors; }

  // Tokenises the whole document: 1, or 0 when there are no bytes.
  int ParserHtml();

  // A self-closing link tag with type "text/css" was the last link seen.
  bool IsHaveCSS() const { return m_hasCss; }
  // The style-sheet references as written, in document order.
  const std::vector<std::string>& ReturnCSSFilePath() const { return m_cssPaths; }
  // The rules of the last embedded style element.
  const CStyleSheetParser::RuleMap& GetStyleRules() const { return m_styleRules; }
  // The number of the last content record the document's nodes lead to (-1: none).
  int GetContentCounter() const { return m_counter; }
  int GetEncodingCode() const { return m_encoding; }

  // The encoding a declaration or meta value names: "gbk" 1, "utf-8" 4, "gb2312" 2,
  // "gb18030" 3 (searched in that order, letter case ignored), none 4.
  static int GetEncoding(std::string_view text);
  // The tag table's type of the name in lower case; 0 for an empty or unknown name.
  static HTMLTagType GetTagTypeByTagName(std::string_view name);

 private:
  void ProcessTag(HTMLNodeType type, std::string_view name, HTMLTagType tag, std::vector<HTMLNodeProp>& props);
  void TextData(std::string_view run);
  void ProcessEntity(std::string_view entity, std::string& text) const;
  void ExamineDeclaration(std::string_view text);

  const char* m_bytes;
  size_t m_length;
  std::vector<HTMLNode>* m_nodes;
  AnchorMap* m_anchors = nullptr;
  CStringConver m_conver;

  int m_encoding = kEncodingUtf8;
  bool m_encodingFound = false;
  int m_counter = -1;
  bool m_inHeading = false;
  bool m_inBody = false;
  bool m_mentionsBody = false;
  bool m_hasCss = false;
  std::vector<std::string> m_cssPaths;
  CStyleSheetParser::RuleMap m_styleRules;
};
