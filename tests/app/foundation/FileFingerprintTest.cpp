/*
 * Checks file fingerprints and the RSA encryption of short texts. The fingerprint tests write
 * files into a temporary directory and compare each result with an MD5 computed here over the
 * expected bytes followed by the file size in hex. The encryption tests generate a key pair, pass
 * the public half on as bare Base64 and open the result with the private half, so they need no
 * stored key. The fixture makes its directory before each of its tests and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/foundation/PublicSecurity.h"
#include "app/foundation/QMResFileEncryption.h"
#include "platform/core/Base64.h"
#include "platform/crypto/Md5.h"

namespace {

class FileFingerprint : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) / "fingerprint_test";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The stream is a temporary that is closed at the end of its statement, so the content is on
  // disk before the path is returned. Binary mode keeps the byte count exact, which matters
  // because the size is part of the fingerprint. Writing a name again replaces the file.
  std::string write(const std::string& name, const std::string& content) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // The bytes repeat only every 253 positions: with salt 0, index 36 gives 252 and index 37 gives
  // 259 % 253 = 6. Two halves of a large file therefore differ, and swapping or shifting them
  // would change the digest.
  static std::string pattern(size_t size, char salt = 0) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + salt) % 253);
    return s;
  }

  std::filesystem::path dir_;
};

TEST_F(FileFingerprint, SizeTexts) {
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0"}, {15, "f"}, {26, "1a"}, {4096, "1000"}, {0xfffffffffull, "fffffffff"},
      {0x123456789aull, "23456789a"},  // only the lowest nine digits
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(QMResFileEncryption::hexStrForUll(value), text);
}

TEST_F(FileFingerprint, SmallFileIsDigestedWholeWithItsSize) {
  const std::string content = "abcdefghijklmnopqrstuvwxyz";
  // 26 letters make the size text "1a", which is hashed directly behind the content.
  EXPECT_EQ(QMResFileEncryption::clacFileMd5(write("small", content)), Md5::hex(content + "1a"));
  // Same leading bytes, different length: different fingerprint.
  EXPECT_NE(QMResFileEncryption::clacFileMd5(write("longer", content + "!")),
            QMResFileEncryption::clacFileMd5(write("small", content)));
  // Equal content under another name must match, so the file name does not enter the digest.
  EXPECT_EQ(QMResFileEncryption::clacFileMd5(write("copy", content)),
            QMResFileEncryption::clacFileMd5(write("small", content)));
}

TEST_F(FileFingerprint, OneMebibyteIsReadWholeOneByteMoreOnlyAtItsEdges) {
  const std::string exact = pattern(1048576);
  EXPECT_EQ(QMResFileEncryption::clacFileMd5(write("exact", exact)), Md5::hex(exact + "100000"));
  std::string middleChanged = exact;
  // The same offset is changed again in the larger file below, where it must make no difference.
  middleChanged[524288] ^= 1;
  EXPECT_NE(QMResFileEncryption::clacFileMd5(write("exact2", middleChanged)),
            QMResFileEncryption::clacFileMd5(write("exact", exact)));

  const std::string large = pattern(1048577);
  // The first half covers bytes 0 to 524287 and the second starts at 1048577 - 524288 = 524289,
  // which leaves out byte 524288 alone. The size text is still that of the whole file, 100001 in
  // hex.
  const std::string edges = large.substr(0, 524288) + large.substr(1048577 - 524288);
  EXPECT_EQ(QMResFileEncryption::clacFileMd5(write("large", large)), Md5::hex(edges + "100001"));
  std::string largeMiddleChanged = large;
  largeMiddleChanged[524288] ^= 1;  // the one byte that is in neither half
  EXPECT_EQ(QMResFileEncryption::clacFileMd5(write("large2", largeMiddleChanged)),
            QMResFileEncryption::clacFileMd5(write("large", large)));
}

TEST_F(FileFingerprint, MissingAndEmptyFilesGiveNothing) {
  EXPECT_FALSE(QMResFileEncryption::clacFileMd5(write("empty", "")).has_value());
  EXPECT_FALSE(QMResFileEncryption::clacFileMd5((dir_ / "missing").string()).has_value());
  EXPECT_EQ(QMResFileEncryption::fileSizeAtPath((dir_ / "missing").string()), 0u);
  EXPECT_EQ(QMResFileEncryption::fileSizeAtPath(write("five", "12345")), 5u);
}

TEST(PublicSecurityTest, PemLinesAndRefusals) {
  // 130 characters are two full lines of 64 and a rest of 2, so the wrapping of a short last line
  // is covered too.
  const std::string body(130, 'A');
  EXPECT_EQ(PublicSecurity::pemFromKeyBody(body),
            "-----BEGIN PUBLIC KEY-----\n" + std::string(64, 'A') + "\n" + std::string(64, 'A') +
                "\nAA\n-----END PUBLIC KEY-----\n");
  EXPECT_FALSE(PublicSecurity::RsaPublicEnc("text", "").has_value());
  EXPECT_FALSE(PublicSecurity::RsaPublicEnc("text", body).has_value());  // no key in it
}

// A key pair made by OpenSSL; the test opens the block with the private half.
class TestKeyPair {
 public:
  explicit TestKeyPair(unsigned bits) : key_(EVP_RSA_gen(bits), &EVP_PKEY_free) {}

  // The Base64 body of the public key, without marker lines and line breaks.
  std::string publicKeyBody() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), key_.get());
    char* data = nullptr;
    const auto size = static_cast<size_t>(BIO_get_mem_data(bio.get(), &data));
    // The memory belongs to the BIO, so the text is copied while the BIO is still alive.
    const std::string pem(data, size);
    std::string body;
    std::istringstream lines(pem);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("-----", 0) != 0) body += line;
    }
    return body;
  }

  // Returns an empty text when the block can't be opened. The size variable goes in as the
  // capacity of the buffer and comes back as the length of the plain text, which is shorter than
  // the block.
  std::string decrypt(const Bytes& block) const {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new(key_.get(), nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY_decrypt_init(ctx.get());
    EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING);
    Bytes out(block.size());
    size_t size = out.size();
    if (EVP_PKEY_decrypt(ctx.get(), out.data(), &size, block.data(), block.size()) != 1) return {};
    return std::string(out.begin(), out.begin() + static_cast<long>(size));
  }

 private:
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

TEST(PublicSecurityTest, EnciphersWithAKeyBodyHeldInMemory) {
  TestKeyPair pair(1024);
  auto text = PublicSecurity::RsaPublicEnc("pass-1234", pair.publicKeyBody());
  ASSERT_TRUE(text.has_value());
  auto block = Base64::decode(*text, Base64Padding::Optional);
  ASSERT_TRUE(block.has_value());
  // An RSA block is as long as the modulus: 1024 bits are 128 bytes.
  EXPECT_EQ(block->size(), 128u);
  // PKCS #1 encryption padding contains random bytes, so the cipher text differs from run to run
  // and can only be checked by decrypting it.
  EXPECT_EQ(pair.decrypt(*block), "pass-1234");
  EXPECT_FALSE(PublicSecurity::RsaPublicEnc("", pair.publicKeyBody()).has_value());
  // These two characters take 6 bytes in UTF-8 and would fit the block easily, so the refusal is
  // not about length.
  EXPECT_FALSE(PublicSecurity::RsaPublicEnc("密码", pair.publicKeyBody()).has_value());
}

TEST(PublicSecurityTest, TooLongTextFailsAndNoKeyFileIsWritten) {
  TestKeyPair pair(2048);
  const auto before = std::filesystem::current_path();
  // A 2048-bit key has 256-byte blocks, and PKCS #1 padding takes at least 11 of them, so 245
  // bytes is the longest text that fits.
  EXPECT_TRUE(PublicSecurity::RsaPublicEnc(std::string(245, 'a'), pair.publicKeyBody()).has_value());
  EXPECT_FALSE(PublicSecurity::RsaPublicEnc(std::string(246, 'a'), pair.publicKeyBody()).has_value());
  EXPECT_FALSE(std::filesystem::exists(before / "login_public_key.pem"));
}

}  // namespace
