/*
 * Checks a printf-like formatter that also knows %@ for objects. One table pairs format texts with
 * argument lists and expected results through formatWithArguments, while the later tests call
 * stringWithFormat with direct arguments for descriptions, JSON values, mismatches and padding.
 * The results depend on each argument's own type as well as on the conversion, so a wrong pairing
 * gives a defined text.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The arguments are held in a vector so that rows with different numbers and types of arguments
// fit in one table.
struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

}  // namespace

TEST(Format, WritesTheClientsFormatTexts) {
  // Rounding works on the stored binary value. 1.25 is an exact half and goes to the even 1.2,
  // 1.005 is stored slightly below and gives 1.00, and 0.55 is stored slightly above and gives
  // 0.6. The id 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows that
  // integers are never passed through a real.
  const std::vector<Case> cases = {
      {"token=%@&_time=%@", {"abc", int64_t{1426089600123}}, "token=abc&_time=1426089600123"},
      {"&%@=%@", {"page", 2}, "&page=2"},
      {"%@&DESKey=%@", {"q=1", "k"}, "q=1&DESKey=k"},
      {"%d分钟前", {59}, "59分钟前"},
      {"%ld年前", {-1}, "-1年前"},
      {"%.0f万", {1.5}, "2万"},
      {"%.0f万", {2.5}, "2万"},  // halves go to the even number
      {"%.2fM", {1.005}, "1.00M"},
      {"%.1fM/%.1fM(%d%%)", {1.25, 10.0, 12}, "1.2M/10.0M(12%)"},
      {"已读 %.01f%%", {33.333}, "已读 33.3%"},
      {"%4.1fk/s", {5.25}, " 5.2k/s"},
      {"%0.1f/%0.1fM", {0.55, 3.0}, "0.6/3.0M"},
      {"att%03d.pdg", {7}, "att007.pdg"},
      {"%06d.png", {123}, "000123.png"},
      {"%04d.%02d.%02d", {2015, 3, 1}, "2015.03.01"},
      {"%ld:%02ld:%02ld", {1L, 5L, 9L}, "1:05:09"},
      {"bytes=%llu-", {uint64_t{1048576}}, "bytes=1048576-"},
      {"%lluKB/%lluKB", {10u, 20u}, "10KB/20KB"},
      {"还可以输入%lu字", {size_t{140}}, "还可以输入140字"},
      {"第%i页", {3}, "第3页"},
      {"%02X", {255}, "FF"},
      {"%06X", {0x00ABCD}, "00ABCD"},
      {"%x", {255}, "ff"},
      {"#%s", {"tag"}, "#tag"},
      {"%s -- %d -- %s", {"a", 1, "b"}, "a -- 1 -- b"},
      {"%i,%f,%f", {1, 0.5, 2.0}, "1,0.500000,2.000000"},
      {"%lf", {1.5}, "1.500000"},
      {"/url.ht?id=%lld", {int64_t{9007199254740993}}, "/url.ht?id=9007199254740993"},
      {"jsBridge.trigger('%@',%@)", {"ev", "{\"a\":1}"}, "jsBridge.trigger('ev',{\"a\":1})"},
      {"alter table %@ add %@ %@", {"t", "c", "text"}, "alter table t add c text"},
      {"%c", {'A'}, "A"},
      {"100%%", {}, "100%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatWithArguments(c.format, c.args), c.expected) << c.format;
  }
}

TEST(Format, DescribesObjectsForAtSign) {
  EXPECT_EQ(stringWithFormat("%@|%@|%@|%@", 2.5, true, nullptr, std::string("中")), "2.5|1|(null)|中");
  EXPECT_EQ(stringWithFormat("%@", 3.0), "3");
  EXPECT_EQ(stringWithFormat("%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(Format, TakesJsonValues) {
  // The inner pairs begin with a text and so build an object; {1, 2} does not and becomes an
  // array.
  const Json reply = {{"uid", "u1"}, {"count", 3}, {"ratio", 0.5}, {"ok", true}, {"list", {1, 2}}};
  // The missing key falls back to a null Json, which prints as "(null)" just like a null pointer.
  EXPECT_EQ(stringWithFormat("%@|%@|%@|%@|%@|%@", reply["uid"], reply["count"], reply["ratio"],
                             reply["ok"], reply["list"], reply.value("missing", Json())),
            "u1|3|0.5|1|[1,2]|(null)");
  EXPECT_EQ(stringWithFormat("%d/%.1f", reply["count"], reply["ratio"]), "3/0.5");
}

TEST(Format, ToleratesMismatchedAndMissingArguments) {
  EXPECT_EQ(stringWithFormat("%d", "42abc"), "42");     // a text read like intValue
  EXPECT_EQ(stringWithFormat("%@", 12), "12");
  EXPECT_EQ(stringWithFormat("%.2f", 3), "3.00");       // an integer given to %f
  // A real given to %ld follows the shared value rules: saturated, NaN as 0.
  EXPECT_EQ(stringWithFormat("%ld", 1e20), "9223372036854775807");
  EXPECT_EQ(stringWithFormat("%ld", std::nan("")), "0");
  // A missing argument reads as 0 for a number and as null for %@.
  EXPECT_EQ(stringWithFormat("%d and %@"), "0 and (null)");
  EXPECT_EQ(stringWithFormat("%d", 1, 2), "1");          // extra arguments ignored
  EXPECT_EQ(stringWithFormat("50%"), "50%");             // a lone % at the end stays
  EXPECT_EQ(stringWithFormat("%y", 1), "%y");            // unknown conversion stays
  EXPECT_EQ(stringWithFormat("%99999999999d", 1), "%99999999999d");  // absurd width refused
}

TEST(Format, UnsignedConversionsFollowTheLengthModifier) {
  // Without a length modifier the value is cut to 32 bits, so -1 gives 2^32 - 1; with "l" all 64
  // bits count.
  EXPECT_EQ(stringWithFormat("%u", -1), "4294967295");
  EXPECT_EQ(stringWithFormat("%lu", -1), "18446744073709551615");
  EXPECT_EQ(stringWithFormat("%x", -1), "ffffffff");
  // Signed conversions are not cut: 32 bits would leave 705032704 here.
  EXPECT_EQ(stringWithFormat("%d", int64_t{5000000000}), "5000000000");
}

TEST(Format, PadsTexts) {
  EXPECT_EQ(stringWithFormat("[%5@]", "ab"), "[   ab]");
  // Width counts characters, not bytes: the sign takes three bytes in UTF-8 but gets three spaces
  // to fill four places.
  EXPECT_EQ(stringWithFormat("[%-4s]", "中"), "[中   ]");
  EXPECT_EQ(stringWithFormat("[%.3s]", "abcdef"), "[abc]");
}
