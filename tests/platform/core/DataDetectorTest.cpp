/*
 * Checks which links the detector finds in a text, the address it gives for each, and where each
 * stands. The helper links() turns the matches into plain Found values, so a whole result is
 * compared with an expected list at once. Ranges count UTF-16 units although the texts are UTF-8.
 */
#include "platform/core/NSDataDetector.h"

#include <gtest/gtest.h>

namespace {

struct Found {
  Strings::Range range;
  std::string url;
  bool operator==(const Found&) const = default;
};

// Lets a failed comparison print ranges and addresses in readable form.
std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << "{" << f.range.location << "," << f.range.length << " " << f.url << "}";
}

std::vector<Found> links(std::string_view text) {
  std::vector<Found> found;
  for (const auto& match : NSDataDetector(NSTextCheckingResult::kLink).matchesInString(text)) {
    EXPECT_EQ(match.resultType(), NSTextCheckingResult::kLink);
    found.push_back({match.range(), match.URL()});
  }
  return found;
}

TEST(DataDetector, FindsLinksWithTheirUtf16Ranges) {
  const std::string text = "看 www.example.com/a?b=1，和 https://x.test:8080/p 13800138000";
  const std::vector<Found> expected = {{{2, 21}, "http://www.example.com/a?b=1"},
                                       {{26, 21}, "https://x.test:8080/p"}};
  EXPECT_EQ(links(text), expected);
  EXPECT_EQ(Strings::substringWithRange(text, {2, 21}), "www.example.com/a?b=1");
}

TEST(DataDetector, LinkEndsAndStarts) {
  const std::vector<std::pair<std::string, std::vector<Found>>> cases = {
      {"See http://a.cn/x.", {{{4, 13}, "http://a.cn/x"}}},
      {"(http://a.cn/wiki_(b)), ok", {{{1, 20}, "http://a.cn/wiki_(b)"}}},
      {"WWW.A.COM! HTTPS://B.CN?", {{{0, 9}, "http://WWW.A.COM"}, {{11, 12}, "HTTPS://B.CN"}}},
      {"😀http://a.cn中文", {{{2, 11}, "http://a.cn"}}},
      {"ftp://files.test/a.zip\"x", {{{0, 22}, "ftp://files.test/a.zip"}}},
      {"call 010-62345678 or 13800138000 at 12:30 on 2015-03-01", {}},
      {"xhttp://a.cn awww.b.cn http:// www. mailto:x@y.cn", {}},
      {"", {}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(links(text), expected) << text;
  }
}

TEST(DataDetector, SearchesOnlyTheRangeAndOnlyLinks) {
  const std::string text = "中 http://a.cn http://b.cn";
  // The range runs past the end of the 25-unit text and is cut there. The match is still counted
  // from the start of the text: 14, not 1.
  const auto inRange = NSDataDetector(NSTextCheckingResult::kLink).matchesInString(text, {13, 100});
  ASSERT_EQ(inRange.size(), 1u);
  EXPECT_EQ(inRange[0].URL(), "http://b.cn");
  EXPECT_EQ(inRange[0].range(), (Strings::Range{14, 11}));
  EXPECT_TRUE(NSDataDetector(NSTextCheckingResult::kAddress).matchesInString(text).empty());

  const auto address = NSTextCheckingResult::addressCheckingResult({1, 2}, Json{{"name", "张三"}});
  EXPECT_EQ(address.resultType(), NSTextCheckingResult::kAddress);
  EXPECT_EQ(address.addressComponents()["name"], "张三");
  EXPECT_NE(address, NSTextCheckingResult::linkCheckingResult({1, 2}, "http://a.cn"));
}

}  // namespace
