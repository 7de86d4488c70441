#include <gtest/gtest.h>

#include <cstdint>

#include "app/news/data/records/NewsArticleDocument.h"
#include "app/news/data/records/NewsReaderRules.h"

namespace {

struct NewsFontCase {
  int64_t stored;
  int64_t size;
  int64_t next;
};

}  // namespace

TEST(NewsReaderRules, FontLevelsGiveTheirSizesAndTurnBackToOne) {
  for (const NewsFontCase& c : {NewsFontCase{1, 16, 2}, NewsFontCase{2, 18, 3}, NewsFontCase{3, 20, 1},
                                NewsFontCase{0, 18, 1}, NewsFontCase{7, 18, 1}}) {
    EXPECT_EQ(NewsReaderRules::fontSizeForLevel(c.stored), c.size) << c.stored;
    EXPECT_EQ(NewsReaderRules::nextFontLevel(c.stored), c.next) << c.stored;
  }
}

TEST(NewsReaderRules, TheLastFourPagesAskForMoreAndThreePagesStay) {
  for (int64_t page = 0; page < 20; ++page)
    EXPECT_EQ(NewsReaderRules::asksForMore(page, 20), page >= 16) << page;
  EXPECT_TRUE(NewsReaderRules::asksForMore(0, 1)) << "a single page asks, since 0 > 1 - 5";
  EXPECT_EQ(NewsReaderRules::pageIndexAtOffset(0, 320), 0);
  EXPECT_EQ(NewsReaderRules::pageIndexAtOffset(161, 320), 1) << "more than half of page 1 shows";
  EXPECT_EQ(NewsReaderRules::pageIndexAtOffset(159, 320), 0);
  EXPECT_EQ(NewsReaderRules::pageIndexAtOffset(1280, 320), 4);
  EXPECT_FALSE(NewsReaderRules::keepsPage(3, 5));
  EXPECT_TRUE(NewsReaderRules::keepsPage(4, 5));
  EXPECT_TRUE(NewsReaderRules::keepsPage(6, 5));
  EXPECT_EQ(NewsReaderRules::pageCountOf(31, 15), 3);
  EXPECT_EQ(NewsReaderRules::pageCountOf(30, 15), 2);
  EXPECT_EQ(NewsReaderRules::pageCountOf(0, 15), 0);
}

namespace {

struct NewsRewriteCase {
  const char* name;
  const char* article;
  const char* expected;
};

}  // namespace

// The cleaner writes the result: breaks as "<br>", the indent's entities as the
// characters they stand for, attributes without blanks around "=".
TEST(NewsArticleDocument, TheArticleIsCutDownToParagraphsBreaksLinksAndImages) {
  std::string indent;
  for (int i = 0; i < 8; ++i) indent += "\u00a0";
  const NewsRewriteCase cases[] = {
      {"a break indents the next line", "<p>one<br />two</p>", nullptr},
      {"an image in a division with alt", "<div><img src=\"http://h/a.png\" alt=\"picture\"></div>",
       "<a href=\"imgclick:http://h/a.png\"><img src=\"http://h/a.png\" onload=\"ResizeImages(this,20.000000);\">"
       "</a>"},
      {"a span keeps its text, pre its tags", "<span>plain</span><pre>kept</pre>", "plain<pre>kept</pre>"},
      {"no tags at all", "just text", "just text"},
  };
  EXPECT_EQ(NewsArticleDocument::rewriteArticle(cases[0].article, 320), "<p>one<br>" + indent + "two</p>");
  for (size_t i = 1; i < std::size(cases); ++i)
    EXPECT_EQ(NewsArticleDocument::rewriteArticle(cases[i].article, 320), cases[i].expected) << cases[i].name;

  const std::string twice = NewsArticleDocument::rewriteArticle(
      "<p><img src=\"http://h/b.png\"></p><p><img src=\"http://h/b.png\"></p>", 320);
  size_t links = 0;
  for (size_t at = twice.find("imgclick:http://h/b.png"); at != std::string::npos;
       at = twice.find("imgclick:http://h/b.png", at + 1))
    ++links;
  EXPECT_EQ(links, 2u) << "the same image twice: both become links";
}

