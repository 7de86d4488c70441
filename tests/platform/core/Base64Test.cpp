#include <gtest/gtest.h>

#include <string>

#include "platform/core/Base64.h"

namespace {

std::string base64TestText(const std::optional<std::vector<uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<nothing>");
}

TEST(Base64, Rfc4648VectorsInBothForms) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},       {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(Base64::encode(std::string_view(plain)), encoded);
    for (Base64Padding padding : {Base64Padding::Required, Base64Padding::Optional}) {
      EXPECT_EQ(base64TestText(Base64::decode(encoded, padding)), plain);
    }
  }
}

// The two codecs this one replaced disagreed on unpadded text: the files' reader
// refused it, the other accepted it. Callers now say which they need.
TEST(Base64, PaddingIsRequiredOnlyWhenTheCallerSaysSo) {
  for (const char* unpadded : {"Zg", "Zm8", "Zm9vYg"}) {
    EXPECT_FALSE(Base64::decode(unpadded, Base64Padding::Required).has_value()) << unpadded;
  }
  EXPECT_EQ(base64TestText(Base64::decode("Zm9vYg", Base64Padding::Optional)), "foob");
  EXPECT_EQ(base64TestText(Base64::decode("Zm8", Base64Padding::Optional)), "fo");
}

TEST(Base64, BlanksAreSkippedAndJunkRefusedEitherWay) {
  for (Base64Padding padding : {Base64Padding::Required, Base64Padding::Optional}) {
    EXPECT_EQ(base64TestText(Base64::decode("Zm9v\r\nYmFy\n", padding)), "foobar");
    EXPECT_EQ(base64TestText(Base64::decode(" Zm9v\tYg==\n", padding)), "foob");
    EXPECT_EQ(base64TestText(Base64::decode("Zm9vYm\nFyYmF6", padding)), "foobarbaz");  // a blank mid-group
    for (const char* bad : {"Zm9v!", "Z", "Zm9vY", "Zg=a", "Zg=", "Zm9v====", "=Zm9", "Z===", "====",
                            "!m9vYmFy", "Z!9vYmFy", "Zm!vYmFy", "Zm9!YmFy", "Zm9vYm-y", "Zm9vYmF\x80"}) {
      EXPECT_FALSE(Base64::decode(bad, padding).has_value()) << bad;
    }
  }
}

TEST(Base64, AllByteValuesRoundTrip) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(Base64::decode(Base64::encode(all), Base64Padding::Required), all);
}

// Long texts are decoded eight symbols at a time, then four, then one by one: every
// length round-trips, and a bad symbol or a blank is noticed wherever it falls.
TEST(Base64, EveryLengthAndEveryPlaceOfABadSymbol) {
  std::vector<uint8_t> bytes;
  for (size_t length = 0; length <= 40; ++length) {
    EXPECT_EQ(Base64::decode(Base64::encode(bytes), Base64Padding::Required), bytes) << length;
    bytes.push_back(static_cast<uint8_t>(length * 37 + 11));
  }
  const std::string good = Base64::encode(std::string_view("nineteen bytes long"));  // 28 symbols
  for (size_t at = 0; at < good.size(); ++at) {
    SCOPED_TRACE(at);
    std::string bad = good;
    bad[at] = '*';
    EXPECT_FALSE(Base64::decode(bad, Base64Padding::Required).has_value());
    std::string blank = good;
    blank.insert(at, "\n");
    EXPECT_EQ(base64TestText(Base64::decode(blank, Base64Padding::Required)), "nineteen bytes long");
  }
}

}  // namespace
