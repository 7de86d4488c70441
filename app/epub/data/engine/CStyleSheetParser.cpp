/*
 * Reads CSS text into StyleSheet values, stored in a map under their selectors. PutData has to
 * supply the text before Parser runs; a single-pass state machine then cuts it into lower-cased
 * rules, and Process cleans each selector and converts its declarations. A style attribute goes
 * through the same scan, started inside a block, and its result is returned without touching the
 * map. The readers for colours, sizes, weights and margins are static, keep no state, and fall
 * back to fixed values instead of reporting errors.
 */
#include "app/epub/data/engine/CStyleSheetParser.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "app/epub/data/engine/MAlgorithm.h"

namespace style_sheet_detail {

struct NamedColour {
  std::string_view name;
  // Packed as 0xRRGGBB with red on top. ReturnColorFromString takes it apart by shifts, so coral,
  // 0xFF7F50, becomes 255, 127, 80.
  uint32_t rgb;
};

// The named colours of CSS Color Module Level 3 that the engine recognises: all but
// blanchedalmond, blue, darksalmon, olivedrab, orange, orchid and the seven "grey"
// spellings.
constexpr std::array<NamedColour, 134> kNamedColours = {{
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A}, {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E}, {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C}, {"cyan", 0x00FFFF}, {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B}, {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400},
    {"darkkhaki", 0xBDB76B}, {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC}, {"darkred", 0x8B0000}, {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B}, {"darkslategray", 0x2F4F4F}, {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969},
    {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000},
    {"greenyellow", 0xADFF2F}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgray", 0xD3D3D3}, {"lightgreen", 0x90EE90},
    {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899}, {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA}, {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A}, {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD}, {"navy", 0x000080},
    {"oldlace", 0xFDF5E6}, {"olive", 0x808000}, {"orangered", 0xFF4500}, {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513}, {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE}, {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD}, {"slategray", 0x708090},
    {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F}, {"steelblue", 0x4682B4}, {"tan", 0xD2B48C},
    {"teal", 0x008080}, {"thistle", 0xD8BFD8}, {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3}, {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
}};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Besides the space this takes the control characters 08 to 0D, which include tab, line feed and
// carriage return.
bool isBlank(unsigned char c) { return c == ' ' || (c >= 0x08 && c <= 0x0D); }

int saturatedInt(double value) {
  // Converting a double outside int's range is undefined in C++, hence the limits. The comparison
  // is negated so that NaN, which fails any ordering test, also enters this branch, where value !=
  // value turns it into 0.
  if (!(value > double(std::numeric_limits<int>::min()))) return value != value ? 0 : std::numeric_limits<int>::min();
  if (value > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(value);
}

// The leading decimal integer (blanks and a sign first), as atoi reads it but
// saturated; 0 without digits.
int leadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping here keeps the 64-bit value from overflowing on long digit strings; the limits
    // below then settle the result. One above the int maximum is let through because it is the
    // magnitude of the int minimum, so "-2147483648" is read exactly.
    if (value > int64_t(std::numeric_limits<int>::max()) + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(value);
}

// The leading decimal fraction ("1.5", "-.25"), independent of the locale; 0 without
// digits. The digits are gathered whole and divided once, so "0.625" is exact.
double leadingDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double digits = 0;
  // Serves as both flag and counter. "0.625" gathers 625 with three fraction digits and is divided
  // by 1000, while "5." leaves the counter at 0 and needs no division. A second point ends the
  // number, so "1.2.3" reads as 1.2.
  int fraction = -1;  // digits after the point; -1 before it
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && fraction < 0) {
      fraction = 0;
    } else if (text[i] >= '0' && text[i] <= '9') {
      digits = digits * 10 + (text[i] - '0');
      if (fraction >= 0) ++fraction;
    } else {
      break;
    }
  }
  const double value = fraction > 0 ? digits / std::pow(10.0, fraction) : digits;
  return negative ? -value : value;
}

// A negative answer from m_atoi becomes the full channel value 255.
uint8_t hexComponent(const std::string& pair) {
  const int value = MAlgorithm::m_atoi(pair, 16);
  return value < 0 ? 255 : uint8_t(value);
}

// Positions past the end are left out, so the result may hold one character or none. Passing the
// same position twice doubles a digit, as the short "#f80" form needs.
std::string charsAt(const std::string& text, size_t first, size_t second) {
  std::string pair;
  if (first < text.size()) pair += text[first];
  if (second < text.size()) pair += text[second];
  return pair;
}

