/*
 * Runs short CSS texts through the style sheet parser and compares the records it produces with
 * expected ones. The table-driven cases go through parse, which feeds one text to a new parser and
 * returns the rules keyed by selector, and describe flattens a record so that one string
 * comparison covers all the printed fields. Further tests call the static value readers directly
 * and check which text a parser holds on to. The last test covers assignment between records,
 * which merges a rule into existing values, so the order of assignments decides the result.
 */
#include "app/epub/data/engine/CStyleSheetParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Every field of a record in one line, so that a failing case shows what differs.
std::string describe(const StyleSheet& s) {
  char text[256];
  // Flags are printed beside their values because a value alone is ambiguous: a rule that yields
  // black and a rule without a colour differ only in hasColor. A field missing from this format is
  // not compared by the tests that rely on it.
  std::snprintf(text, sizeof text,
                "size %d colour %02X %02X %02X %02X/%d bg %02X %02X %02X/%d bold %d italic %d underline %d/%d "
                "align %d/%d kind %d margins %d: %u %u %u %u",
                s.fontSize, s.color.rgbBlue, s.color.rgbGreen, s.color.rgbRed, s.color.rgbReserved, s.hasColor,
                s.bgColor.rgbBlue, s.bgColor.rgbGreen, s.bgColor.rgbRed, s.hasBgColor, s.bold, s.italic,
                s.underline, s.hasDecoration, s.align, s.hasAlign, s.selectorKind, s.hasMargin, s.marginTop,
                s.marginLeft, s.marginRight, s.marginBottom);
  return text;
}

// The map is returned by value, so it outlives the local parser. The status check is an EXPECT
// because ASSERT macros need a function returning void.
CStyleSheetParser::RuleMap parse(const std::string& css) {
  CStyleSheetParser parser;
  parser.PutData(css.data(), long(css.size()));
  EXPECT_EQ(parser.Parser(), 0);
  return parser.GetRules();
}

