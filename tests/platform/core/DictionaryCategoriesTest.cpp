/*
 * Reads single values out of a JSON reply by key and puts request parameters into one. The reader
 * tests share one constant reply with members of many kinds, and ask it for present, null and
 * missing keys, so that a failure names the kind that went wrong. The last two tests build their
 * own documents, one because it is written to, the other for reals beyond 64 bits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"

namespace {

// "whole" is written 3.0 so that the parser stores a real, and " -7 " carries a space on both
// sides.
const Json kReply = Json::parse(R"({
  "name": "张三", "count": 12, "ratio": 2.5, "whole": 3.0, "flag": true,
  "nothing": null, "list": [1, 2], "object": {"a": 1},
  "numberText": "42", "negative": " -7 ", "decimalText": "2.5", "word": "abc", "empty": "",
  "mixed": "12abc"
})");

TEST(NSStringValueForKey, TextsAndNumbersGiveTextsOtherKindsNothing) {
  EXPECT_EQ(NSStringValueForKey(kReply, "name"), "张三");
  EXPECT_EQ(NSStringValueForKey(kReply, "count"), "12");
  EXPECT_EQ(NSStringValueForKey(kReply, "ratio"), "2.5");
  EXPECT_EQ(NSStringValueForKey(kReply, "whole"), "3");
  EXPECT_EQ(NSStringValueForKey(kReply, "flag"), "1");
  EXPECT_EQ(NSStringValueForKey(kReply, "empty"), "");
  for (const char* key : {"nothing", "list", "object", "missing"}) {
    EXPECT_FALSE(NSStringValueForKey(kReply, key).has_value()) << key;
  }
  // The container is an array here, so even a key spelled like a valid index finds nothing.
  EXPECT_FALSE(NSStringValueForKey(Json::array({1}), "0").has_value());
}

TEST(NSNumberValueForKey, NumbersAndDecimalTexts) {
  EXPECT_EQ(NSNumberValueForKey(kReply, "count"), Json(12));
  EXPECT_EQ(NSNumberValueForKey(kReply, "numberText"), Json(42));
  // Json compares 42 and 42.0 as equal, so only this line shows that the text became an integer.
  EXPECT_TRUE(NSNumberValueForKey(kReply, "numberText")->is_number_integer());
  EXPECT_EQ(NSNumberValueForKey(kReply, "negative"), Json(-7));
  EXPECT_EQ(NSNumberValueForKey(kReply, "decimalText"), Json(2.5));
  EXPECT_EQ(NSNumberValueForKey(kReply, "flag"), Json(1));
  // "mixed" is refused because the whole text has to be a number; its leading 12 is not enough.
  for (const char* key : {"word", "empty", "mixed", "nothing", "list", "missing"}) {
    EXPECT_FALSE(NSNumberValueForKey(kReply, key).has_value()) << key;
  }
}

TEST(VerifiedObjectForKey, NullAndMissingGiveNothing) {
  // The assertion ends the test before the next line could dereference a null pointer.
  ASSERT_NE(verifiedObjectForKey(kReply, "list"), nullptr);
  EXPECT_EQ(*verifiedObjectForKey(kReply, "list"), Json::array({1, 2}));
  EXPECT_EQ(verifiedObjectForKey(kReply, "nothing"), nullptr);
  EXPECT_EQ(verifiedObjectForKey(kReply, "missing"), nullptr);
}

TEST(SetNoNilObject, MissingValueIsStoredAsEmptyText) {
  Json parameters;
  setNoNilObject(parameters, std::nullopt, "uid");
  setNoNilObject(parameters, std::optional<std::string>(), "name");
  setNoNilObject(parameters, Json(5), "page");
  setNoNilObject(parameters, std::string("x"), "word");
  // Comparing the dumped text also fixes the order of the keys, which is the order of the calls.
  EXPECT_EQ(parameters.dump(), R"({"uid":"","name":"","page":5,"word":"x"})");
  EXPECT_EQ(NSStringValueForKey(parameters, "uid"), "");
}

TEST(DictionaryValues, MissingValuesAndRealsBeyond64Bits) {
  // The account records once cast reals unchecked: 1e20 read as an integer
  // was undefined; it saturates now, like every other reader.
  const Json reply = Json::parse(R"({"big": 1e20, "small": -1e20, "flagText": "1", "zero": "0",
                                     "empty": {}, "object": {"a": 1}})");
  EXPECT_EQ(DictionaryValues::integer(reply, "big"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(DictionaryValues::integer(reply, "small"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(DictionaryValues::integer(reply, "missing"), 0);
  EXPECT_EQ(DictionaryValues::text(reply, "missing"), "");
  EXPECT_TRUE(DictionaryValues::flag(reply, "flagText"));
  EXPECT_TRUE(DictionaryValues::flag(reply, "big"));
  EXPECT_FALSE(DictionaryValues::flag(reply, "zero"));
  EXPECT_FALSE(DictionaryValues::flag(reply, "missing"));
  EXPECT_EQ(DictionaryValues::nonEmptyObject(reply, "object"), Json({{"a", 1}}));
  // An empty object and a value that is no object both come back as null, so one check covers
  // both.
  EXPECT_TRUE(DictionaryValues::nonEmptyObject(reply, "empty").is_null());
  EXPECT_TRUE(DictionaryValues::nonEmptyObject(reply, "big").is_null());
}

}  // namespace