std::string cleanSelector(std::string selector) {
  CStyleSheetParser::DeleteNote(selector);
  MAlgorithm::m_TrimString(selector);
  return selector;
}

// Builds one style from the declarations. Names are matched by the words they contain, so the
// order of the tests matters wherever one word is part of another.
StyleSheet styleFor(const std::string& selector, const _Selector& rule) {
  StyleSheet style;
  style.selectorKind = rule.kind;
  // Links are underlined by default. This comes before the declarations so that a text-decoration
  // in the same rule can still replace it: "none" leaves hasDecoration at 1 and sets underline to
  // 0.
  if (selector == "a") {
    style.underline = 1;
    style.hasDecoration = 1;
  }
  for (const auto& [rawName, rawValue] : rule.declarations) {
    std::string name = rawName, value = rawValue;
    MAlgorithm::m_TrimString(name);
    MAlgorithm::m_TrimString(value);
    // Has to be tested before "color", which this name contains; otherwise a background would be
    // stored as the text colour.
    if (contains(name, "background-color")) {
      style.bgColor = CStyleSheetParser::ReturnColorFromString(value);
      style.hasBgColor = 1;
    } else if (contains(name, "color")) {
      style.color = CStyleSheetParser::ReturnColorFromString(value);
      style.hasColor = 1;
    } else if (contains(name, "font-size")) {
      style.fontSize = uint8_t(CStyleSheetParser::ReturnFrontSizeFromString(value));
    } else if (contains(name, "font-style")) {
      style.italic = value == "italic" || value == "oblique" ? 1 : 0;
    } else if (contains(name, "text-shadow")) {
      // read and ignored
    } else if (contains(name, "font-weight")) {
      // Weights are in hundreds here, so "bold" and 700 upwards count as bold, while 600 does not.
      style.bold = CStyleSheetParser::ReturnFrontWeigthFromString(value) >= 7 ? 1 : 0;
    } else if (contains(name, "text-decoration")) {
      style.hasDecoration = 1;
      style.underline = value == "underline" ? 1 : 0;
    } else if (contains(name, "text-align")) {
      // The flag is set even for a value such as "justify" that matches none of the three words;
      // align then keeps the value it had.
      style.hasAlign = 1;
      if (contains(value, "center")) style.align = StyleSheet::kAlignCentre;
      else if (contains(value, "left")) style.align = StyleSheet::kAlignLeft;
      else if (contains(value, "right")) style.align = StyleSheet::kAlignRight;
    } else if (contains(name, "margin")) {
      CStyleSheetParser::ProcessMargin(value, style);
    }
  }
  return style;
}

