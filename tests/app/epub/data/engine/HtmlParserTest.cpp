/*
 * Feeds short HTML documents to CHtmlParser and checks the nodes, anchors, content record numbers,
 * encoding and style sheets that come back. Each test goes through tokenise, which runs a new
 * parser over one document and gathers what it reports into a Tokenised, so no state passes from
 * one document to the next. For node lists, describe flattens the result into one line, so a case
 * is just a document and the string expected for it. Many expectations pin lenient handling of
 * broken markup, so a change in the scanner shows up here even where the old result looks odd.
 */
#include "app/epub/data/engine/CHtmlParser.h"
#include "app/epub/data/engine/CStringConver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one parse produced, kept apart from the parser, which lives only inside tokenise.
struct Tokenised {
  std::vector<HTMLNode> nodes;
  CHtmlParser::AnchorMap anchors;
  // Number of the last content record, counted from 0: five paragraphs give 4, and a text without
  // tags leaves -1.
  int counter = 0;
  int encoding = 0;
  // Not the same as having paths: a style sheet link followed by an icon link gives false here
  // while cssPaths still holds one entry.
  bool hasCss = false;
  std::vector<std::string> cssPaths;
  // Rules of the embedded style elements, keyed by selector with its dot, as in ".note".
  CStyleSheetParser::RuleMap styleRules;
};

// The parser fills the node list and the anchor map through pointers into the result, so both are
// handed over before ParserHtml runs, and the getters are read after it. The expected return of 1
// means that there were bytes to scan, not that nodes were found: a text without any tag also
// returns 1.
Tokenised tokenise(const std::string& document) {
  Tokenised result;
  // As the archive reader hands them over: the bytes and one zero byte.
  const std::string bytes = document + '\0';
  // The size counts the added zero byte too, and the local string keeps the buffer alive for the
  // whole parse.
  CHtmlParser parser(bytes.data(), bytes.size(), &result.nodes);
  parser.PutAnchor(&result.anchors);
  EXPECT_EQ(parser.ParserHtml(), 1);
  result.counter = parser.GetContentCounter();
  result.encoding = parser.GetEncodingCode();
  result.hasCss = parser.IsHaveCSS();
  result.cssPaths = parser.ReturnCSSFilePath();
  result.styleRules = parser.GetStyleRules();
  return result;
}

std::string utf8(const std::u32string& text) { return CStringConver::ToUtf8(text); }

// S:name[attr=value,…] for start tags, E: end, F: self-closing, T:"text".
std::string describe(const std::vector<HTMLNode>& nodes) {
  std::string out;
  for (const HTMLNode& node : nodes) {
    if (!out.empty()) out += ' ';
    if (node.nodeType == HTML_NODE_TEXT) {
      out += "T:\"" + utf8(node.text) + "\"";
      continue;
    }
    // Anything that is neither text, start nor end prints as F.
    out += node.nodeType == HTML_NODE_START ? "S:" : node.nodeType == HTML_NODE_END ? "E:" : "F:";
    out += node.tagName;
    // A tag without attributes gets no brackets, as in S:p.
    if (node.props.empty()) continue;
    out += '[';
    for (size_t i = 0; i < node.props.size(); ++i) {
      // Names and values go in unescaped and in stored order, so a name that swallowed markup
      // shows up whole, as in nowrap>x</td><p=a.
      out += (i ? "," : "") + node.props[i].name + "=" + node.props[i].value;
    }
    out += ']';
  }
  return out;
}