TEST(CStyleSheetParser, RulesOfTheSubset) {
  struct Case {
    const char* css;
    const char* key;
    std::function<void(StyleSheet&)> expect;  // changes to a fresh rule's values
  };
  // Colours are written blue, green, red, reserved, so #F00 is {0, 0, 0xFF, 0}. Relative sizes
  // scale a base of 16: 1.5em and 150% both give 24. When a property or selector is repeated, the
  // first one wins, as the 20px/30px and red/blue cases show.
  const Case cases[] = {
      {"p { font-size: 1.5em; text-align: center }", "p",
       [](StyleSheet& s) { s.fontSize = 24, s.align = 0, s.hasAlign = 1; }},
      {".note{color:#F00}", ".note",
       [](StyleSheet& s) { s.selectorKind = 1, s.color = {0x00, 0x00, 0xFF, 0x00}, s.hasColor = 1; }},
      {"h1, h2 { color: red }", "h1, h2", [](StyleSheet& s) { s.color = {0, 0, 255, 0}, s.hasColor = 1; }},
      {"p{font-size:12pt}", "p", [](StyleSheet& s) { s.fontSize = 16; }},
      {"p{font-size:20px}", "p", [](StyleSheet& s) { s.fontSize = 20; }},
      {"p{font-size:larger}", "p", [](StyleSheet& s) { s.fontSize = 4; }},
      {"p{font-size:150%}", "p", [](StyleSheet& s) { s.fontSize = 24; }},
      {"p{font-size:x-small}", "p", [](StyleSheet& s) { s.fontSize = 10; }},
      {"p { margin: 1em 2px }", "p",
       [](StyleSheet& s) { s.hasMargin = 1, s.marginTop = s.marginBottom = 16, s.marginLeft = s.marginRight = 2; }},
      {"p{margin:5px}", "p",
       [](StyleSheet& s) { s.hasMargin = 1, s.marginTop = s.marginBottom = s.marginLeft = s.marginRight = 5; }},
      {"p{margin:1px 2px 3px}", "p",
       [](StyleSheet& s) { s.hasMargin = 1, s.marginTop = 1, s.marginLeft = s.marginRight = 2, s.marginBottom = 3; }},
      {"p{margin-left:1px 2px 3px 4px}", "p",
       [](StyleSheet& s) {
         // Four values run clockwise from the top: top, right, bottom, left. They fill all four
         // sides even though the property is margin-left.
         s.hasMargin = 1, s.marginTop = 1, s.marginRight = 2, s.marginBottom = 3, s.marginLeft = 4;
       }},
      {"a { text-decoration: none }", "a", [](StyleSheet& s) { s.underline = 0, s.hasDecoration = 1; }},
      {"a { color: green }", "a",
       [](StyleSheet& s) { s.underline = s.hasDecoration = 1, s.color = {0, 0x80, 0, 0}, s.hasColor = 1; }},
      {"@import url(base.css);\np { font-weight: bold }", "p", [](StyleSheet& s) { s.bold = 1; }},
      {"/* title */ h1 { font-style: italic }", "h1", [](StyleSheet& s) { s.italic = 1; }},
      {"p{font-size:20px}\np{font-size:30px}", "p", [](StyleSheet& s) { s.fontSize = 20; }},
      {"P.NOTE { COLOR: RGB(1, 2) }", "p.note", [](StyleSheet& s) { s.color = {0, 2, 1, 0}, s.hasColor = 1; }},
      {"#top{background-color:#0a0B0c}", "#top",
       [](StyleSheet& s) { s.selectorKind = 2, s.bgColor = {0x0C, 0x0B, 0x0A, 0}, s.hasBgColor = 1; }},
      {"td{border-color:gray}", "td", [](StyleSheet& s) { s.color = {0x80, 0x80, 0x80, 0}, s.hasColor = 1; }},
      {"td{color:orange}", "td", [](StyleSheet& s) { s.hasColor = 1; }},  // not a keyword here: black
      {"td{color:#zz0000}", "td", [](StyleSheet& s) { s.color = {0, 0, 255, 0}, s.hasColor = 1; }},
      {"td{color:rgb 1,2,3}", "td", [](StyleSheet& s) { s.hasColor = 1; }},
      {"b{font-weight:600}", "b", [](StyleSheet&) {}},
      {"b{font-weight:700;font-style:oblique}", "b", [](StyleSheet& s) { s.bold = 1, s.italic = 1; }},
      {"div{text-align:right;text-shadow:1px}", "div", [](StyleSheet& s) { s.align = 2, s.hasAlign = 1; }},
      {"div{text-align:justify}", "div", [](StyleSheet& s) { s.hasAlign = 1; }},
      {"span{color:red;color:blue}", "span", [](StyleSheet& s) { s.color = {0, 0, 255, 0}, s.hasColor = 1; }},
      {"em{float:left;}", "em", [](StyleSheet&) {}},
  };
  for (const Case& c : cases) {
    const CStyleSheetParser::RuleMap rules = parse(c.css);
    const auto found = rules.find(c.key);
    // Must stop the test here, since found is dereferenced below and the end iterator has no
    // element. The CSS text is streamed to identify the failing case.
    ASSERT_NE(found, rules.end()) << c.css;
    StyleSheet expected;
    // A rule for a starts out underlined. This has to be set before expect runs, so that the
    // text-decoration: none case can clear the underline again while hasDecoration stays 1.
    if (std::string(c.key) == "a") expected.underline = expected.hasDecoration = 1;
    c.expect(expected);
    EXPECT_EQ(describe(found->second), describe(expected)) << c.css;
  }

  // Grouped selectors are kept whole, so no element lookup finds them.
  const auto grouped = parse("h1, h2 { color: red }");
  // The only key is the whole text "h1, h2", as the table case above looks it up.
  EXPECT_EQ(grouped.count("h1"), 0u);
  EXPECT_EQ(grouped.count("h2"), 0u);
  // A second at-rule after a rule starts a selector of its own, as the scan reads it.
  const auto two = parse("p{font-size:20px}@media print{div{color:red}}");
  EXPECT_EQ(two.count("@media print"), 1u);
  // A rule still open at the end is dropped.
  EXPECT_EQ(parse("p{color:red").count("p"), 0u);
}

TEST(CStyleSheetParser, TextIsKeptUntilNewTextComes) {
  CStyleSheetParser parser;
  EXPECT_EQ(parser.Parser(), -1);
  // 17 is the exact length of the text; PutData takes a length and does not have to rely on a
  // terminator.
  parser.PutData("p{font-size:20px}", 17);
  // A null pointer, a zero length and a negative length each leave the earlier text in place. The
  // single rule counted at the end shows that h1 never got in.
  parser.PutData(nullptr, 5);
  parser.PutData("h1{}", 0);
  parser.PutData("h1{}", -1);
  EXPECT_EQ(parser.Parser(), 0);
  EXPECT_EQ(parser.GetRules().at("p").fontSize, 20);
  EXPECT_EQ(parser.GetRules().size(), 1u);
}

TEST(CStyleSheetParser, InlineStyleIsOneRuleWithoutSelector) {
  // Takes bare declarations without braces, and the last one may omit its semicolon. Underline
  // stays 0 because no selector is there to make this a link.
  const StyleSheet style = CStyleSheetParser::ParseInlineStyle("color:#00ff00; font-size: 2em");
  EXPECT_EQ(style.color, (tagmyRGBQUAD{0, 0xFF, 0, 0}));
  EXPECT_EQ(style.fontSize, 32);
  EXPECT_EQ(style.underline, 0);
  EXPECT_EQ(describe(CStyleSheetParser::ParseInlineStyle("")), describe(StyleSheet()));
  EXPECT_EQ(CStyleSheetParser::ParseInlineStyle("font-weight:bold;").bold, 1);
}

