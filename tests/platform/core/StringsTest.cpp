/*
 * Checks the text helpers of Strings, which keep text as UTF-8 bytes yet count, index and cut it
 * in UTF-16 units. The early tests fix that unit arithmetic, including offsets that land inside a
 * character; later ones cover comparing and searching with option flags, reading numbers, URL
 * escaping and affixes. Several tests are tables of input and expected output, streamed into the
 * message so that a failing row can be told apart. The tests share only the constant kEmoji, so
 * their order does not matter.
 */
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Strings;

namespace {
// Its four bytes hold one code point, written 0xD83D 0xDE00 in UTF-16, so byte offsets, units and
// characters all differ once it appears in a text.
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
}

TEST(Strings, CountsUtf16Units) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("中文"), 2u);
  EXPECT_EQ(utf16Length("a" + kEmoji + "b"), 4u);
  // The literal is split after the escape because a hex escape takes in every hex digit that
  // follows, and b is one.
  EXPECT_EQ(utf16Length("a\xFF" "b"), 3u);  // an invalid byte counts as one unit
}

TEST(Strings, IndexesNeverSplitACodePoint) {
  // Units: a is 0, the emoji 1 and 2, 中 3. Bytes: a is 0, the emoji 1 to 4, 中 5 to 7, so the text
  // is 8 bytes and 4 units long.
  const std::string text = "a" + kEmoji + "中";
  EXPECT_EQ(utf16IndexToByteOffset(text, 0), 0u);
  EXPECT_EQ(utf16IndexToByteOffset(text, 1), 1u);
  EXPECT_EQ(utf16IndexToByteOffset(text, 2), 1u);  // inside the pair: back to its start
  EXPECT_EQ(utf16IndexToByteOffset(text, 3), 5u);
  EXPECT_EQ(utf16IndexToByteOffset(text, 99), text.size());
  EXPECT_EQ(byteOffsetToUtf16Index(text, 5), 3u);
  EXPECT_EQ(byteOffsetToUtf16Index(text, 6), 3u);  // inside "中"
  // Unlike the offsets, characterAtIndex does hand out the halves of a pair; past the end it gives
  // 0.
  EXPECT_EQ(characterAtIndex(text, 1), 0xD83D);
  EXPECT_EQ(characterAtIndex(text, 2), 0xDE00);
  EXPECT_EQ(characterAtIndex(text, 3), u'中');
  EXPECT_EQ(characterAtIndex(text, 4), 0);
}

TEST(Strings, CutsKeepOrDropAnEmojiWhole) {
  // Units: a 0, b 1, the emoji 2 and 3, c 4, d 5. Both ends of a range move back to the start of a
  // character they fall in.
  const std::string text = "ab" + kEmoji + "cd";
  EXPECT_EQ(prefixUtf16(text, 2), "ab");
  EXPECT_EQ(prefixUtf16(text, 3), "ab");  // the emoji straddles the limit: dropped whole
  EXPECT_EQ(prefixUtf16(text, 4), "ab" + kEmoji);
  EXPECT_EQ(prefixUtf16(text, 100), text);
  EXPECT_EQ(substringWithRange(text, {1, 3}), "b" + kEmoji);
  // Start 3 moves back to 2 and end 5 lies after c, so the result has three units although two
  // were asked for.
  EXPECT_EQ(substringWithRange(text, {3, 2}), kEmoji + "c");  // straddles the start: kept
  EXPECT_EQ(substringWithRange(text, {5, 100}), "d");
  EXPECT_EQ(substringWithRange(text, {50, 2}), "");
  EXPECT_EQ(substringFromIndex("中文字", 1), "文字");
  EXPECT_EQ(substringToIndex("中文字", 2), "中文");
  EXPECT_EQ(prefixBytes("中文", 4), "中");
  EXPECT_EQ(prefixBytes("中文", 2), "");
}

