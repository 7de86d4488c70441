#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "app/epub/data/engine/StyleSheet.h"

// Reads the subset of CSS the layout engine honours: rules with one element, class or
// id selector and the properties colour, background colour, font size, style and
// weight, text decoration, alignment and margins. Each rule becomes one StyleSheet
// in a map keyed by its selector text, the first rule for a selector winning.
// Compound, descendant and grouped selectors ("p.note", "div p", "h1, h2") are kept
// under their own text, which no lookup of a tag name, "." + class or "#" + id finds.
// Nothing fails: text outside the grammar ends up in keys and properties that match
// nothing, and unreadable values fall back (black, size 4, margins 0).
class CStyleSheetParser {
 public:
  using RuleMap = std::map<std::string, StyleSheet>;

  // Takes a copy of the text; none or a length of 0 or less keep the earlier text.
  void PutData(const char* bytes, long length);
  // Tokenises the text into rules and fills the rule map: 0, or -1 without text.
  int Parser();
  // Turns one rule into a StyleSheet and adds it to the map unless its selector is
  // already there.
  void Process(const _Selector& rule);
  const RuleMap& GetRules() const { return m_rules; }

  // A style attribute's value, read as the declarations of one rule with an empty
  // selector.
  static StyleSheet ParseInlineStyle(std::string_view declarations);
  // The StyleSheet of one rule (after the selector lost its comments and was trimmed).
  static StyleSheet MakeStyleSheet(const _Selector& rule);

  // Removes every comment from "/*" to the next "*/" (an unclosed one to the end).
  static void DeleteNote(std::string& text);
  // "rgb(r, g, b)", "#rgb", "#rrggbb" or a colour keyword; black when unreadable.
  static tagmyRGBQUAD ReturnColorFromString(const std::string& value);
  // Pixels: size keywords, px, %, em and pt; 4 (not given) for anything else.
  static int ReturnFrontSizeFromString(const std::string& value);
  // "normal" 4, "bold" 7, "bolder" 6, "lighter" 3, else the number / 100.
  static int ReturnFrontWeigthFromString(const std::string& value);
  // One to four lengths in px or em onto the sides, CSS's order.
  static void ProcessMargin(const std::string& value, StyleSheet& style);
  // The number before "px"; 16 without "px".
  static int ReturnLevelFromPX(const std::string& value);
  // The number before "em" times 16, truncated; 16 without "em".
  static int ReturnLevelFromEm(const std::string& value);
  // The em value written as pixels ("1.5em" gives "24px"); the text unchanged
  // without "em".
  static std::string GetPxFormEm(const std::string& value);

 private:
  std::string m_bytes;
  bool m_hasBytes = false;
  RuleMap m_rules;
};