// The scan of Parser: rules go to `onRule` as they end; a rule still open at the end
// of the text is dropped. `inDeclarations` starts inside a rule's block (a style
// attribute), where the end of the text also ends the last declaration and the rule.
template <typename OnRule>
void tokenise(std::string_view text, bool inDeclarations, OnRule&& onRule) {
  enum class State { BeforeRules, AtRule, Selector, PropertyName, Value, AfterDeclaration, BetweenRules };
  State state = inDeclarations ? State::PropertyName : State::BeforeRules;
  // Start of the piece being read; a piece is cut when its closing character arrives. In
  // "p{color:red}" the selector runs from 0 to 1, the name from 2 to 7 and the value from 8 to 11,
  // where the brace ends both the declaration and the rule.
  size_t mark = 0;
  _Selector rule;
  std::string name;
  const auto addDeclaration = [&](size_t end) {
    std::string value(text.substr(mark, end - mark));
    // Names and values are stored in lower case, so the exact comparisons with lower-case keywords
    // in styleFor and the value readers work for "RED" as well.
    MAlgorithm::m_ToLower(name);
    MAlgorithm::m_ToLower(value);
    rule.declarations.emplace(std::move(name), std::move(value));
    // A moved-from string has an unspecified value, so it is emptied before its next use.
    name.clear();
  };
  const auto endRule = [&] {
    // Element, class and id selectors alike lose their case, so ".Note" is kept as ".note" and has
    // to be looked up that way.
    MAlgorithm::m_ToLower(rule.selector);
    onRule(rule);
    // The callback has seen the rule by now. Without a fresh one, its declarations would carry
    // over into the next rule.
    rule = _Selector();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (state) {
      case State::BeforeRules:
      case State::BetweenRules:
        if (isBlank(static_cast<unsigned char>(c))) break;
        if (c == '@' && state == State::BeforeRules) {
          state = State::AtRule;
        } else {
          mark = i;
          state = State::Selector;
        }
        break;
      case State::AtRule:
        if (c == ';') state = State::BetweenRules;
        break;
      case State::Selector:
        if (c == '{') {
          rule.selector.assign(text.substr(mark, i - mark));
          // The text starts at a non-blank character because the states between rules skip blanks,
          // so its first character tells the kind: 1 for a class, 2 for an id, 0 for the rest.
          rule.kind = rule.selector.starts_with('.') ? 1 : rule.selector.starts_with('#') ? 2 : 0;
          mark = i + 1;
          state = State::PropertyName;
        }
        break;
      case State::PropertyName:
        if (c == ':') {
          name.assign(text.substr(mark, i - mark));
          mark = i + 1;
          state = State::Value;
        } else if (c == '}') {
          endRule();
          state = State::BetweenRules;
        }
        break;
      case State::Value:
        // The closing brace also ends the value, so the last declaration needs no semicolon.
        if (c == ';' || c == '}') {
          addDeclaration(i);
          if (c == '}') {
            endRule();
            state = State::BetweenRules;
          } else {
            state = State::AfterDeclaration;
          }
        }
        break;
      case State::AfterDeclaration:
        if (c == '}') {
          endRule();
          state = State::BetweenRules;
        } else {
          // The name starts right after the semicolon, blanks and line breaks included; styleFor
          // trims it later.
          mark = i;
          state = State::PropertyName;
        }
        break;
    }
  }
  // "color:red" ends inside its value, which is added up to the end of the text. A leftover name
  // without a colon adds nothing, but the rule is still delivered, so an empty attribute gives a
  // rule without declarations.
  if (inDeclarations && (state == State::Value || state == State::PropertyName || state == State::AfterDeclaration)) {
    if (state == State::Value) addDeclaration(text.size());
    endRule();
  }
}

}  // namespace style_sheet_detail

// Lays one style over another instead of copying it, so the target need not equal the source
// afterwards. Size, bold, italic, decoration and alignment change only where the source gives
// them, while the colours and margins are taken over together with their flags. A style of size 18
// in bold that receives a rule with nothing but italic keeps both and becomes italic.
StyleSheet& StyleSheet::operator=(const StyleSheet& rule) {
  selectorKind = rule.selectorKind;
  if (rule.fontSize != kSizeNotGiven) fontSize = rule.fontSize;
  if (rule.bold != 0) bold = rule.bold;
  hasColor = rule.hasColor;
  color = rule.color;
  hasBgColor = rule.hasBgColor;
  bgColor = rule.bgColor;
  // Like bold above, italic can be switched on by an assignment but not off; 0 counts as not
  // given.
  if (rule.italic == 1) italic = 1;
  // Underline is copied under the flag, not by its own value, so "text-decoration: none" can
  // remove an inherited underline.
  if (rule.hasDecoration) {
    hasDecoration = 1;
    underline = rule.underline;
  }
  if (rule.hasAlign) {
    hasAlign = 1;
    align = rule.align;
  }
  hasMargin = rule.hasMargin;
  marginTop = rule.marginTop;
  marginLeft = rule.marginLeft;
  marginRight = rule.marginRight;
  marginBottom = rule.marginBottom;
  return *this;
}

void CStyleSheetParser::PutData(const char* bytes, long length) {
  // Rejected input leaves the earlier text in place, so a following Parser call reads that text.
  if (bytes == nullptr || length <= 0) return;
  m_bytes.assign(bytes, size_t(length));
  m_hasBytes = true;
}

int CStyleSheetParser::Parser() {
  if (!m_hasBytes) return -1;
  // The rule map is not cleared first. After a second PutData the new text can add selectors, but
  // those already in the map keep their style.
  style_sheet_detail::tokenise(m_bytes, false, [this](const _Selector& rule) { Process(rule); });
  return 0;
}

void CStyleSheetParser::Process(const _Selector& rule) {
  std::string selector = style_sheet_detail::cleanSelector(rule.selector);
  if (m_rules.count(selector)) return;
  // Needs the selector, so it has to run before the selector is moved into the map.
  StyleSheet style = style_sheet_detail::styleFor(selector, rule);
  m_rules.emplace(std::move(selector), style);
}

