/*
 * Checks the shared rules that turn any JSON value into a text, an integer, a real or a flag. One
 * table runs every kind of value through three readers side by side, and the later tests take the
 * number limits, member look-up and text flags on their own. Values without a sensible reading
 * give 0, false or nothing, and numbers that are too large stop at the 64-bit limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/JsonValues.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// One table for every reader: the copies this unit replaced disagreed on the
// reals beyond 64 bits (one cast them unchecked), on NaN and on the bounds.
TEST(JsonValues, TextIntegerRealAndFlagOfEveryKindOfValue) {
  // The columns are independent of each other: "yes" is 0 as an integer but true as a flag, and so
  // is NaN. Reals lose their fraction towards zero, so -3.9 gives -3.
  const struct {
    Json value;
    std::optional<std::string> text;
    int64_t integer;
    bool flag;
  } cases[] = {
      {Json("abc"), "abc", 0, false},
      {Json(""), "", 0, false},
      {Json(" -34abc"), " -34abc", -34, true},
      {Json("yes"), "yes", 0, true},
      {Json("0"), "0", 0, false},
      {Json(42), "42", 42, true},
      {Json(-7), "-7", -7, true},
      {Json(0), "0", 0, false},
      {Json(std::numeric_limits<uint64_t>::max()), "18446744073709551615", kMax, true},
      {Json(2.5), "2.5", 2, true},
      {Json(-3.9), "-3.9", -3, true},
      {Json(3.0), "3", 3, true},
      {Json(1e20), "1e+20", kMax, true},
      {Json(-1e20), "-1e+20", kMin, true},
      {Json(9223372036854775808.0), std::nullopt, kMax, true},
      {Json(-9223372036854775808.0), std::nullopt, kMin, true},
      {Json(std::nan("")), std::nullopt, 0, true},
      {Json(true), "1", 1, true},
      {Json(false), "0", 0, false},
      {Json(nullptr), std::nullopt, 0, false},
      {Json::object({{"a", 1}}), std::nullopt, 0, false},
      {Json::array({1}), std::nullopt, 0, false},
  };
  for (const auto& c : cases) {
    // Names the failing row by its JSON text; a NaN shows up as null, as JSON has no way to write
    // it.
    SCOPED_TRACE(c.value.dump());
    // A missing text means two things. For null, objects and arrays it is the expected result,
    // while for a real it only leaves the text unchecked.
    if (c.text || !c.value.is_number_float()) {
      EXPECT_EQ(JsonValues::text(c.value), c.text);
    }
    EXPECT_EQ(JsonValues::integer(c.value), c.integer);
    EXPECT_EQ(JsonValues::flag(c.value), c.flag);
  }
}

TEST(JsonValues, SaturatingAndWholeIntegersOfReals) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(JsonValues::saturatingInteger(1e20), kMax);
  EXPECT_EQ(JsonValues::saturatingInteger(-1e20), kMin);
  EXPECT_EQ(JsonValues::saturatingInteger(inf), kMax);
  EXPECT_EQ(JsonValues::saturatingInteger(-inf), kMin);
  EXPECT_EQ(JsonValues::saturatingInteger(std::nan("")), 0);
  // Reals between the old 9.2e18 bound and 2^63 are integers, not the limit.
  EXPECT_EQ(JsonValues::saturatingInteger(9.22e18), 9220000000000000000LL);
  EXPECT_EQ(JsonValues::saturatingInteger(-2.9), -2);

  EXPECT_EQ(JsonValues::wholeInteger(3.0), 3);
  // -2^63 is the lowest 64-bit integer and therefore whole and in range, whereas 2^63 in the loop
  // below is one above the highest and is refused.
  EXPECT_EQ(JsonValues::wholeInteger(-9223372036854775808.0), kMin);
  for (double notWhole : {2.5, 9223372036854775808.0, 1e20, inf, std::nan("")}) {
    EXPECT_FALSE(JsonValues::wholeInteger(notWhole).has_value()) << notWhole;
  }
}

TEST(JsonValues, RealsAndMemberLookUp) {
  EXPECT_EQ(JsonValues::real(Json(" 2.5x")), 2.5);
  EXPECT_EQ(JsonValues::real(Json(true)), 1.0);
  EXPECT_EQ(JsonValues::real(Json::object()), 0.0);

  const Json object = {{"a", 1}, {"n", nullptr}};
  ASSERT_NE(JsonValues::member(object, "a"), nullptr);
  EXPECT_EQ(*JsonValues::member(object, "a"), 1);
  ASSERT_NE(JsonValues::member(object, "n"), nullptr);  // null is a member
  EXPECT_EQ(JsonValues::member(object, "missing"), nullptr);
  // Only objects have members, so "0" is not taken as an index into the array.
  EXPECT_EQ(JsonValues::member(Json::array({1}), "0"), nullptr);
  EXPECT_EQ(JsonValues::member(Json("a"), "a"), nullptr);
}

TEST(JsonValues, TextFlagReadsTheFirstSignificantCharacter) {
  // Spaces, a sign and leading zeros are skipped before the deciding character: " -007" is judged
  // by its 7.
  for (const char* yes : {"1", " -007", "+9", "Yes", "y", "True", "t"}) EXPECT_TRUE(JsonValues::textFlag(yes)) << yes;
  // "000" and "-" run out of characters, and " 0.5" is decided by the point after the zero, so its
  // 5 never counts.
  for (const char* no : {"", "000", "no", "false", "-", " 0.5", "x1"}) EXPECT_FALSE(JsonValues::textFlag(no)) << no;
}

}  // namespace
