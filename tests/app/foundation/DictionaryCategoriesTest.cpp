/*
 * Tests lookups that read loosely typed server replies, the storing of request parameters that may
 * be absent, and percent-encoding of URL texts. The lookups share one constant reply with a member
 * for each kind of value, and they report an unusable value as nothing instead of throwing. What
 * setNoNilObject stores is read back through the same text lookup.
 */
#include <gtest/gtest.h>

#include "app/foundation/DictionaryCategories.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

const Json kReply = Json::parse(R"({
  "name": "张三", "count": 12, "ratio": 2.5, "whole": 3.0, "flag": true,
  "nothing": null, "list": [1, 2], "object": {"a": 1},
  "numberText": "42", "negative": " -7 ", "decimalText": "2.5", "word": "abc", "empty": "",
  "mixed": "12abc"
})");

// Numbers become their shortest text, so 3.0 gives "3", and true gives "1". An empty text is a
// value of its own, distinct from nothing.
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
  // A list has no keys, so "0" is not taken as an index.
  EXPECT_FALSE(NSStringValueForKey(Json::array({1}), "0").has_value());
}

TEST(NSNumberValueForKey, NumbersAndDecimalTexts) {
  EXPECT_EQ(NSNumberValueForKey(kReply, "count"), Json(12));
  EXPECT_EQ(NSNumberValueForKey(kReply, "numberText"), Json(42));
  // Json compares 42 and 42.0 as equal, so the line above cannot show that the text became an
  // integer.
  EXPECT_TRUE(NSNumberValueForKey(kReply, "numberText")->is_number_integer());
  EXPECT_EQ(NSNumberValueForKey(kReply, "negative"), Json(-7));
  EXPECT_EQ(NSNumberValueForKey(kReply, "decimalText"), Json(2.5));
  EXPECT_EQ(NSNumberValueForKey(kReply, "flag"), Json(1));
  // The whole text must be a number, apart from blanks around it as in " -7 "; "12abc" does not
  // give 12.
  for (const char* key : {"word", "empty", "mixed", "nothing", "list", "missing"}) {
    EXPECT_FALSE(NSNumberValueForKey(kReply, key).has_value()) << key;
  }
}

TEST(VerifiedObjectForKey, NullAndMissingGiveNothing) {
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
  // The members keep the order in which they were stored; sorted by name, "name" would come first.
  EXPECT_EQ(parameters.dump(), R"({"uid":"","name":"","page":5,"word":"x"})");
  EXPECT_EQ(NSStringValueForKey(parameters, "uid"), "");
}

TEST(GlobalEncoder, EncodesReservedCharactersAndDecodesUtf8) {
  const std::pair<const char*, const char*> cases[] = {
      {"a b&c", "a%20b%26c"},
      {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"中", "%E4%B8%AD"},
      {"", ""},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(GlobalEncoder::URLEncodedString(plain), encoded);
    EXPECT_EQ(GlobalEncoder::URLDecodedString(encoded), plain);
  }
  // A plus sign stays a plus and is not read as a blank; hex digits may be lower case.
  EXPECT_EQ(GlobalEncoder::URLDecodedString("a+b%2b"), "a+b+");
  EXPECT_FALSE(GlobalEncoder::URLEncodedString("\xff\xfe").has_value());
  // The first has complete escapes but only two of the three bytes of a character; the others have
  // broken escapes.
  for (const char* bad : {"%E4%B8", "%zz", "abc%4", "%"}) {
    EXPECT_FALSE(GlobalEncoder::URLDecodedString(bad).has_value()) << bad;
  }
}

}  // namespace