TEST(NewsArticleDocument, ScriptsHandlersAndScriptLinksComeOutButThePagesOwnOnloadStays) {
  const std::string out = NewsArticleDocument::document(
      "<p>x<img src=\"http://h/c.png\" onerror=\"steal()\"><a href=\"javascript:steal()\">link</a>"
      "<script>steal()</script></p>",
      16, 320);
  EXPECT_EQ(out.find("onerror"), std::string::npos);
  EXPECT_EQ(out.find("javascript:"), std::string::npos);
  EXPECT_EQ(out.find("<script>steal"), std::string::npos);
  // The filter takes tags only: a script's text stays, as text.
  EXPECT_NE(out.find("link</a>steal()</p>"), std::string::npos) << out;
  EXPECT_NE(out.find("onload=\"ResizeImages(this,20.000000);\""), std::string::npos);
  EXPECT_NE(out.find("<body style=\"font-size:16pt;word-break:break-all;\">"), std::string::npos);
  EXPECT_NE(out.find("function changeFontLevel(fontSize){document.body.style.fontSize=fontSize+'px';}"),
            std::string::npos);
  EXPECT_EQ(NewsArticleDocument::fontChangeScript(20), "changeFontLevel(20)");
  EXPECT_EQ(NewsArticleDocument::rewriteArticle("", 320), "");
}

// The rewrite reads the article as it came, before the cleaning: upper-case
// paragraph and break tags go, an image with a single-quoted address stays as it
// is (not tappable), and what the cleaning drops still goes.
TEST(NewsArticleDocument, TheRewriteSeesTheArticlesOwnMarkup) {
  const NewsRewriteCase cases[] = {
      {"upper-case tags go", "<P>段落<BR>换行</P>", "段落换行"},
      {"a single-quoted image stays untappable", "<p><img src='http://h/s.png'></p>",
       "<p><img src=\"http://h/s.png\"></p>"},
      {"an unquoted image too", "<img src=http://h/u.png>", "<img src=\"http://h/u.png\">"},
      {"a script inside a kept tag goes", "<p onclick=\"steal()\">x<a href=\"javascript:steal()\">y</a></p>",
       "<p>x<a>y</a></p>"},
      {"a page-like handler on a foreign image goes", "<img src='x' onload=\"steal()\">", "<img src=\"x\">"},
  };
  for (const auto& c : cases) EXPECT_EQ(NewsArticleDocument::rewriteArticle(c.article, 320), c.expected) << c.name;
}

TEST(NewsArticleDocument, TheTagFilterKeepsNamesThatBeginWithBrPImgOrA) {
  const NewsRewriteCase cases[] = {
      {"end tags of kept names stay", "<p>x</p><a href=\"u\">y</a>", "<p>x</p><a href=\"u\">y</a>"},
      {"other names go with their ends", "<div><b>x</b></div>", "x"},
      {"an end-tag break is no kept name", "a</br>b", "ab"},
      {"names that merely begin so stay", "<pre><abbr>x</abbr></pre>", "<pre><abbr>x</abbr></pre>"},
      {"a match may start inside a kept tag", "<p <div>x", "<p x"},
      {"comments and upper case go", "<!-- c --><P>x<BR>", "x"},
      {"a tag without its end stays", "x <span", "x <span"},
  };
  for (const auto& c : cases) EXPECT_EQ(NewsArticleDocument::filterTags(c.article), c.expected) << c.name;
}

// The page's own image handler stays on the images the rewrite made, and on nothing
// else the parser builds of broken markup around them.
TEST(NewsArticleDocument, TheOwnHandlerStaysOnImagesOnly) {
  for (const char* article : {"<a<imgsrc=\"\">", "<a <img src=\"http://h/a.png\">", "<p<img src=\"x\">>"}) {
    const std::string out = NewsArticleDocument::rewriteArticle(article, 320);
    for (size_t at = out.find("onload"); at != std::string::npos; at = out.find("onload", at + 1)) {
      const size_t tag = out.rfind('<', at);
      ASSERT_NE(tag, std::string::npos) << out;
      EXPECT_EQ(out.compare(tag, 4, "<img"), 0) << article << " -> " << out;
    }
  }
}

TEST(NewsArticleDocument, AnImageTagWithoutItsEndOrQuotedSourceStaysText) {
  EXPECT_EQ(NewsArticleDocument::rewriteImages("<img src='x.png'>", 320), "<img src='x.png'>");
  EXPECT_EQ(NewsArticleDocument::rewriteImages("text <img src=\"cut", 320), "text <img src=\"cut");
}
