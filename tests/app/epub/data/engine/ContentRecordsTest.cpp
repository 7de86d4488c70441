#include "app/epub/data/engine/CHtmlContentBuilder.h"
#include "app/epub/data/engine/CHtmlParser.h"
#include "app/epub/data/engine/CZLFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kDocument = "OEBPS/Text/ch1.xhtml";
constexpr const char* kFolder = "OEBPS/Text";

// The records of a document at OEBPS/Text/ch1.xhtml.
std::vector<ContentPtr> records(const std::string& document, const CStyleSheetParser::RuleMap* rules = nullptr) {
  std::vector<HTMLNode> nodes;
  CHtmlParser parser(document.data(), document.size(), &nodes);
  parser.ParserHtml();
  return CHtmlContentBuilder(kDocument, kFolder, rules).Build(nodes);
}

CStyleSheetParser::RuleMap rules(const std::string& css) {
  CStyleSheetParser parser;
  parser.PutData(css.data(), long(css.size()));
  parser.Parser();
  return parser.GetRules();
}

TEST(ContentRecords, TwoRunsOfOneParagraph) {
  const auto r = records("<body><p>one <span>two</span></p><p>three</p></body>");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0]->text(), U"one");
  EXPECT_EQ(r[0]->tailText, U" ");
  EXPECT_EQ(r[0]->paragraphStart, 1);
  EXPECT_EQ(r[0]->lineBreakAfter, 0);
  EXPECT_EQ(r[1]->text(), U"two");
  EXPECT_EQ(r[1]->paragraphStart, 0);
  EXPECT_EQ(r[1]->lineBreakAfter, 1);  // from the end of the paragraph
  EXPECT_EQ(r[2]->paragraphStart, 1);
  for (const auto& record : r) {
    EXPECT_EQ(record->contentType, Content::kTypeText);
    EXPECT_EQ(record->style.fontSize, 16);
    EXPECT_EQ(record->style.align, StyleSheet::kAlignLeft);
    EXPECT_EQ(record->hasStyle, 0);
  }
}

TEST(ContentRecords, AHeadingIsOneRecord) {
  const auto r = records("<body>before<h2> Part <b>one</b> of two </h2><p>after</p></body>");
  ASSERT_EQ(r.size(), 3u);
  const Content& heading = *r[1];
  EXPECT_EQ(heading.text(), U"Part one of two");
  EXPECT_EQ(heading.leadText, U" ");
  EXPECT_EQ(heading.tailText, U" ");
  EXPECT_EQ(heading.style.fontSize, 24);
  EXPECT_EQ(heading.style.bold, 1);
  EXPECT_EQ(heading.headingLevel, 2);
  EXPECT_EQ(heading.hasStyle, 1);
  EXPECT_EQ(heading.paragraphStart, 1);
  EXPECT_EQ(heading.lineBreakAfter, 1);
  // The end of the heading sets no break on the record before it.
  EXPECT_EQ(r[0]->lineBreakAfter, 0);

  // A part that reads as nothing (a byte no encoding knows) at the end of a heading: its
  // text still has no run of white space at its end; the run goes with the tail.
  const auto ragged = records("<h3>> <h3>\x94</>");
  ASSERT_FALSE(ragged.empty());
  for (const auto& record : ragged) {
    const std::u32string_view text = record->text();
    EXPECT_TRUE(text.empty() || (text.front() != U' ' && text.back() != U' ')) << text.size();
  }
  EXPECT_EQ(ragged[0]->tailText, U" ");

  const auto empty = records("<body><p>x</p><h3></h3></body>");
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_TRUE(empty[1]->text().empty());
  EXPECT_EQ(empty[1]->headingLevel, 0);
}

TEST(ContentRecords, AnImageComesBeforeItsHeading) {
  const auto r = records("<body><h1>Title<img src=\"../Images/t.png\"/></h1></body>");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]->contentType, Content::kTypeImage);
  EXPECT_EQ(r[0]->refPath, "OEBPS/Images/t.png");
  EXPECT_EQ(r[1]->text(), U"Title");
  EXPECT_EQ(r[1]->headingLevel, 1);
  EXPECT_EQ(r[1]->style.fontSize, 30);
}

