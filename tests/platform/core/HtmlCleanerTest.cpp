/*
 * Feeds HTML fragments to the cleaner and looks for pieces of text in what comes back. The first
 * test covers the tags, attributes and link schemes that stay or go, the second a list of handlers
 * that the caller declares as its own, and the last one input that is empty, unclosed or very
 * deep. Searching for substrings keeps the tests independent of how the rest of the output is
 * written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/HtmlCleaner.h"

namespace {

struct HtmlCleanerCase {
  const char* html;
  const char* kept;  // must stay ("" for none)
  const char* gone;  // must go ("" for none)
};

TEST(HtmlCleaner, KeepsTheAllowListAndNothingThatRuns) {
  // A link with a script scheme loses its href but stays as an element. An unknown tag goes while
  // its contents stay, whereas script and style go together with their text. Upper case, a leading
  // space and a tab inside the scheme name must not change the outcome.
  const HtmlCleanerCase cases[] = {
      {"<p onclick=\"steal()\">Hi</p>", "<p>Hi</p>", "onclick"},
      {"<P ONLOAD=\"steal()\">Hi</P>", "Hi", "steal"},
      {"<script>steal()</script><b>bold</b>", "<b>bold</b>", "steal"},
      {"<SCRIPT type=module>steal()</SCRIPT>x", "x", "steal"},
      {"<img src=\"cid:pic@x\" onerror=\"steal()\">", "src=\"cid:pic@x\"", "onerror"},
      {"<a href=\" java\tscript:steal()\">a</a>", ">a</a>", "script:"},
      {"<a href=\"vbscript:x\">a</a>", "<a>a</a>", "vbscript"},
      {"<iframe src=\"data:text/html,<script>x()</script>\"></iframe>ok", "ok", "iframe"},
      {"<a href=\"https://library.test/\">ok</a>", "href=\"https://library.test/\"", ""},
      {"<style>body{display:none}</style><i>i</i>", "<i>i</i>", "display"},
      {"<custom-tag><b>inner</b></custom-tag>", "<b>inner</b>", "custom-tag"},
      {"<form action=x><input name=p></form>after", "after", "input"},
      {"<svg><script>steal()</script></svg>z", "z", "steal"},
      {"<div data-x=\"1\" style=\"color:red\">d</div>", "style=\"color:red\"", "data-x"},
      {"<!-- note --><p>t</p>", "<p>t</p>", "note"},
      {"<html><head><title>T</title></head><body><p>only</p></body></html>", "<p>only</p>", "T<"},
  };
  for (const auto& c : cases) {
    const std::string out = HtmlCleaner::clean(c.html);
    // The empty text needs this check, because find("") succeeds on any output and would make
    // every "gone" row fail.
    if (*c.kept) {
      EXPECT_NE(out.find(c.kept), std::string::npos) << c.html << " -> " << out;
    }
    if (*c.gone) {
      EXPECT_EQ(out.find(c.gone), std::string::npos) << c.html << " -> " << out;
    }
  }
}

// A page's own handler stays only with its exact value; any other handler, also
// one of the same name, goes.
TEST(HtmlCleaner, KeepsOnlyThePagesOwnHandlers) {
  // An entry names the tag, the attribute and the full value, and all three have to match.
  const std::vector<HtmlCleaner::OwnHandler> own = {{"img", "onload", "ResizeImages(this,20.000000);"}};
  struct Case {
    const char* html;
    bool kept;
  };
  // The second row is also expected as lower-case "onload" in the output. The third starts with
  // the permitted value, so comparing only the beginning would let its tail through.
  const Case cases[] = {
      {"<img src=\"a.png\" onload=\"ResizeImages(this,20.000000);\">", true},
      {"<img src=\"a.png\" ONLOAD=\"ResizeImages(this,20.000000);\">", true},
      {"<img src=\"a.png\" onload=\"ResizeImages(this,20.000000);steal()\">", false},
      {"<img src=\"a.png\" onerror=\"ResizeImages(this,20.000000);\">", false},
      {"<img src=\"a.png\" onload=\"steal()\">", false},
  };
  for (const Case& c : cases) {
    const std::string out = HtmlCleaner::clean(c.html, own);
    // Compares two truth values, so a handler that stays when it should go fails just like one
    // that is lost.
    EXPECT_EQ(out.find("onload=\"ResizeImages(this,20.000000);\"") != std::string::npos, c.kept)
        << c.html << " -> " << out;
    EXPECT_EQ(out.find("steal"), std::string::npos) << c.html << " -> " << out;
    EXPECT_EQ(out.find("onerror"), std::string::npos) << c.html << " -> " << out;
    // Only the handler is dropped; the image and its source remain in every row.
    EXPECT_NE(out.find("src=\"a.png\""), std::string::npos) << c.html << " -> " << out;
  }
  EXPECT_EQ(HtmlCleaner::clean(cases[0].html).find("onload"), std::string::npos) << "nobody's own without the list";
  for (const char* other : {"<a href=\"u\" onload=\"ResizeImages(this,20.000000);\">x</a>",
                            "<p onload=\"ResizeImages(this,20.000000);\">x</p>"})
    EXPECT_EQ(HtmlCleaner::clean(other, own).find("onload"), std::string::npos) << "the handler is the image's only";
}

TEST(HtmlCleaner, EmptyBrokenAndDeepInputEnd) {
  EXPECT_EQ(HtmlCleaner::clean(""), "");
  // An unclosed document keeps what it has.
  EXPECT_NE(HtmlCleaner::clean("<p>start <b>bold").find("bold"), std::string::npos);
  std::string deep;
  // No div is closed, so each one nests in the one before and "bottom" lies 5000 levels down.
  for (int i = 0; i < 5000; ++i) deep += "<div>";
  deep += "bottom";
  const std::string out = HtmlCleaner::clean(deep);
  EXPECT_EQ(out.find("bottom"), std::string::npos) << "what lies past the depth cap goes";
}

}  // namespace
