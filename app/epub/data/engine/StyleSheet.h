#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/epub/data/engine/SZImage.h"

// The formatting of a style rule and of every content record. Its assignment is the
// merge through which rules are applied (`operator=`, target ← rule), so assigning
// one StyleSheet to another never simply copies it: containers that shift elements
// by assignment (std::vector's erase or insert) must not hold StyleSheets. Copy
// construction copies every field.
struct StyleSheet {
  static constexpr uint8_t kSizeNotGiven = 4;
  static constexpr int32_t kAlignCentre = 0;
  static constexpr int32_t kAlignLeft = 1;
  static constexpr int32_t kAlignRight = 2;

  uint8_t fontSize = 16;  // pixels before the reader's size offset; 4: not given
  tagmyRGBQUAD color;
  uint8_t hasColor = 0;
  tagmyRGBQUAD bgColor;
  uint8_t hasBgColor = 0;
  uint16_t bold = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t hasDecoration = 0;
  int32_t align = kAlignLeft;
  uint8_t hasAlign = 0;
  uint8_t selectorKind = 0;  // 0 element, 1 class, 2 id
  uint8_t hasMargin = 0;
  uint32_t marginTop = 0;
  uint32_t marginLeft = 0;
  uint32_t marginRight = 0;
  uint32_t marginBottom = 0;

  StyleSheet() = default;
  StyleSheet(const StyleSheet&) = default;
  // The merge: the selector kind, a given font size, a set bold, the colours (always,
  // so a rule without a colour removes an earlier one), a set italic, a given
  // decoration, a given alignment and the margins (always) come from the rule.
  StyleSheet& operator=(const StyleSheet& rule);
};

// One rule as it leaves the tokeniser: the selector text (lower-cased), its kind
// (0 element, 1 class, 2 id) and its declarations (property name → value, both
// lower-cased; the first value given for a name wins).
struct _Selector {
  std::string selector;
  uint8_t kind = 0;
  std::map<std::string, std::string> declarations;
};
