/*
 * Checks lenient reading of JSON reply fields as text, integer or boolean, where a missing or
 * unsuitable value gives an empty text, zero or false instead of an error.
 */
#include <gtest/gtest.h>

#include "app/foundation/LegacyReplyFields.h"

namespace {

using F = LegacyReplyFields;

TEST(LegacyReplyFields, TextTakesStringsAndNumbersOnly) {
  const Json item = Json::parse(R"({"s":"abc","i":42,"neg":-7,"d":1.5,"n":null,"o":{},"a":[1]})");
  EXPECT_EQ(F::text(item, "s"), "abc");
  EXPECT_EQ(F::text(item, "i"), "42");
  EXPECT_EQ(F::text(item, "neg"), "-7");
  EXPECT_EQ(F::text(item, "d"), "1.5");
  EXPECT_EQ(F::text(item, "n"), "");
  EXPECT_EQ(F::text(item, "o"), "");
  EXPECT_EQ(F::text(item, "a"), "");
  EXPECT_EQ(F::text(item, "missing"), "");
  EXPECT_EQ(F::text(Json::array({1, 2}), "s"), "");
}

// Leading blanks and a sign are accepted and reading ends at the first other character, so "
// -34abc" gives -34. Fractions are cut off, and a number too large for 64 bits stops at the limit.
TEST(LegacyReplyFields, IntegerReadsLeadingDecimalOfText) {
  const struct {
    Json value;
    int64_t expected;
  } cases[] = {
      {Json(12), 12},
      {Json("12"), 12},
      {Json("  -34abc"), -34},
      {Json("+5"), 5},
      {Json("abc"), 0},
      {Json(3.9), 3},
      {Json(true), 1},
      {Json(nullptr), 0},
      {Json("2147483653"), 2147483653LL},
      {Json("99999999999999999999999"), INT64_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(F::integer(Json{{"k", c.value}}, "k"), c.expected) << c.value.dump();
  }
  // The value is 6 above the 32-bit maximum; it is held at that maximum and does not wrap to a
  // negative number.
  EXPECT_EQ(F::integer32(Json{{"k", "2147483653"}}, "k"), INT32_MAX);
  EXPECT_EQ(F::integerText(Json::object(), "k"), "0");
}

// Blanks, a sign and zeros are skipped before the deciding character: " -007" is decided by the 7,
// while "000" has nothing left and is false.
TEST(LegacyReplyFields, BooleanFollowsFirstSignificantCharacter) {
  const struct {
    Json value;
    bool expected;
  } cases[] = {
      {Json(true), true},   {Json(false), false},  {Json(2), true},      {Json(0), false},
      {Json("1"), true},    {Json(" -007"), true}, {Json("000"), false}, {Json("yes"), true},
      {Json("True"), true}, {Json("no"), false},   {Json(""), false},    {Json(nullptr), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(F::boolean(Json{{"k", c.value}}, "k"), c.expected) << c.value.dump();
  }
}

}  // namespace