// Each case pins one state of the scanner through the complete node list, so an extra node fails
// as surely as a missing one.
TEST(CHtmlParser, TokensOfTheStates) {
  struct Case {
    const char* name;
    std::string document;
    const char* nodes;
  };
  // Some results need tracing. In "a & b</p><p>c;d" all from the ampersand to the semicolon goes,
  // the two tags included, which leaves the single text "a d". The unquoted href=x/y is stored
  // twice, first as x at the slash and then as x/y, so one name can occur more than once in props.
  // The quoted </p> inside the script still makes an end node, so end tags need not match start
  // tags. Comments split the text around them into separate nodes.
  const Case cases[] = {
      {"unquoted value", "<body><p class=note>x</p></body>", "S:body S:p[class=note] T:\"x\" E:p E:body"},
      {"quoted values keep their spaces", "<body><p title=\"a b\" lang='zh cn'>x</p></body>",
       "S:body S:p[title=a b,lang=zh cn] T:\"x\" E:p E:body"},
      {"an attribute without = swallows up to the next =",
       "<body><td nowrap>x</td><p id=\"a\">y</p></body>", "S:body S:td[nowrap>x</td><p=a] T:\"y\" E:p E:body"},
      {"br self-closing and as a start tag", "<body>a<br/>b<br>c<br /></body>",
       "S:body T:\"a\" F:br T:\"b\" S:br T:\"c\" F:br E:body"},
      {"unknown entities disappear, their spaces stay", "<body><p>a &mdash; b &#8212; c</p></body>",
       "S:body S:p T:\"a  b  c\" E:p E:body"},
      {"known entities", "<body><p>&lt;&amp;&gt;&quot;&nbsp;&#60;&#38;&#62;&#34;&#160;|</p></body>",
       "S:body S:p T:\"<&>\" <&>\" |\" E:p E:body"},
      {"an ampersand runs to the next ;", "<body><p>a & b</p><p>c;d</p></body>",
       "S:body S:p T:\"a d\" E:p E:body"},
      {"line breaks leave text, other spaces stay", "<body><p>a\r\n  b\n</p></body>",
       "S:body S:p T:\"a  b\" E:p E:body"},
      {"a script's code is no text", "<body><script>if (a < b) x(\"</p>\");</script><p>y</p></body>",
       "S:body S:script E:p E:script S:p T:\"y\" E:p E:body"},
      {"a style element makes no node", "<body><style type=\"text/css\">p { color: red }</style><p>y</p></body>",
       "S:body S:p T:\"y\" E:p E:body"},
      {"comments of every closing", "<body><!-->a<!-- x -->b<!-- y --->c<!---->d</body>",
       "S:body T:\"a\" T:\"b\" T:\"c\" T:\"d\" E:body"},
      {"a document without body keeps everything from the first tag", "x<p>a</p>y",
       "S:p T:\"a\" E:p"},
      {"body only inside a comment keeps nothing", "<!-- body --><p>a</p>", ""},
      {"the head is dropped, the end of html ends the scan",
       "<html><head><title>t</title></head><body><p>a</p></body></html><p>after</p>",
       "S:body S:p T:\"a\" E:p E:body E:html"},
      {"a slash inside an unquoted value", "<body><a href=x/y>t</a></body>",
       "S:body S:a[href=x,href=x/y] T:\"t\" E:a E:body"},
      {"an unterminated tag runs to the end", "<body><p>a</p><p class=\"x", "S:body S:p T:\"a\" E:p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(tokenise(c.document).nodes), c.nodes);
  }
}

// The lookup ignores case and gives HTML_TAG_NONE for names it does not know; "image" counts as a
// picture like "img".
TEST(CHtmlParser, TagTable) {
  EXPECT_EQ(CHtmlParser::GetTagTypeByTagName("IMG"), HTML_TAG_IMG);
  EXPECT_EQ(CHtmlParser::GetTagTypeByTagName("image"), HTML_TAG_IMG);
  EXPECT_EQ(CHtmlParser::GetTagTypeByTagName("H3"), HTML_TAG_H3);
  EXPECT_EQ(CHtmlParser::GetTagTypeByTagName("sup"), HTML_TAG_SUP);
  EXPECT_EQ(CHtmlParser::GetTagTypeByTagName("table"), HTML_TAG_NONE);
  EXPECT_EQ(CHtmlParser::GetTagTypeByTagName(""), HTML_TAG_NONE);
  const Tokenised t = tokenise("<body><DIV><Li>x</Li></DIV></body>");
  // Three start tags, one text and three end tags; the assertion guards the indexing below.
  ASSERT_EQ(t.nodes.size(), 7u);
  EXPECT_EQ(t.nodes[1].tagType, HTML_TAG_DIV);
  EXPECT_EQ(t.nodes[1].tagName, "DIV");  // as written
  EXPECT_EQ(t.nodes[2].tagType, HTML_TAG_LI);
  EXPECT_EQ(t.nodes[3].tagType, HTML_TAG_NONE);
}

TEST(CHtmlParser, EncodingFromTheFirstDeclarationOrMeta) {
  struct Case {
    const char* name;
    std::string document;
    int encoding;
    std::u32string text;
  };
  // The bytes D6 D0 are 中 in the GB encodings, so a wrong choice of encoding changes the text as
  // well as the code. In the first case the entity and the raw bytes share one text node, and both
  // have to come out right, as 2×3中. The literal "ab\xFF" "cd" is split because c and d are hex
  // digits and would otherwise be read as part of the escape.
  const Case cases[] = {
      {"GBK declaration and ×", "<?xml version=\"1.0\" encoding=\"GBK\"?><body><p>2&times;3\xD6\xD0</p></body>",
       CHtmlParser::kEncodingGbk, U"2×3中"},
      {"GB18030 declaration and ÷", "<?xml version='1.0' encoding='gb18030'?><body><p>6&#247;2</p></body>",
       CHtmlParser::kEncodingGb18030, U"6÷2"},
      {"UTF-8 gets × in its own form", "<?xml version=\"1.0\" encoding=\"utf-8\"?><body><p>2&#215;3</p></body>",
       CHtmlParser::kEncodingUtf8, U"2×3"},
      {"a meta charset decides without a declaration",
       "<html><head><meta charset=\"gb2312\"/></head><body><p>\xD6\xD0</p></body></html>",
       CHtmlParser::kEncodingGb2312, U"中"},
      {"a meta content", "<html><head><META http-equiv=\"Content-Type\" CONTENT=\"text/html; charset=GBK\">"
                         "</head><body><p>\xD6\xD0</p></body></html>",
       CHtmlParser::kEncodingGbk, U"中"},
      {"a comment does not decide",
       "<html><head><!-- made by hand --><meta charset=\"gbk\"/></head><body><p>\xD6\xD0</p></body></html>",
       CHtmlParser::kEncodingGbk, U"中"},
      {"a meta after a DOCTYPE has no effect",
       "<!DOCTYPE html><html><head><meta charset=\"gbk\"/></head><body><p>\xE4\xB8\xAD</p></body></html>",
       CHtmlParser::kEncodingUtf8, U"中"},
      {"an invalid sequence ends the text quietly", "<body><p>ab\xFF" "cd</p></body>", CHtmlParser::kEncodingUtf8,
       U"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Tokenised t = tokenise(c.document);
    EXPECT_EQ(t.encoding, c.encoding);
    const HTMLNode* text = nullptr;
    for (const HTMLNode& node : t.nodes) {
      // Keeps the last text node; each of these documents yields just one.
      if (node.nodeType == HTML_NODE_TEXT) text = &node;
    }
    // Stops the test before a null pointer is followed when a document gave no text.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, c.text);
  }
  EXPECT_EQ(CHtmlParser::GetEncoding("text/html; charset=UTF-8"), CHtmlParser::kEncodingUtf8);
  // A text that names no charset counts as UTF-8, the same result as in the DOCTYPE case above.
  EXPECT_EQ(CHtmlParser::GetEncoding("DOCTYPE html"), CHtmlParser::kEncodingUtf8);
}

TEST(CHtmlParser, AnchorsLeadToTheirContentRecords) {
  // Five paragraphs bring the counter to 4; the space between the heading and the
  // paragraph makes no record.
  const std::string before = "<body><p>a</p><p>b</p><p>c</p><p>d</p><p>e</p>";
  // The paragraphs take records 0 to 4 and the heading 5; the bold part stays in the heading's
  // record, so the next paragraph is 6.
  Tokenised t = tokenise(before + "<h1 id=\"c1\">Heading <b>bold</b></h1> <p id=\"p2\">x</p></body>");
  EXPECT_EQ(t.anchors.at("c1"), 5);  // the heading's own record
  EXPECT_EQ(t.anchors.at("p2"), 6);
  EXPECT_EQ(t.counter, 6);

  // A picture's anchor leads to the record after it; the first value of a name stays.
  t = tokenise(before + "<img src=\"a.png\" id=\"pic\"/><p><a name=\"n\"></a>y</p><p id=\"a\">z</p>"
                        "<img src=\"b.png\"></img><p id=\"last\">w</p></body>");
  // Here the picture takes 5 and the paragraph with y takes 6, so the anchors pic and n meet on
  // one record. The paragraph with z is 7.
  EXPECT_EQ(t.anchors.at("pic"), 6);  // the picture is 5
  EXPECT_EQ(t.anchors.at("n"), 6);
  EXPECT_EQ(t.anchors.at("a"), 7);
  EXPECT_EQ(t.anchors.at("last"), 9);  // the picture b.png is 8; its end tag makes no record
  EXPECT_EQ(t.counter, 9);
}

TEST(CHtmlParser, StyleSheetsLinkedAndEmbedded) {
  const Tokenised t = tokenise(
      "<html><head><link rel=\"stylesheet\" href=\"../Styles/a.css\" type=\"text/css\"/>"
      "<link href=\"b.css\" type=\"text/css\" />"
      "<style>p.x { color: red } .note { font-weight: bold }</style></head><body><p>a</p></body></html>");
  EXPECT_TRUE(t.hasCss);
  // Paths stay as written, in document order and not resolved against the document's folder. The
  // second link has no rel, so its type is enough.
  EXPECT_EQ(t.cssPaths, (std::vector<std::string>{"../Styles/a.css", "b.css"}));
  // The head makes no nodes, yet its links and its style element are still read.
  EXPECT_TRUE(t.styleRules.count(".note"));

  // The last link decides; a link written as a start tag is not looked at.
  const Tokenised last = tokenise(
      "<head><link href=\"a.css\" type=\"text/css\"/><link rel=\"icon\" href=\"i.png\"/>"
      "<link href=\"c.css\" type=\"text/css\"></head><body></body>");
  // Among the self-closing links the icon comes last and turns the flag off, but the path found
  // before it stays.
  EXPECT_FALSE(last.hasCss);
  EXPECT_EQ(last.cssPaths, std::vector<std::string>{"a.css"});
}

TEST(CHtmlParser, NoBytesNoNodes) {
  std::vector<HTMLNode> nodes;
  CHtmlParser empty(nullptr, 0, &nodes);
  // Without bytes the parser returns 0 instead of 1.
  EXPECT_EQ(empty.ParserHtml(), 0);
  EXPECT_TRUE(tokenise("plain text without tags").nodes.empty());
  EXPECT_EQ(tokenise("plain").counter, -1);
}

}  // namespace
