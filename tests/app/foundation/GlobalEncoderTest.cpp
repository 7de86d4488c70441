/*
 * Checks percent-encoding of UTF-8 text in both directions, with an empty optional as the answer
 * to malformed input.
 */
#include <gtest/gtest.h>

#include "app/foundation/GlobalEncoder.h"

namespace {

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
  // A plus sign is not read as a blank, and lower-case hex digits are accepted.
  EXPECT_EQ(GlobalEncoder::URLDecodedString("a+b%2b"), "a+b+");
  EXPECT_FALSE(GlobalEncoder::URLEncodedString("\xff\xfe").has_value());
  // "%E4%B8" has valid escapes but is only two of a character's three bytes.
  for (const char* bad : {"%E4%B8", "%zz", "abc%4", "%"}) {
    EXPECT_FALSE(GlobalEncoder::URLDecodedString(bad).has_value()) << bad;
  }
}

}  // namespace
