#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/PlainPageHost.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

using Block = PlainPageHost::Block;

std::vector<std::string> textsOf(const std::vector<Block>& blocks) {
  std::vector<std::string> texts;
  for (const Block& b : blocks) texts.push_back(b.text);
  return texts;
}

TEST(PlainPageBlocks, TheBodysBlocksComeInOrderWithTheirTextCollapsed) {
  const std::string html =
      "<html><head><title> The  page </title><style>p{color:red}</style>"
      "<script>var hidden = 1;</script></head><body>\n"
      "<h1>Heading &amp; more</h1>\n"
      "  <p>One   <b>bold</b>\n word</p>"
      "<ul><li>first<br>second line</li><li>  </li><li>中文 &#20013;</li></ul>"
      "<div>loose text<p>inner</p>tail</div><noscript>no script</noscript>"
      "<pre>kept\nlines</pre></body></html>";
  const std::vector<Block> blocks = PlainPageHost::blocksOf(html, "");
  EXPECT_EQ(textsOf(blocks), (std::vector<std::string>{"Heading & more", "One bold word", "first\nsecond line",
                                                       "中文 中", "loose text", "inner", "tail", "kept\nlines"}));
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(blocks[0].heading, 1);
  EXPECT_EQ(blocks[1].heading, 0);
  EXPECT_EQ(PlainPageHost::titleOf(html), "The page");
  EXPECT_EQ(PlainPageHost::titleOf("<p>no title</p>"), "");
  EXPECT_TRUE(PlainPageHost::blocksOf("", "").empty());
  EXPECT_EQ(textsOf(PlainPageHost::blocksOf("<p>unclosed <li>broken", "")),
            (std::vector<std::string>{"unclosed", "broken"}))
      << "broken markup still gives its text";
}

TEST(PlainPageBlocks, LinksResolveAgainstTheDocumentAndOnlyFollowableOnesAreKept) {
  struct Case {
    std::string href;
    std::string base;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/news/1", "http://home.test/a/b.html", "http://home.test/news/1"},
      {"c.html?x=1", "http://home.test/a/b.html", "http://home.test/a/c.html?x=1"},
      {"https://other.test/", "http://home.test/", "https://other.test/"},
      {"jsbridge://NotificationReady", "about:blank", "jsbridge://NotificationReady"},
      {"vesk://webapp_rodaz", "", "vesk://webapp_rodaz"},
      {"relative.html", "about:blank", ""},
      {"#top", "http://home.test/", ""},
      {"JavaScript:alert(1)", "http://home.test/", ""},
      {"  ", "http://home.test/", ""},
  };
  for (const Case& c : cases) {
    const auto blocks = PlainPageHost::blocksOf("<p>see <a href=\"" + c.href + "\">this</a></p>", c.base);
    ASSERT_EQ(blocks.size(), 1u) << c.href;
    EXPECT_EQ(blocks[0].text, "see this");
    EXPECT_EQ(blocks[0].href, c.expected) << c.href << " against " << c.base;
  }
}

TEST(PlainPageBlocks, DataAttributesReachTheBlocksInsideAndTheInnermostWins) {
  const auto blocks = PlainPageHost::blocksOf(
      "<ul data-list=\"l\" data-kind=\"outer\"><li data-kind=\"inner\" data-info=\"{&quot;a&quot;:1}\">one</li>"
      "<li>two</li></ul><p>none</p>",
      "");
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].data, (std::map<std::string, std::string>{{"list", "l"}, {"kind", "inner"}, {"info", "{\"a\":1}"}}));
  EXPECT_EQ(blocks[1].data, (std::map<std::string, std::string>{{"list", "l"}, {"kind", "outer"}}));
  EXPECT_TRUE(blocks[2].data.empty());
}

class Navigations : public UIWebViewDelegate {
 public:
  std::vector<std::string> links;
  bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType type) override {
    if (type == UIWebViewNavigationTypeLinkClicked) links.push_back(request.URL);
    return request.scheme() != "test";
  }
};

TEST(PlainPageView, TheDocumentIsDrawnAndATapOnALinkFollowsIt) {
  UIDriver ui;
  auto web = std::make_shared<UIWebView>(ui.window().bounds());
  auto page = std::make_shared<PlainPageHost>();
  auto navigations = std::make_shared<Navigations>();
  web->setPageHost(page);
  web->setDelegate(navigations);
  ui.window().addSubview(web);
  std::string html = "<h1>A plain page</h1><p>Text that is long enough to wrap over more than one line of the "
                     "narrow screen of a phone.</p><ul>";
  for (int i = 1; i <= 30; ++i) {
    html += "<li><a href=\"test://item/" + std::to_string(i) + "\">Item " + std::to_string(i) + "</a></li>";
  }
  web->loadHTMLString(html + "</ul>", "");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !web->isLoading(); }, 5));
  ui.advance(0.1);

  UIView* heading = ui.findView("A plain page");
  UIView* item = ui.findView("Item 2");
  ASSERT_NE(heading, nullptr) << ui.dumpTree();
  ASSERT_NE(item, nullptr);
  EXPECT_LT(heading->convertRectToView(heading->bounds(), nullptr).origin.y,
            item->convertRectToView(item->bounds(), nullptr).origin.y);
  EXPECT_GT(web->scrollView()->contentSize().height, web->bounds().size.height) << "a long page scrolls";
  EXPECT_TRUE(ui.screenshot(screenshotPath("plain-page.png")));

  ui.tap(*item);
  EXPECT_EQ(navigations->links, (std::vector<std::string>{"test://item/2"}));
  ui.tap(*heading);
  EXPECT_EQ(navigations->links.size(), 1u) << "text outside a link is not tappable";
  EXPECT_EQ(page->evaluateScript(*web, "document.title;"), "");

  web->loadHTMLString("<title>Second</title><p>Replaced</p>", "");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !web->isLoading(); }, 5));
  EXPECT_EQ(ui.findView("Item 2"), nullptr) << "the old document's views went";
  EXPECT_NE(ui.findView("Replaced"), nullptr);
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title;"), "Second");

  // Room kept above the document for a native header of the scroll view.
  const CGFloat plainHeight = web->scrollView()->contentSize().height;
  const CGFloat plainTop = ui.findView("Replaced")->convertRectToView(ui.findView("Replaced")->bounds(), nullptr).origin.y;
  web->setDocumentTopInset(95);
  web->loadHTMLString("<title>Second</title><p>Replaced</p>", "");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !web->isLoading(); }, 5));
  UIView* moved = ui.findView("Replaced");
  ASSERT_NE(moved, nullptr);
  EXPECT_DOUBLE_EQ(moved->convertRectToView(moved->bounds(), nullptr).origin.y, plainTop + 95);
  EXPECT_DOUBLE_EQ(web->scrollView()->contentSize().height, plainHeight + 95);
}

}  // namespace