TEST(Strings, ConvertsToUtf16AndSanitizes) {
  EXPECT_EQ(fromUtf16(toUtf16("a中" + kEmoji)), "a中" + kEmoji);
  EXPECT_EQ(toUtf16(kEmoji).size(), 2u);
  EXPECT_EQ(fromUtf16(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_TRUE(isValidUtf8("中文"));
  struct Case { std::string in, out; };
  // Each malformed byte gets its own U+FFFD (EF BF BD): the three bytes of the surrogate give
  // three marks, not one.
  for (const Case& c : {Case{"ok", "ok"}, Case{"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
                        Case{"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong "/"
                        Case{"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
                        Case{"\xE4\xB8", "\xEF\xBF\xBD\xEF\xBF\xBD"}}) {        // truncated
    EXPECT_FALSE(c.in != c.out && isValidUtf8(c.in)) << c.in;
    EXPECT_EQ(sanitizeUtf8(c.in), c.out);
  }
}

TEST(Strings, TrimsUnicodeWhitespaceAndNewlines) {
  EXPECT_EQ(trimWhitespaceAndNewlines("  \t\n 书 香 \r\n"), "书 香");
  EXPECT_EQ(trimWhitespaceAndNewlines("\u3000全角\u3000"), "全角");
  EXPECT_EQ(trimWhitespace("\n a \n"), "\n a \n");
  EXPECT_EQ(trimWhitespace(" a "), "a");
  EXPECT_EQ(trimWhitespaceAndNewlines(" \n "), "");
}

TEST(Strings, TrimsOnlySpacesAndTabs) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {" \t 书 香\t ", "书 香"},
      {"\u3000全角\u3000", "\u3000全角\u3000"},  // the ideographic space stays
      {"\n a \n", "\n a \n"},                    // so do line breaks
      {" \t ", ""},
      {"", ""},
      {"a", "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(trimSpacesAndTabs(c.text), c.trimmed) << c.text;
}

TEST(Strings, ComparesWithOptions) {
  EXPECT_LT(compare("a", "b"), 0);
  EXPECT_NE(compare("ABC", "abc"), 0);
  EXPECT_EQ(compare("ABC", "abc", kCaseInsensitive), 0);
  EXPECT_NE(compare("café", "CAFE", kCaseInsensitive), 0);
  EXPECT_EQ(compare("café", "CAFE", kCaseInsensitive | kDiacriticInsensitive), 0);
  EXPECT_TRUE(equals("Lǚ", "lu", kCaseInsensitive | kDiacriticInsensitive));
  // Runs of digits compare by value, so iPhone10,1 orders after iPhone7.
  EXPECT_GT(compare("iPhone10,1", "iPhone7", kNumeric), 0);
  EXPECT_LT(compare("iPhone10,1", "iPhone7"), 0);
  // Both digit runs have the value 7, so leading zeros do not break the tie.
  EXPECT_EQ(compare("iPhone007", "iPhone7", kNumeric), 0);
  EXPECT_GT(compare("iPhone4,1", "iPhone4", kNumeric), 0);
  EXPECT_LT(compare("iphone3,1", "iPhone4", kNumeric | kCaseInsensitive), 0);
}

TEST(Strings, FindsInsensitively) {
  EXPECT_TRUE(contains("Hello World", "WORLD", kCaseInsensitive));
  EXPECT_FALSE(contains("Hello World", "WORLD"));
  EXPECT_TRUE(contains("Crème brûlée", "BRULEE", kCaseInsensitive | kDiacriticInsensitive));
  // An empty part counts as not found, even though standard string searches would find it at 0.
  EXPECT_FALSE(contains("abc", ""));
  // Range holds a location and a length in UTF-16 units: 书香 fills six bytes but two units, so the
  // match starts at 2.
  EXPECT_EQ(rangeOfString("书香abc", "ABC", kCaseInsensitive), (Range{2, 3}));
  // Folding É to e shrinks it from two bytes to one, yet the range refers to the original text.
  EXPECT_EQ(rangeOfString(kEmoji + "ÉCOLE", "ecole", kCaseInsensitive | kDiacriticInsensitive),
            (Range{2, 5}));
  EXPECT_EQ(rangeOfString("abc", "x").location, kNotFound);
  EXPECT_EQ(rangeOfString("a中b", "b"), (Range{2, 1}));
  EXPECT_EQ(lowercase("ÄBC"), "äbc");
  EXPECT_EQ(uppercase("straße"), "STRASSE");
}

// One word against many texts in a row, then another word or other options: each
// answer follows its own call's word and options.
TEST(Strings, ContainsInARowFollowsEachCallsWordAndOptions) {
  struct Case {
    std::string text, part;
    unsigned options;
    bool found;
  };
  // Order matters here: neighbouring rows change the text, the word or the options one after
  // another, so an answer carried over from the call before would show up as a wrong row.
  const std::vector<Case> cases = {
      {"zhang san", "ZHANG", kCaseInsensitive, true},
      {"li si", "ZHANG", kCaseInsensitive, false},
      {"Zhang", "ZHANG", kCaseInsensitive, true},
      {"Zhang", "ZHANG", kLiteral, false},
      {"René", "rene", kCaseInsensitive, false},
      {"René", "rene", kCaseInsensitive | kDiacriticInsensitive, true},
      {"René", "RENE", kCaseInsensitive | kDiacriticInsensitive, true},
      {"René", "é", kDiacriticInsensitive, true},
      {"Rene", "É", kDiacriticInsensitive, false},
      {"Rene", "É", kCaseInsensitive | kDiacriticInsensitive, true},
      {kEmoji + "张三", "张", kCaseInsensitive, true},
      {"", "张", kCaseInsensitive, false},
      {"张三", "", kCaseInsensitive, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(contains(c.text, c.part, c.options), c.found) << c.text << " / " << c.part << " / " << c.options;
}

TEST(Strings, ReadsNumbersLikeTheirTextValue) {
  EXPECT_EQ(integerValue("42"), 42);
  EXPECT_EQ(integerValue(" -7abc"), -7);
  EXPECT_EQ(integerValue("abc"), 0);
  EXPECT_EQ(integerValue("3.9"), 3);
  EXPECT_EQ(integerValue("1426089600000"), 1426089600000);
  EXPECT_EQ(integerValue("+5"), 5);
  EXPECT_EQ(integerValue("-"), 0);
  // Overflow stops at the limit of the range instead of wrapping round.
  EXPECT_EQ(integerValue("99999999999999999999"), INT64_MAX);
  // The smallest value has no positive counterpart in 64 bits, so reading the digits first and
  // negating afterwards would overflow.
  EXPECT_EQ(integerValue("-9223372036854775808"), INT64_MIN);
  EXPECT_DOUBLE_EQ(doubleValue("2.5x"), 2.5);
  EXPECT_DOUBLE_EQ(doubleValue("0x10"), 0.0);
  EXPECT_DOUBLE_EQ(doubleValue("inf"), 0.0);
  // The longest number at the start, white space before it skipped, in any locale.
  for (const auto& [text, value] : std::vector<std::pair<const char*, double>>{
           {" +1.5", 1.5}, {"-0.25", -0.25}, {"1e3", 1000}, {"12.", 12}, {".5", 0.5}, {"1e", 1},
           {"1e400", 0}, {"+-1", 0}, {"", 0}, {"\t7", 7}, {"1200.000000", 1200}, {"-", 0}, {"+", 0}}) {
    // In 1e the exponent has no digits and is dropped, giving 1, while 1e400 is beyond a double
    // and gives 0, not infinity.
    EXPECT_DOUBLE_EQ(doubleValue(text), value) << text;
  }
  EXPECT_EQ(numberDescription(3.0), "3");
  EXPECT_EQ(numberDescription(2.5), "2.5");
  EXPECT_EQ(numberDescription(0.1), "0.1");
  EXPECT_EQ(numberDescription(-12), "-12");
}

TEST(Strings, PercentEncodesWithTheReservedSet) {
  struct Case { std::string in, out; };
  for (const Case& c : {Case{"x y", "x%20y"}, Case{"中", "%E4%B8%AD"}, Case{"+", "%2B"},
                        Case{"%", "%25"}, Case{"a&b=c", "a%26b%3Dc"},
                        Case{"AZaz09-._~", "AZaz09-._~"},
                        Case{"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
                        Case{"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"}}) {
    EXPECT_EQ(percentEncode(c.in), c.out) << c.in;
    EXPECT_EQ(percentDecode(c.out), c.in) << c.out;
  }
  // With no reserved set the URL's legal punctuation stays.
  EXPECT_EQ(percentEncode("a/b?c=d e", ""), "a/b?c=d%20e");
}

TEST(Strings, AWholeUrlIsEscapedOnlyWhereItMustBe) {
  struct Case { std::string in, out; };
  for (const Case& c : {Case{"http://h/a b", "http://h/a%20b"},
                        Case{"http://h/%41", "http://h/%41"},
                        Case{"http://h/课程?q=中", "http://h/%E8%AF%BE%E7%A8%8B?q=%E4%B8%AD"},
                        Case{"http://h/p?a=1&b=(x)*+,;=!$'@:/?#[]~", "http://h/p?a=1&b=(x)*+,;=!$'@:/?#[]~"},
                        Case{"100%", "100%25"}, Case{"%4", "%254"}, Case{"%zz1", "%25zz1"},
                        Case{"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"}, Case{"a\tb", "a%09b"}}) {
    // A % with two hex digits behind it is taken as an escape and kept; otherwise it becomes %25,
    // so %4 turns into %254.
    EXPECT_EQ(escapeUrl(c.in), c.out) << c.in;
    // %254 holds the escape %25 followed by 4, so a second pass changes nothing.
    EXPECT_EQ(escapeUrl(c.out), c.out) << "an escaped URL stays as it is: " << c.out;
  }
  // Unlike the escape of the whole URL, the component encoding escapes every "%".
  EXPECT_EQ(percentEncode("%41"), "%2541");
}

TEST(Strings, PercentDecodingRefusesBrokenEscapes) {
  EXPECT_EQ(percentDecode("a+b"), "a+b");
  EXPECT_EQ(percentDecode("%e4%b8%ad"), "中");
  EXPECT_EQ(percentDecode("plain"), "plain");
  EXPECT_EQ(percentDecode("%"), std::nullopt);
  EXPECT_EQ(percentDecode("%4"), std::nullopt);
  EXPECT_EQ(percentDecode("%zz"), std::nullopt);
  EXPECT_EQ(percentDecode("%FF"), std::nullopt);  // not UTF-8
}

TEST(Strings, UrlSchemeIsTheLowerCasedPartBeforeTheColon) {
  const std::pair<const char*, const char*> cases[] = {
      {"HTTP://x", "http"},          {"quillmarshare://info?a=1", "quillmarshare"},
      {"DireruDore://b", "direrudore"}, {"wb123456:x", "wb123456"},
      {"a+b-c.d:e", "a+b-c.d"},      {"://x", ""},
      {"1http://x", ""},             {"no scheme here", ""},
      {"ht tp://x", ""},             {"", ""},
  };
  // A scheme starts with a letter and goes on with letters, digits, plus, minus or dot; otherwise
  // the result is empty, not an error.
  for (const auto& [url, scheme] : cases) EXPECT_EQ(Strings::urlScheme(url), scheme) << url;
}

TEST(Strings, ReplacesAndMatchesAffixes) {
  EXPECT_EQ(replaceAll("a(null)b(null)", "(null)", ""), "ab");
  // Inserted text is not searched again; if it were, replacing a by aa would not end.
  EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_TRUE(hasPrefix("jsbridge://x", "jsbridge:"));
  EXPECT_FALSE(hasPrefix("abc", ""));
  EXPECT_TRUE(hasSuffix("book.pdz", ".pdz"));
}

TEST(Strings, AsciiLowercaseLeavesEveryOtherByteAlone) {
  EXPECT_EQ(Strings::asciiLowercase("Content-TYPE: Text/HTML"), "content-type: text/html");
  EXPECT_EQ(Strings::asciiLowercase("ÄÖ中 İ"), "ÄÖ中 İ");  // no Unicode mapping, no split bytes
  EXPECT_EQ(Strings::asciiLowercase(std::string("A\0B\xC3", 4)), std::string("a\0b\xC3", 4));
}
