/*
 * Checks the MD5, hex and random helpers against fixed vectors and against one another. A digest
 * is reached by three routes, the one-call form, an object fed in pieces and a file, and the
 * routes must agree. Refused input shows as an empty optional, so the tests look at has_value and
 * expect no exception. Random output cannot be compared with a vector, so its length, form and
 * lack of repeats are checked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/SecureRandom.h"

namespace {

struct TextAndDigest {
  const char* text;
  const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const TextAndDigest kRfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, Rfc1321SuiteAllAtOnceAndInPieces) {
  for (const auto& c : kRfc1321Suite) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Md5::hex(std::string_view(c.text)), c.digest);

    Md5 md5;
    std::string_view text(c.text);
    // Seven does not divide MD5's 64-byte block, so in the 80-character text the piece at 63 to 69
    // straddles the boundary. The empty text never enters the loop and tests finishing without an
    // update.
    for (size_t i = 0; i < text.size(); i += 7) md5.update(text.substr(i, 7));
    EXPECT_EQ(md5.finishHex(), c.digest);
  }
}

TEST(Md5, UpperCaseAndRestartAfterFinish) {
  EXPECT_EQ(Md5::hex(std::string_view("abc"), true), "900150983CD24FB0D6963F7D28E17F72");
  Md5 md5;
  md5.update(std::string_view("garbage"));
  // Finishing must also restart the object, or "garbage" would count in the digest of "abc" below.
  md5.finish();
  md5.update(std::string_view("abc"));
  EXPECT_EQ(md5.finishHex(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, FileDigestMatchesBytesAndMissingFileGivesNothing) {
  const std::string path = ::testing::TempDir() + "md5_file_test.bin";
  std::string content(200000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31 % 251);
  // The temporary stream closes at the end of this statement, so the content is on file before
  // fileHex reads it.
  std::ofstream(path, std::ios::binary) << content;
  EXPECT_EQ(Md5::fileHex(path), Md5::hex(std::string_view(content)));
  std::remove(path.c_str());
  EXPECT_FALSE(Md5::fileHex(path).has_value());
}

TEST(Hex, EncodeBothCasesAndStrictDecode) {
  const Bytes bytes = {0x00, 0x0f, 0xa5, 0xff};
  EXPECT_EQ(Hex::encode(bytes), "000fa5ff");
  EXPECT_EQ(Hex::encode(bytes, true), "000FA5FF");
  EXPECT_EQ(Hex::decode("000Fa5fF"), bytes);
  // An odd length is refused here; "zz" below has an even length and fails on its digits.
  EXPECT_FALSE(Hex::decode("abc").has_value());
  EXPECT_FALSE(Hex::decode("zz").has_value());
}

TEST(SecureRandom, BytesDifferAndUuidHasVersion4Form) {
  EXPECT_EQ(SecureRandom::bytes(32).size(), 32u);
  EXPECT_NE(SecureRandom::bytes(16), SecureRandom::bytes(16));

  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string uuid = SecureRandom::uuidString();
    ASSERT_EQ(uuid.size(), 36u);
    for (size_t p : {8u, 13u, 18u, 23u}) EXPECT_EQ(uuid[p], '-');
    EXPECT_EQ(uuid[14], '4');
    EXPECT_NE(std::string("89AB").find(uuid[19]), std::string::npos);
    for (char c : uuid) EXPECT_TRUE(c == '-' || Hex::digitValue(c) >= 0) << uuid;
    // Together with the digit check above, this demands upper case.
    EXPECT_EQ(uuid.find_first_of("abcdef"), std::string::npos);
    seen.insert(uuid);
  }
  EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
