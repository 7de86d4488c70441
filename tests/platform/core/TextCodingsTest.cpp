/*
 * Checks four converters from one form of text to another: GB18030, HTML references, old-style
 * property list strings and a text hash. They share no state here. Several tables pair an input
 * with its expected output, and the refusals matter as much as the results: fromGB18030,
 * percentEscapedGB18030 and parseOldStyleString give an empty optional for bad input, while
 * HtmlEntities::decode leaves what it cannot read as it stands.
 */
#include "platform/core/HtmlEntities.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, Gb18030RoundTripAndInvalidInput) {
  const std::string text = "中文 ABC 𠀀";  // a four-byte GB18030 character too
  auto gb = TextEncoding::toGB18030(text);
  ASSERT_TRUE(gb.has_value());
  EXPECT_EQ(gb->substr(0, 4), "\xd6\xd0\xce\xc4");
  EXPECT_EQ(TextEncoding::fromGB18030(*gb), text);
  EXPECT_FALSE(TextEncoding::fromGB18030("\x81").has_value());  // unfinished sequence
  EXPECT_FALSE(TextEncoding::toGB18030("\xff").has_value());
  EXPECT_FALSE(TextEncoding::convert("x", "NO-SUCH-CODE", "UTF-8").has_value());
}

TEST(TextEncoding, ConvertIntoKeepsThePrefixBeforeAFault) {
  // The caller's string is the buffer: its size is the capacity, and the return value says how
  // many bytes were written.
  std::string out(16, '\0');
  // A bad byte after "中": the character before it stays.
  EXPECT_EQ(TextEncoding::convertInto("\xd6\xd0\xff\xce\xc4", "GB18030", "UTF-8", out), 3u);
  EXPECT_EQ(out.substr(0, 3), "中");
  // A full buffer takes whole characters only.
  std::string small(5, '\0');
  // 文 would end at byte 6, one past the five, so the count stops at 3.
  EXPECT_EQ(TextEncoding::convertInto("中文", "UTF-8", "UTF-8", small), 3u);
  EXPECT_EQ(TextEncoding::convertInto("ab\xe4", "UTF-8", "UTF-8", out), 2u);  // unfinished
  EXPECT_FALSE(TextEncoding::convertInto("x", "NO-SUCH-CODE", "UTF-8", out).has_value());
}

TEST(TextEncoding, PercentEscapesOfGb18030Bytes) {
  EXPECT_EQ(TextEncoding::percentEscapedGB18030("中"), "%D6%D0");
  EXPECT_EQ(TextEncoding::percentEscapedGB18030("a 中文-1"), "a%20%D6%D0%CE%C4-1");
  // A second byte in the ASCII range stays, as the URL escaping of bytes does.
  EXPECT_EQ(TextEncoding::percentEscapedGB18030("丂"), "%81@");
  // The reserved set adds & and = to what gets escaped.
  EXPECT_EQ(TextEncoding::percentEscapedGB18030("a&b=c%", Strings::kURLReservedCharacters), "a%26b%3Dc%25");
  EXPECT_FALSE(TextEncoding::percentEscapedGB18030("\xff"));
}

TEST(HtmlEntities, DecodesNamedAndNumericReferencesOnce) {
  // Decoding makes one pass: &amp;amp; gives &amp; and stops there. References without a
  // semicolon, surrogates and numbers above 0x10FFFF stay as written.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"&lt;a&gt; &amp;amp; &#20013;&#x6587;", "<a> &amp; 中文"},
      {"&nbsp;&copy;&eacute;&hellip;&quot;&apos;", "\u00a0©é…\"'"},
      {"&#X4E2D;&#128512;", "中😀"},
      {"&unknown; &amp &; &#; &#x; &#12a; & alone", "&unknown; &amp &; &#; &#x; &#12a; & alone"},
      {"&#0; &#xD800; &#x110000; &#99999999999;", "&#0; &#xD800; &#x110000; &#99999999999;"},
      {"tail &", "tail &"},
      {"", ""},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(HtmlEntities::decode(input), expected) << input;
  }
}

TEST(HtmlEntities, EscapesWhatMarkupWouldReadAndDecodesBack) {
  EXPECT_EQ(HtmlEntities::escape("<a href=\"x\">Tom & Jerry's</a>"),
            "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
  for (const std::string text : {"&amp; stays &amp;amp;", "中文 plain", ""}) {
    EXPECT_EQ(HtmlEntities::decode(HtmlEntities::escape(text)), text) << text;
  }
}

TEST(PropertyList, OldStyleStringLiterals) {
  // After \U come four hex digits for one UTF-16 unit, so d83d and de00 join into one emoji; \101
  // is octal 65, an A.
  const std::vector<std::pair<std::string, std::string>> good = {
      {R"("\U4e2d\U6587")", "中文"},
      {R"(  "name \"x\".ppt"  )", "name \"x\".ppt"},
      {R"("\Ud83d\Ude00 \U00E9")", "😀 é"},
      {R"("\Ud83d!")", "\xEF\xBF\xBD!"},  // a lone surrogate
      {R"("a\nb\tc\\d\101\q")", "a\nb\tc\\dAq"},
      {R"("中文 kept")", "中文 kept"},
      {R"("")", ""},
  };
  for (const auto& [input, expected] : good) {
    EXPECT_EQ(PropertyList::parseOldStyleString(input), expected) << input;
  }
  for (const std::string bad : {R"(\U4e2d)", R"("open)", R"("a" b)", R"("a"")", R"("\U4e2")",
                                R"("\Uzzzz")", R"("end\)", R"("\377")", "\"\xff\"", ""}) {
    EXPECT_FALSE(PropertyList::parseOldStyleString(bad)) << bad;
  }
}

TEST(Strings, StableHashIsFnv1a64) {
  // With no bytes to mix in, the hash is still FNV-1a's 64-bit offset basis.
  EXPECT_EQ(Strings::stableHash(""), 14695981039346656037ull);
  EXPECT_EQ(Strings::stableHash("a"), 12638187200555641996ull);
  EXPECT_EQ(Strings::stableHash("foobar"), 0x85944171f73967e8ull);
  EXPECT_NE(Strings::stableHash("中"), Strings::stableHash("文"));
}

}  // namespace
