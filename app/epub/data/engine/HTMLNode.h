#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The records of the XHTML tokeniser (CHtmlParser): start tags, end tags,
// self-closing tags and text runs of one document, in document order.

enum HTMLNodeType : int32_t {
  HTML_NODE_START = 1,
  HTML_NODE_END = 2,
  HTML_NODE_FULL = 3,  // self-closing
  HTML_NODE_TEXT = 4,
};

// The tags the engine knows; every other tag (and a text node) is HTML_TAG_NONE.
enum HTMLTagType : int32_t {
  HTML_TAG_NONE = 0,
  HTML_TAG_A = 1,
  HTML_TAG_DIV = 2,
  HTML_TAG_FONT = 3,
  HTML_TAG_IMG = 4,  // "img" and "image"
  HTML_TAG_P = 5,
  HTML_TAG_SPAN = 6,
  HTML_TAG_BR = 7,
  HTML_TAG_B = 8,
  HTML_TAG_I = 9,
  HTML_TAG_HR = 10,
  HTML_TAG_SCRIPT = 12,
  HTML_TAG_STYLE = 13,
  HTML_TAG_H1 = 14,
  HTML_TAG_H2 = 15,
  HTML_TAG_H3 = 16,
  HTML_TAG_H4 = 17,
  HTML_TAG_H5 = 18,
  HTML_TAG_H6 = 19,
  HTML_TAG_LI = 20,
  HTML_TAG_UL = 21,
  HTML_TAG_SUP = 22,
};

inline bool IsHeadingTag(HTMLTagType type) { return type >= HTML_TAG_H1 && type <= HTML_TAG_H6; }

// One attribute as written (no entity replacement inside values).
struct HTMLNodeProp {
  std::string name;
  std::string value;

  void HTMLNodePropName(std::string text) { name = std::move(text); }
  void HTMLNodePropValue(std::string text) { value = std::move(text); }
  void Clear() {
    name.clear();
    value.clear();
  }
  bool operator==(const HTMLNodeProp& other) const = default;
};

struct HTMLNode {
  HTMLNodeType nodeType = HTML_NODE_TEXT;
  HTMLTagType tagType = HTML_TAG_NONE;
  std::vector<HTMLNodeProp> props;  // none for text
  std::string tagName;              // as written; empty for text
  std::u32string text;              // text nodes only

  int propCount() const { return static_cast<int>(props.size()); }
};
