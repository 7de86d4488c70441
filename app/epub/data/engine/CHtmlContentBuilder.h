#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/epub/data/engine/CStyleSheetParser.h"
#include "app/epub/data/engine/Content.h"
#include "app/epub/data/engine/HTMLNode.h"

// Turns the node list of one document into the content records the layout engine
// lays out (CBook::ProcessHtmlCSS): it tracks the open elements, applies the tags'
// built-in formatting and the style rules, merges a heading's text into one record,
// resolves picture and link references against the document's folder and splits the
// white space off the text. One builder converts one document.
class CHtmlContentBuilder {
 public:
  // `filePath` is the document's entry path, `directory` the folder it lies in;
  // `linkedRules`, when the document links a style sheet, the book's rules.
  CHtmlContentBuilder(std::string filePath, std::string directory, const CStyleSheetParser::RuleMap* linkedRules);

  std::vector<ContentPtr> Build(const std::vector<HTMLNode>& nodes);

 private:
  // What an open element gives every text inside it, in the order it applies,
  // worked out once when the element opens. Steps are only ever constructed and
  // appended (StyleSheet's assignment is a merge).
  struct Step {
    enum Kind { kRule, kInlineStyle, kLink } kind = kRule;
    const StyleSheet* rule = nullptr;  // a rule of the book's (tag, class or id)
    StyleSheet inlineStyle;            // a style attribute
    std::string refPath;               // an href, resolved
  };
  struct OpenElement {
    HTMLTagType tag = HTML_TAG_NONE;
    std::vector<Step> steps;
    // An svg element: how the images inside it are sized.
    Content::ImageFit svgFit = Content::ImageFit::kNatural;
    bool svg = false;
  };

  OpenElement Open(const HTMLNode& node) const;
  void StartTag(const HTMLNode& node);
  void EndTag();
  void FullTag(const HTMLNode& node);
  void Text(const HTMLNode& node);
  void AddImage(const HTMLNode& node);
  // An svg element at nodes[at] holding no picture: an image record of its own
  // markup, and the index of its end node; nothing when it holds a picture or does
  // not end.
  std::optional<size_t> AddInlineDrawing(const std::vector<HTMLNode>& nodes, size_t at);
  void AddHeading();
  void ApplyElement(const OpenElement& element, Content& record);
  void MergeRule(Content& record, const StyleSheet& rule, bool keepBold) const;
  std::string Resolve(const std::string& reference) const;

  std::string m_filePath;
  std::string m_directory;
  const CStyleSheetParser::RuleMap* m_rules;

  std::vector<ContentPtr> m_contents;
  std::vector<OpenElement> m_stack;
  std::vector<ContentPtr> m_pending;  // the text records of the heading being collected
  bool m_paragraphPending = false;
  bool m_collectingHeading = false;
  bool m_linkSeen = false;
  bool m_anyText = false;
  int m_inlineDrawings = 0;
};