StyleSheet CStyleSheetParser::MakeStyleSheet(const _Selector& rule) {
  return style_sheet_detail::styleFor(style_sheet_detail::cleanSelector(rule.selector), rule);
}

StyleSheet CStyleSheetParser::ParseInlineStyle(std::string_view declarations) {
  std::optional<StyleSheet> style;
  style_sheet_detail::tokenise(declarations, true, [&](const _Selector& rule) {
    // A brace inside the attribute ends its rule and lets the scan go on to further ones; only the
    // first counts. Its selector is empty, so the default underline of "a" does not apply.
    if (!style) style.emplace(MakeStyleSheet(rule));
  });
  return style ? *style : StyleSheet();
}

void CStyleSheetParser::DeleteNote(std::string& text) {
  for (size_t open = text.find("/*"); open != std::string::npos; open = text.find("/*", open == 0 ? 0 : open - 1)) {
    const size_t close = text.find("*/", open + 2);
    text.erase(open, close == std::string::npos ? std::string::npos : close + 2 - open);
    // The bytes either side of a removed comment may open another ("//**/*"): look again from the one before.
  }
}

tagmyRGBQUAD CStyleSheetParser::ReturnColorFromString(const std::string& value) {
  using style_sheet_detail::charsAt;
  using style_sheet_detail::hexComponent;
  // This takes "rgba(...)" too; the loop ends after three channels, so the alpha value is not
  // read.
  if (style_sheet_detail::contains(value, "rgb")) {
    const size_t open = value.find('('), close = value.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    const std::string_view inner = std::string_view(value).substr(open + 1, close - open - 1);
    int channels[3] = {0, 0, 0};
    size_t start = 0;
    // Missing channels stay 0: "rgb(10,20)" gives 10, 20, 0. After a trailing comma start equals
    // the size, which substr accepts, and the empty piece reads as 0.
    for (int i = 0; i < 3 && start <= inner.size(); ++i) {
      const size_t comma = inner.find(',', start);
      const size_t end = comma == std::string_view::npos ? inner.size() : comma;
      channels[i] = style_sheet_detail::leadingInt(inner.substr(start, end - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return SZImageBase::MakeRGBQuad(uint8_t(channels[0]), uint8_t(channels[1]), uint8_t(channels[2]));
  }
  if (style_sheet_detail::contains(value, "#")) {
    // The length includes the "#". "#f80" has 4 characters and doubles each digit to ff, 88, 00,
    // while "#ff8800" has 7 and is read in pairs. Positions are counted from a "#" at the very
    // start.
    if (value.size() < 6) {
      return SZImageBase::MakeRGBQuad(hexComponent(charsAt(value, 1, 1)), hexComponent(charsAt(value, 2, 2)),
                                      hexComponent(charsAt(value, 3, 3)));
    }
    return SZImageBase::MakeRGBQuad(hexComponent(charsAt(value, 1, 2)), hexComponent(charsAt(value, 3, 4)),
                                    hexComponent(charsAt(value, 5, 6)));
  }
  for (const auto& named : style_sheet_detail::kNamedColours) {
    // The comparison is exact, so the value must arrive trimmed and in lower case, as styleFor
    // passes it.
    if (named.name == value) {
      return SZImageBase::MakeRGBQuad(uint8_t(named.rgb >> 16), uint8_t(named.rgb >> 8), uint8_t(named.rgb));
    }
  }
  return {};
}

int CStyleSheetParser::ReturnFrontSizeFromString(const std::string& value) {
  static constexpr std::pair<std::string_view, int> kKeywords[] = {
      {"xx-large", 32}, {"x-large", 24}, {"large", 18}, {"medium", 16},
      {"small", 13},    {"x-small", 10}, {"xx-small", 9},
  };
  for (const auto& [keyword, size] : kKeywords) {
    // Whole values are compared, so "x-large" cannot be taken for "large", whatever the order of
    // the table.
    if (value == keyword) return size;
  }
  if (style_sheet_detail::contains(value, "px")) return ReturnLevelFromPX(value);
  if (style_sheet_detail::contains(value, "%")) {
    // A share of the base size of 16 pixels.
    const std::string_view number = std::string_view(value).substr(0, value.find('%'));
    // "150%" gives 24, and "90%" gives 14.4, cut to 14.
    return style_sheet_detail::saturatedInt(style_sheet_detail::leadingDecimal(number) * 16 / 100);
  }
  // "rem" contains "em" and is read the same way: "1.5rem" gives 24, because the number ends at
  // the "r".
  if (style_sheet_detail::contains(value, "em")) return ReturnLevelFromEm(value);
  if (style_sheet_detail::contains(value, "pt")) {
    const int points = style_sheet_detail::leadingInt(std::string_view(value).substr(0, value.find("pt")));
    // There are 96 pixels to 72 points, so 12pt becomes 16, and 10pt becomes 13 after the fraction
    // is cut. The product is formed in 64 bits because it can exceed an int.
    return int(int64_t(points) * 96 / 72);
  }
  return StyleSheet::kSizeNotGiven;
}

int CStyleSheetParser::ReturnFrontWeigthFromString(const std::string& value) {
  if (value == "normal") return 4;
  if (value == "bold") return 7;
  if (value == "bolder") return 6;
  if (value == "lighter") return 3;
  // Numbers are cut to whole hundreds, 650 giving 6. An unknown word reads as 0, which styleFor
  // treats as not bold.
  return style_sheet_detail::leadingInt(value) / 100;
}

void CStyleSheetParser::ProcessMargin(const std::string& value, StyleSheet& style) {
  std::vector<int> parts;
  size_t start = 0;
  while (parts.size() < 4 && start < value.size()) {
    size_t end = value.find(' ', start);
    if (end == std::string::npos) end = value.size();
    // Consecutive spaces produce empty pieces, which must not count as lengths.
    if (end > start) {
      const std::string part = value.substr(start, end - start);
      // Em lengths are turned into pixels; for the others the leading integer is taken. "auto" has
      // no digits and becomes 0.
      parts.push_back(style_sheet_detail::contains(part, "em") ? ReturnLevelFromEm(part)
                                                               : style_sheet_detail::leadingInt(part));
    }
    start = end + 1;
  }
  if (parts.empty()) {
    // Only the flag is cleared; the four sides keep whatever they held.
    style.hasMargin = 0;
    return;
  }
  style.hasMargin = 1;
  // A negative length wraps modulo 2 to the 32nd, so -5 is passed on as 4294967291.
  const auto side = [](int pixels) { return uint32_t(pixels); };
  switch (parts.size()) {
    case 1:
      style.marginTop = style.marginRight = style.marginBottom = style.marginLeft = side(parts[0]);
      break;
    case 2:
      // With "1em 5px", top and bottom become 16, left and right 5.
      style.marginTop = style.marginBottom = side(parts[0]);
      style.marginLeft = style.marginRight = side(parts[1]);
      break;
    case 3:
      style.marginTop = side(parts[0]);
      style.marginLeft = style.marginRight = side(parts[1]);
      style.marginBottom = side(parts[2]);
      break;
    default:
      style.marginTop = side(parts[0]);
      style.marginRight = side(parts[1]);
      style.marginBottom = side(parts[2]);
      style.marginLeft = side(parts[3]);
      break;
  }
}

int CStyleSheetParser::ReturnLevelFromPX(const std::string& value) {
  const size_t at = value.find("px");
  if (at == std::string::npos) return 16;
  // Reads an integer, so "12.8px" gives 12.
  return style_sheet_detail::leadingInt(std::string_view(value).substr(0, at));
}

int CStyleSheetParser::ReturnLevelFromEm(const std::string& value) {
  // Without this test GetPxFormEm would hand "20px" back unchanged and it would be read as 20
  // instead of the fallback of 16.
  if (!style_sheet_detail::contains(value, "em")) return 16;
  return ReturnLevelFromPX(GetPxFormEm(value));
}

std::string CStyleSheetParser::GetPxFormEm(const std::string& value) {
  const size_t at = value.find("em");
  if (at == std::string::npos) return value;
  const double em = style_sheet_detail::leadingDecimal(std::string_view(value).substr(0, at));
  char text[32];
  // The fraction is cut towards zero: "1.3em" is 20.8 and gives "20px". The longest result,
  // "-2147483648px", fits the buffer with its terminator.
  std::snprintf(text, sizeof text, "%dpx", style_sheet_detail::saturatedInt(std::trunc(em * 16)));
  return text;
}
