/*
 * Runs a text cipher in both directions and checks the layout of its output: upper-case hex
 * holding the enciphered blocks, the initial vector, a four-digit salt and an MD5 digest. EURL_V2
 * and DURL_V2 are tested against each other, while ctsMakeKey and MD5 are called directly to pin
 * the derived key and to build a text by hand. Results are optionals, so a refused text differs
 * from an empty one.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "app/foundation/CDEURL.h"
#include "platform/core/NSBundle.h"
#include "platform/core/PropertyList.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Hex.h"

namespace {

const std::string kTable =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%()*+,-./:;=?@[]^_{|}~012345678";
const std::string kUrlKey = "K3y-Text-Of-20-Chars";

CDEURL cipher() { return CDEURL(kUrlKey, kTable); }

TEST(CDEURLTest, LengthsAndRoundTrips) {
  // The length is 68 digits (vector 32, salt 4, digest 32) plus 32 for each 16-byte block. Padding
  // takes at least one byte, so 15 bytes fit one block (100) and 16 need two (132), while an empty
  // text has no block at all. UTF-8 bytes count, not characters: "用户名user" is 9 + 4 = 13.
  const std::pair<std::string, size_t> cases[] = {
      {"", 68}, {"a", 100}, {"123456789012345", 100}, {"1234567890123456", 132}, {"用户名user", 100},
  };
  CDEURL c = cipher();
  for (const auto& [plain, length] : cases) {
    auto enciphered = c.EURL_V2(plain);
    ASSERT_TRUE(enciphered.has_value());
    EXPECT_EQ(enciphered->size(), length) << plain;
    EXPECT_EQ(enciphered->find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(c.DURL_V2(*enciphered), plain);
  }
}

TEST(CDEURLTest, SameTextTwiceDiffersAndBothDecipher) {
  CDEURL c = cipher();
  const auto first = *c.EURL_V2("password");
  const auto second = *c.EURL_V2("password");
  EXPECT_NE(first, second);
  EXPECT_EQ(c.DURL_V2(first), "password");
  EXPECT_EQ(c.DURL_V2(second), "password");
}

TEST(CDEURLTest, AnyChangedCharacterOtherKeyOrLowerCaseGivesNothing) {
  CDEURL c = cipher();
  const std::string enciphered = *c.EURL_V2("secret");
  for (size_t i = 0; i < enciphered.size(); ++i) {
    std::string changed = enciphered;
    // The replacement is itself a hex digit, so the text stays well formed and only its contents
    // can give it away.
    changed[i] = changed[i] == '0' ? '1' : '0';
    EXPECT_FALSE(c.DURL_V2(changed).has_value()) << i;
  }
  std::string lower = enciphered;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_FALSE(c.DURL_V2(lower).has_value());
  EXPECT_FALSE(c.DURL_V2(enciphered.substr(0, enciphered.size() - 1)).has_value());
  EXPECT_FALSE(c.DURL_V2("").has_value());

  CDEURL other = cipher();
  other.SetKey("Another-Key-Text-20c");
  EXPECT_FALSE(other.DURL_V2(enciphered).has_value());
}

TEST(CDEURLTest, KeyDerivationMixesKeySaltAndTable) {
  CDEURL c = cipher();
  // Salt "0000" (code 48): K[0], T[0], K[1], T[48], then the first 28 table characters.
  const std::string expected = "A" + kTable.substr(0, 1) + "B" + kTable.substr(48, 1) + kTable.substr(0, 28);
  EXPECT_EQ(c.ctsMakeKey("AB", "0000"), Hex::encode(asBytes(expected), true));
  // A key of 16 characters or more fills the 32 bytes by itself: K[i] and T[i*c % 96].
  auto longKey = c.ctsMakeKey("ABCDEFGHIJKLMNOPQRST", "1A2B");
  ASSERT_TRUE(longKey.has_value());
  EXPECT_EQ(longKey->size(), 64u);
  EXPECT_EQ(longKey->substr(0, 4), Hex::encode(asBytes("A" + kTable.substr(0, 1)), true));
  // 65 is the character code of the 'A' in the salt, which makes the fourth byte T[65], a percent
  // sign.
  EXPECT_EQ(longKey->substr(4, 4), Hex::encode(asBytes("B" + kTable.substr(65 % 96, 1)), true));
}

TEST(CDEURLTest, IntactDigestButBadPaddingGivesNothing) {
  CDEURL c = cipher();
  const std::string salt = "0A1B";
  const Bytes iv(16, 0x24);
  const Bytes key = *Hex::decode(*c.ctsMakeKey(kUrlKey, salt));
  // One block whose plain text ends in 0x41: no valid padding.
  Bytes block = *Aes256Cbc::encrypt(Bytes(16, 0x41), key, iv);
  // Encrypting a full block appends a second one of padding. Cutting that off leaves 0x41 = 65 as
  // the last byte, more than the 16 that padding can be.
  block.resize(16);
  const std::string vector = Hex::encode(iv, true);
  // The salt sits before the last two digits of the vector. The digest covers body and key and
  // matches here, so the refusal comes from the padding.
  const std::string body = Hex::encode(block, true) + vector.substr(0, 30) + salt + vector.substr(30);
  EXPECT_FALSE(c.DURL_V2(body + CDEURL::MD5(body + kUrlKey)).has_value());
}

TEST(CDEURLTest, MisconfiguredTableEnciphersNothing) {
  CDEURL c(kUrlKey, "too short");
  EXPECT_FALSE(c.EURL_V2("x").has_value());
}

TEST(CDEURLTest, DefaultKeyAndTableComeFromTheSettings) {
  CDEURL c;
  EXPECT_EQ(c.key().size(), 20u);
  auto enciphered = c.EURL_V2("from settings");
  ASSERT_TRUE(enciphered.has_value());
  EXPECT_EQ(CDEURL().DURL_V2(*enciphered), "from settings");

  // Another product's settings: another key, and the text no longer deciphers.
  const auto dir = std::filesystem::path(::testing::TempDir()) / "cdeurl_bundle";
  std::filesystem::create_directories(dir);
  PropertyList::writeFile(
      Json{{CDEURL::kSettingsParentKey,
            {{CDEURL::kDefaultKeySetting, "Other-Product-Key-20"}, {CDEURL::kScrambleTableSetting, kTable}}}},
      (dir / "CustomizedConfig.plist").string());
  NSBundle::setMainBundlePath(dir.string());
  CDEURL other;
  // The constructor has already read the settings, so the path can go back and the folder can go
  // before the object is used.
  NSBundle::setMainBundlePath("");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(other.key(), "Other-Product-Key-20");
  EXPECT_FALSE(other.DURL_V2(*enciphered).has_value());
  EXPECT_EQ(other.DURL_V2(*other.EURL_V2("x")), "x");
}

}  // namespace