TEST(ContentRecords, LinksAndPictureReferences) {
  const auto r = records(
      "<body><p><a href=\"../Text/ch2.xhtml#note5\">n</a> <a href=\"#note5\">m</a>"
      "<sup>1</sup></p>"
      "<img src=\"../Images/p1.png\" align=\"middle\"/><img align=\"right\" src=\"/x//y.png\"/>"
      "<image xlink:href=\"../Images/svg.jpg\"/><img/></body>");
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0]->contentType, 0x1001u);
  EXPECT_EQ(r[0]->style.underline, 1);
  EXPECT_EQ(r[0]->style.hasDecoration, 1);
  EXPECT_EQ(r[0]->refPath, "OEBPS/Text/ch2.xhtml#note5");
  EXPECT_EQ(r[1]->refPath, "OEBPS/Text/ch1.xhtml#note5");
  EXPECT_EQ(r[2]->contentType, Content::kTypeText | Content::kTypeSuperscript);
  EXPECT_EQ(r[3]->refPath, "OEBPS/Images/p1.png");
  EXPECT_EQ(r[3]->style.align, StyleSheet::kAlignCentre);
  EXPECT_EQ(r[4]->style.align, StyleSheet::kAlignRight);
  EXPECT_EQ(r[4]->refPath, "x/y.png");  // from the archive's root; the first "//" becomes "/"
  EXPECT_EQ(r[5]->refPath, "OEBPS/Images/svg.jpg");
  EXPECT_EQ(r[5]->style.align, StyleSheet::kAlignLeft);
  EXPECT_TRUE(r[6]->refPath.empty());
}

TEST(ContentRecords, WhiteSpace) {
  const std::string ideographic = "\xE3\x80\x80\xE3\x80\x80";
  // A text of ideographic spaces only keeps them as its leading run.
  auto r = records("<body><p>" + ideographic + "</p><p>x</p></body>");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]->leadText, U"\u3000\u3000");
  EXPECT_TRUE(r[0]->text().empty());
  EXPECT_TRUE(r[0]->tailText.empty());
  // A document of such texts and one picture keeps the picture only.
  r = records("<body><p>" + ideographic + "</p><img src=\"a.png\"/><p>" + ideographic + "</p></body>");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0]->isImage());
  // A run of spaces between paragraphs makes no record.
  r = records("<body><p>a</p>   <p>b</p></body>");
  ASSERT_EQ(r.size(), 2u);
  // A self-closing br after a text breaks the line after it.
  r = records("<body><p>a<br/>b</p></body>");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]->lineBreakAfter, 1);
  EXPECT_EQ(r[1]->lineBreakAfter, 1);
}

TEST(ContentRecords, StyleRules) {
  const auto book = rules("p { text-align: center } .note { color: #ff0000; font-size: 20px } "
                          "#first { font-size: 13px } .plain { font-weight: normal }");
  const std::string document =
      "<body><p class=\"NOTE\">a</p><p id=\"first\">b</p><p style=\"font-style: italic\">c</p>"
      "<p><b class=\"plain\">d</b></p></body>";
  auto r = records(document, &book);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0]->hasStyle, 1);
  EXPECT_EQ(r[0]->style.align, StyleSheet::kAlignCentre);
  EXPECT_EQ(r[0]->style.fontSize, 20);
  EXPECT_EQ(r[0]->style.hasColor, 1);
  EXPECT_EQ(r[0]->style.color.rgbRed, 0xFF);
  EXPECT_EQ(r[1]->style.fontSize, 13);
  EXPECT_EQ(r[2]->style.italic, 1);
  EXPECT_EQ(r[3]->style.bold, 1);  // b's own bold outlives a rule's normal weight

  // Without a linked style sheet only inline styles apply.
  r = records(document);
  EXPECT_EQ(r[0]->hasStyle, 0);
  EXPECT_EQ(r[0]->style.align, StyleSheet::kAlignLeft);
  EXPECT_EQ(r[1]->style.fontSize, 16);
  EXPECT_EQ(r[2]->hasStyle, 1);
  EXPECT_EQ(r[2]->style.italic, 1);
}

TEST(ContentRecords, EndTagsCloseTheTopElement) {
  // A br written as a start tag stays open; the paragraph's end tag closes it.
  const auto r = records("<body><div><p>a<br>b</p>c</div></body>");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1]->lineBreakAfter, 0);
  EXPECT_EQ(r[2]->lineBreakAfter, 1);  // </div> closes the p
}

TEST(ContentRecords, BuiltInTagFormatting) {
  Content record;
  CZLFile::GetFrontStyleFormTag(HTML_TAG_I, record);
  CZLFile::GetFrontStyleFormTag(HTML_TAG_SPAN, record);
  EXPECT_EQ(record.style.bold, 0);
  EXPECT_EQ(record.style.fontSize, 16);
  CZLFile::GetFrontStyleFormTag(HTML_TAG_B, record);
  EXPECT_EQ(record.style.bold, 1);
  const int sizes[] = {30, 24, 20, 16, 13, 10};
  for (int level = 1; level <= 6; ++level) {
    Content heading;
    CZLFile::GetFrontStyleFormTag(HTMLTagType(HTML_TAG_H1 + level - 1), heading);
    EXPECT_EQ(heading.style.fontSize, sizes[level - 1]);
    EXPECT_EQ(heading.headingLevel, level);
    EXPECT_EQ(heading.style.bold, 1);
  }
}

}  // namespace