TEST(CStyleSheetParser, ValueReaders) {
  EXPECT_EQ(CStyleSheetParser::GetPxFormEm("1.5em"), "24px");
  // The fraction is cut off, not rounded: 0.8 * 16 is 12.8 and gives 12.
  EXPECT_EQ(CStyleSheetParser::ReturnLevelFromEm("0.8em"), 12);
  EXPECT_EQ(CStyleSheetParser::ReturnLevelFromEm("12px"), 16);
  EXPECT_EQ(CStyleSheetParser::ReturnLevelFromPX("12"), 16);
  EXPECT_EQ(CStyleSheetParser::ReturnFrontWeigthFromString("lighter"), 3);
  EXPECT_EQ(CStyleSheetParser::ReturnFrontWeigthFromString("bolder"), 6);
  EXPECT_EQ(CStyleSheetParser::ReturnFrontWeigthFromString("900"), 9);
  // MakeRGBQuad takes red first, unlike the brace lists above. A lone digit f fills red with 255
  // and leaves the other channels 0. In the next case 300 does not clamp but wraps in one byte:
  // 300 - 256 = 44.
  EXPECT_EQ(CStyleSheetParser::ReturnColorFromString("#f"), SZImageBase::MakeRGBQuad(255, 0, 0));
  EXPECT_EQ(CStyleSheetParser::ReturnColorFromString("rgb(300,0,0)"), SZImageBase::MakeRGBQuad(44, 0, 0));
  EXPECT_EQ(CStyleSheetParser::ReturnColorFromString("whitesmoke"), SZImageBase::MakeRGBQuad(245, 245, 245));
  // Only the spelling gray is a keyword; an unknown name falls back to the zero colour.
  EXPECT_EQ(CStyleSheetParser::ReturnColorFromString("grey"), tagmyRGBQUAD{});
  EXPECT_EQ(CStyleSheetParser::ReturnLevelFromEm("0.625em"), 10);
  EXPECT_EQ(CStyleSheetParser::ReturnFrontSizeFromString("99999999999999999999em"), INT32_MAX);  // saturated
  // The reader saturates at INT32_MAX, 0x7FFFFFFF, and the record keeps its low byte, 0xFF.
  EXPECT_EQ(parse("p{font-size:99999999999999999999em}").at("p").fontSize, 255);  // kept in one byte
  StyleSheet style;
  // Blank input holds no value, so the margin flag must stay unset.
  CStyleSheetParser::ProcessMargin("   ", style);
  EXPECT_EQ(style.hasMargin, 0);
  for (const auto& [sheet, left] : std::vector<std::pair<std::string, std::string>>{
           {"a/* one */b/* open", "ab"}, {"//**/*", ""}, {"a//**/*b*/c", "ac"}}) {
    std::string text = sheet;
    CStyleSheetParser::DeleteNote(text);
    EXPECT_EQ(text, left) << sheet;
  }
}

TEST(StyleSheet, AssignmentMergesARuleIntoARecord) {
  StyleSheet record;
  // The record gets values that differ from a fresh one, so that kept, copied and cleared fields
  // can be told apart after each assignment.
  record.fontSize = 30;
  record.bold = 1;
  record.underline = record.hasDecoration = 1;  // a link
  record.color = {1, 2, 3, 0};
  record.hasColor = 1;
  record.align = 2;
  record.hasAlign = 1;

  StyleSheet larger;  // font-size: larger
  // A fresh rule has size 16, which assignment would copy. This marker is what makes it keep the
  // record's 30.
  larger.fontSize = StyleSheet::kSizeNotGiven;
  larger.selectorKind = 1;
  larger.hasMargin = 1;
  larger.marginTop = 7;
  record = larger;
  EXPECT_EQ(record.fontSize, 30);  // size not given: kept
  EXPECT_EQ(record.bold, 1);       // a rule's 0 never clears bold
  EXPECT_EQ(record.hasColor, 0);   // colours always copied: removed
  EXPECT_EQ(record.underline, 1);  // no decoration given: kept
  EXPECT_EQ(record.align, 2);
  EXPECT_EQ(record.selectorKind, 1);
  EXPECT_EQ(record.marginTop, 7u);

  const auto rules = parse("a { text-decoration: none } i { font-style: italic } p { color: red }");
  // This rule has hasDecoration set, so its underline of 0 is copied, whereas the rule before it
  // left the underline alone.
  record = rules.at("a");
  EXPECT_EQ(record.underline, 0);  // link text loses its underline
  EXPECT_EQ(record.fontSize, 16);  // every rule without a size sets 16
  // The order matters: the p rule comes last, so its red survives, while its italic of 0 leaves
  // the italic from i in place. Reversed, the i rule would remove the colour.
  record = rules.at("i");
  record = rules.at("p");
  EXPECT_EQ(record.italic, 1);  // italic only ever set
  EXPECT_EQ(record.color, SZImageBase::MakeRGBQuad(255, 0, 0));

  // This must be construction from the record. Declaring copy first and assigning afterwards would
  // merge, and could leave some fields behind.
  const StyleSheet copy(record);  // copying copies every field
  EXPECT_EQ(describe(copy), describe(record));
}

}  // namespace
