/*
 * Pins the format of a DES helper that turns text into lower-case hex and back under a text key.
 * Encrypting and decrypting are paired for round trips, and one fixed answer ties the output to a
 * known value. The hex conversions beneath them are then tested alone.
 */
#include <gtest/gtest.h>

#include "app/foundation/QMDESEncrypt.h"

namespace {

const std::string kCipherKey = "k3yT3xt!";

TEST(QMDESEncrypt, LengthsOfHexCipherTextAndRoundTrip) {
  // Padding adds 1 to 8 bytes, so 7 bytes stay in one block (16 digits) and 8 need two (32).
  // "密码password" is 6 + 8 = 14 bytes, hence 32.
  for (auto [text, digits] : {std::pair<std::string, size_t>{"", 16}, {"1234567", 16},
                              {"12345678", 32}, {"密码password", 32}}) {
    auto hex = QMDESEncrypt::encryptUseDesByHex(text, kCipherKey);
    ASSERT_TRUE(hex.has_value());
    EXPECT_EQ(hex->size(), digits) << text;
    EXPECT_EQ(hex->find_first_not_of("0123456789abcdef"), std::string::npos) << *hex;
    EXPECT_EQ(QMDESEncrypt::DecryptUseDesWithEncStr(*hex, kCipherKey), text);
  }
}

TEST(QMDESEncrypt, KnownAnswerUnderAnAsciiKey) {
  // "Now is t" under the key text "12345678": one block of text, one of padding.
  EXPECT_EQ(QMDESEncrypt::encryptUseDesByHex("Now is t", "12345678"),
            "8826fb06ddf212b4feb959b7d4642fcb");
}

TEST(QMDESEncrypt, KeyBytesAfterTheEighthAreIgnored) {
  auto hex = *QMDESEncrypt::encryptUseDesByHex("secret", "abcdefgh-one");
  EXPECT_EQ(QMDESEncrypt::DecryptUseDesWithEncStr(hex, "abcdefgh-two"), "secret");
  // The same text comes out again under the eight-byte key, so no random part enters the output.
  EXPECT_EQ(QMDESEncrypt::encryptUseDesByHex("secret", "abcdefgh"), hex);
}

TEST(QMDESEncrypt, BadCipherTextsGiveNothing) {
  const std::string hex = *QMDESEncrypt::encryptUseDesByHex("secret", kCipherKey);
  // 15 digits: the last is ignored and 7 bytes are no whole block.
  EXPECT_FALSE(QMDESEncrypt::DecryptUseDesWithEncStr(hex.substr(0, 15), kCipherKey).has_value());
  EXPECT_FALSE(QMDESEncrypt::DecryptUseDesWithEncStr(hex, "otherkey").has_value());
  // The length stays at 16 digits, which leaves the two non-hex characters as the reason for
  // refusal.
  EXPECT_FALSE(QMDESEncrypt::DecryptUseDesWithEncStr("zz" + hex.substr(2), kCipherKey).has_value());
  EXPECT_FALSE(QMDESEncrypt::DecryptUseDesWithEncStr("", kCipherKey).has_value());
  EXPECT_FALSE(QMDESEncrypt::encryptUseDesByHex("x", "short").has_value());
  // Upper-case digits read as well.
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(QMDESEncrypt::DecryptUseDesWithEncStr(upper, kCipherKey), "secret");
}

TEST(QMDESEncrypt, HexHelpers) {
  const Bytes bytes = {0x00, 0x0a, 0xff, 0x10};
  EXPECT_EQ(QMDESEncrypt::parseByteArrayToHexString(bytes, 4), "000aff10");
  EXPECT_EQ(QMDESEncrypt::parseByteArrayToHexString(bytes, 2), "000a");
  EXPECT_EQ(QMDESEncrypt::parseByteArrayToHexString(bytes, 0), "");
  // The count is an upper limit: asking for 3 bytes of an empty array gives an empty text.
  EXPECT_EQ(QMDESEncrypt::parseByteArrayToHexString({}, 3), "");
  EXPECT_EQ(QMDESEncrypt::dataFromHexString("000AfF1"), (Bytes{0x00, 0x0a, 0xff}));
  EXPECT_EQ(QMDESEncrypt::dataFromHexString("a"), Bytes{});
}

}  // namespace
