/*
 * Covers number formatting, regular expressions, pinyin and the device profile, which supplies
 * defaults such as the screen size and time zone. The profile is state shared by the whole
 * process, so tests that depend on it reset it first, and the one that switches devices resets it
 * at the end.
 */
#include "platform/core/DeviceProfile.h"
#include "platform/core/NumberFormatter.h"
#include "platform/core/Pinyin.h"
#include "platform/core/Regex.h"

#include <gtest/gtest.h>

TEST(NumberFormatter, FormatsAndReadsInTheDeviceLocale) {
  DeviceProfile::reset();
  using Style = NumberFormatter::Style;
  // The default style writes neither fraction nor grouping, and both halves go to the even
  // neighbour.
  EXPECT_EQ(NumberFormatter::stringFromNumber(1234.5), "1234");  // halves to even
  EXPECT_EQ(NumberFormatter::stringFromNumber(1235.5), "1236");
  EXPECT_EQ(NumberFormatter::stringFromNumber(1234.5678, Style::Decimal), "1,234.568");
  EXPECT_EQ(NumberFormatter::stringFromNumber(0.25, Style::Percent), "25%");
  EXPECT_EQ(NumberFormatter::numberFromString("42"), 42.0);
  EXPECT_EQ(NumberFormatter::numberFromString(" -3 "), -3.0);
  EXPECT_EQ(NumberFormatter::numberFromString("2.5"), 2.5);
  EXPECT_EQ(NumberFormatter::numberFromString("1,234", Style::Decimal), 1234.0);
  EXPECT_EQ(NumberFormatter::numberFromString("25%", Style::Percent), 0.25);
  // "1,234" is refused here although the Decimal style above accepts it, and "12abc" shows that
  // the whole text must be a number.
  for (const char* bad : {"", "abc", "12abc", "1,234", "--1"}) {
    EXPECT_EQ(NumberFormatter::numberFromString(bad), std::nullopt) << bad;
  }
  // A locale given by the caller replaces the device's, and German swaps the roles of point and
  // comma.
  EXPECT_EQ(NumberFormatter::stringFromNumber(1234.5, Style::Decimal, "de_DE"), "1.234,5");
}

TEST(Regex, ChineseCountsAsAWordCharacter) {
  const Regex word("\\w+");
  const auto matches = word.allMatches("读书 note, 笔记!");
  ASSERT_EQ(matches.size(), 3u);
  EXPECT_EQ(matches[0].groups[0], "读书");
  EXPECT_EQ(matches[1].groups[0], "note");
  EXPECT_EQ(matches[2].groups[0], "笔记");
  // "range" counts UTF-16 units and "byteRange" UTF-8 bytes. Before the last word there are 9
  // units but 6 + 1 + 4 + 2 = 13 bytes, since each Chinese character takes three.
  EXPECT_EQ(matches[2].range, (Strings::Range{9, 2}));
  EXPECT_EQ(matches[2].byteRange, (Strings::Range{13, 6}));
  EXPECT_TRUE(Regex("^\\w+$").search("中文abc123"));
}

TEST(Regex, MatchesCaseInsensitivelyWithGroupsAndRanges) {
  const Regex link("(vesk)://webapp_(\\w+)", Regex::kCaseInsensitive);
  const auto m = link.firstMatch("open VESK://webapp_notes now");
  ASSERT_TRUE(m);
  // "open " takes 5 units and the link 4 + 3 + 7 + 5 = 19.
  EXPECT_EQ(m->range, (Strings::Range{5, 19}));
  // Group 0 is the whole match, and the groups keep the case of the searched text, not of the
  // pattern.
  EXPECT_EQ(m->groups, (std::vector<std::string>{"VESK://webapp_notes", "VESK", "notes"}));
  EXPECT_FALSE(Regex("(vesk)://").search("VESK://"));

  const std::string emoji = "\xF0\x9F\x98\x80";
  const auto after = Regex("b").firstMatch(emoji + "b");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->range, (Strings::Range{2, 1}));     // the emoji counts two units
  EXPECT_EQ(after->byteRange, (Strings::Range{4, 1}));
  // The literal is split because "b" would otherwise be read as a further hex digit. The invalid
  // byte still counts as one byte, so the match starts at 1.
  const auto broken = Regex("b").firstMatch("\xFF" "b");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->byteRange, (Strings::Range{1, 1}));

  EXPECT_TRUE(Regex("^1[0-9]{10}$").matchesEntirely("13800138000"));
  EXPECT_FALSE(Regex("[0-9]+").matchesEntirely("12a"));
  EXPECT_EQ(Regex("(\\d+)").replaceAll("a1b22", "<$1>"), "a<1>b<22>");
  // The replacement is a backslash and a dollar sign, which stands for a plain dollar instead of a
  // group.
  EXPECT_EQ(Regex("x").replaceAll("axbx", "\\$"), "a$b$");
  EXPECT_EQ(Regex("\\s+").numberOfMatches("a b  c"), 2u);
}

TEST(Regex, InvalidPatternsMatchNothing) {
  // A pattern that does not compile raises no error: searches find nothing and replaceAll returns
  // its input unchanged.
  const Regex bad("(unclosed");
  EXPECT_FALSE(bad.isValid());
  EXPECT_FALSE(bad.search("unclosed"));
  EXPECT_TRUE(bad.allMatches("x").empty());
  EXPECT_EQ(bad.replaceAll("text", "y"), "text");
  EXPECT_TRUE(Regex(Regex::escapedPattern("a.b*(c)")).matchesEntirely("a.b*(c)"));
  // Once escaped, the dot matches only a dot.
  EXPECT_FALSE(Regex(Regex::escapedPattern("a.b")).search("axb"));
}

TEST(Pinyin, TransliteratesChinese) {
  EXPECT_EQ(Pinyin::fromChinese("张三"), "zhang san");
  EXPECT_EQ(Pinyin::fromChinese("张三", Pinyin::Tones::Marked), "zhāng sān");
  // The two dots belong to the letter and are no tone mark, so they stay when the tones are
  // removed.
  EXPECT_EQ(Pinyin::fromChinese("绿"), "lü");
  EXPECT_EQ(Pinyin::fromChinese("Tom"), "tom");
  EXPECT_EQ(Pinyin::fromChinese(""), "");
  EXPECT_EQ(Pinyin::initials("张三"), "zs");
  EXPECT_EQ(Pinyin::initials("王小明"), "wxm");
}

TEST(DeviceProfile, DefaultsToA4InchPhoneAndSwitches) {
  DeviceProfile::reset();
  DeviceProfile p = DeviceProfile::current();
  EXPECT_EQ(p.screenWidth, 320);
  EXPECT_EQ(p.screenHeight, 568);
  EXPECT_EQ(p.scale, 2);
  EXPECT_EQ(p.systemVersion, "8.0");
  EXPECT_EQ(p.systemMajorVersion(), 8);
  EXPECT_FALSE(p.isPad());
  // Pixels are points times scale: 568 * 2 = 1136.
  EXPECT_EQ(p.pixelHeight(), 1136);
  EXPECT_EQ(p.timeZoneIdentifier, "Asia/Shanghai");
  DeviceProfile::setCurrent(DeviceProfile::iPad());
  EXPECT_TRUE(DeviceProfile::current().isPad());
  DeviceProfile::setCurrent(DeviceProfile::iPhone6Plus());
  EXPECT_EQ(DeviceProfile::current().pixelHeight(), 2208);
  // Puts the default phone back for the tests that follow in the same process.
  DeviceProfile::reset();
  EXPECT_EQ(DeviceProfile::current().modelIdentifier, "iPhone6,1");
}
