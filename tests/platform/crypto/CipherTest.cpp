/*
 * Checks DES and AES-256-CBC against published answers and round trips, and RSA by deciphering
 * what was enciphered. The published ciphertexts carry no padding while encryptEcb, encryptCbc and
 * encrypt add it, so the tests compare the leading blocks and leave the padding block to the
 * decryption. Failures are expected as empty optionals. For RSA, whose output changes from call to
 * call, RsaKeyPair holds the private half and opens the block.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/RsaPublicKey.h"

namespace {

// Dereferences the result directly, so the text must be a well-formed hex literal.
Bytes hex(std::string_view text) { return *Hex::decode(text); }

// n must be at most bytes.size().
Bytes prefix(const Bytes& bytes, size_t n) { return Bytes(bytes.begin(), bytes.begin() + n); }

TEST(Des, KnownAnswersEcb) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  // Single-block answers of the classic DES worked example and FIPS 81's ECB sample.
  const Case cases[] = {
      {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
      {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},
      {"0123456789abcdef", "4e6f77206973207468652074696d6520666f7220616c6c20",
       "3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    const Bytes plain = hex(c.plain);
    auto cipher = Des::encryptEcb(plain, hex(c.key));
    ASSERT_TRUE(cipher.has_value());
    // A whole block of padding follows the blocks of the text.
    ASSERT_EQ(cipher->size(), plain.size() + 8);
    // The last 8 bytes encipher the padding and are not in the published answer.
    EXPECT_EQ(Hex::encode(prefix(*cipher, plain.size())), c.cipher);
    EXPECT_EQ(Des::decryptEcb(*cipher, hex(c.key)), plain);
  }
}

TEST(Des, KnownAnswerCbc) {
  // FIPS 81, CBC sample: "Now is the time for all " under IV 1234567890abcdef.
  const Bytes key = hex("0123456789abcdef");
  const Bytes iv = hex("1234567890abcdef");
  const Bytes plain = hex("4e6f77206973207468652074696d6520666f7220616c6c20");
  auto cipher = Des::encryptCbc(plain, key, iv);
  ASSERT_TRUE(cipher.has_value());
  // Three blocks of 8 bytes. The first differs from the ECB answer for the same key and text
  // because the vector is mixed in before enciphering.
  EXPECT_EQ(Hex::encode(prefix(*cipher, 24)), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
  EXPECT_EQ(Des::decryptCbc(*cipher, key, iv), plain);
}

TEST(Des, PaddedLengthsOfZeroSevenAndEightBytes) {
  const Bytes key = hex("0123456789abcdef");
  // Padding adds 1 to 8 bytes: 7 grows by one to 8, while 8 needs a whole extra block to reach 16,
  // so that decryption can tell padding from text.
  for (auto [length, expected] : {std::pair{0u, 8u}, {7u, 8u}, {8u, 16u}}) {
    const Bytes plain(length, 'x');
    auto cipher = Des::encryptEcb(plain, key);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), expected) << length;
    EXPECT_EQ(Des::decryptEcb(*cipher, key), plain);
  }
}

TEST(Des, FailuresGiveNothing) {
  const Bytes key = hex("0123456789abcdef");
  // Eleven bytes and five of padding make two blocks, so the prefix of 7 below is less than one.
  auto cipher = *Des::encryptEcb(asBytes("secret text"), key);
  EXPECT_FALSE(Des::encryptEcb(asBytes("x"), hex("01234567")).has_value());  // 4-byte key
  EXPECT_FALSE(Des::decryptEcb(prefix(cipher, 7), key).has_value());          // no whole block
  EXPECT_FALSE(Des::decryptEcb({}, key).has_value());
  EXPECT_FALSE(Des::encryptCbc(asBytes("x"), key, hex("0011")).has_value());  // short vector

  // A wrong key turns the padding into noise: one in 256 keys still passes the test,
  // so the assertion is over a fixed key known to fail.
  EXPECT_FALSE(Des::decryptEcb(cipher, hex("fedcba9876543210")).has_value());
  Bytes tampered = cipher;
  // Changing one cipher byte scrambles its whole block, here the last one, which holds the
  // padding.
  tampered.back() ^= 0x01;
  EXPECT_FALSE(Des::decryptEcb(tampered, key).has_value());
}

TEST(Aes256Cbc, NistSp80038aVectors) {
  // SP 800-38A, F.2.5 CBC-AES256.Encrypt.
  const Bytes key = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const Bytes iv = hex("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = hex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const char* expected =
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
  auto cipher = Aes256Cbc::encrypt(plain, key, iv);
  ASSERT_TRUE(cipher.has_value());
  // 64 bytes of text and a padding block of 16.
  ASSERT_EQ(cipher->size(), 80u);
  EXPECT_EQ(Hex::encode(prefix(*cipher, 64)), expected);
  EXPECT_EQ(Aes256Cbc::decrypt(*cipher, key, iv), plain);
}

TEST(Aes256Cbc, LengthsAndFailures) {
  const Bytes key(32, 7), iv(16, 9);
  EXPECT_EQ(Aes256Cbc::encrypt({}, key, iv)->size(), 16u);
  EXPECT_EQ(Aes256Cbc::encrypt(Bytes(16, 1), key, iv)->size(), 32u);
  // An empty text comes back as an optional that holds zero bytes, which is not the empty optional
  // of a failure.
  EXPECT_EQ(Aes256Cbc::decrypt(*Aes256Cbc::encrypt({}, key, iv), key, iv), Bytes{});
  EXPECT_FALSE(Aes256Cbc::encrypt(Bytes(3), Bytes(16), iv).has_value());  // AES-128 key size
  EXPECT_FALSE(Aes256Cbc::decrypt(Bytes(15), key, iv).has_value());

  Bytes cipher = *Aes256Cbc::encrypt(asBytes("some text"), key, iv);
  cipher.back() ^= 0x55;
  EXPECT_FALSE(Aes256Cbc::decrypt(cipher, key, iv).has_value());
}

// A fresh RSA key pair made by OpenSSL itself; the test deciphers with the private half.
class RsaKeyPair {
 public:
  explicit RsaKeyPair(unsigned bits) : key_(EVP_RSA_gen(bits), &EVP_PKEY_free) {}

  std::string publicPem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), key_.get());
    char* data = nullptr;
    // data points into the buffer of bio, so the string copies it before bio is freed on return.
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
  }

  Bytes decrypt(const Bytes& block) const {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new(key_.get(), nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY_decrypt_init(ctx.get());
    EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING);
    // The plain text is shorter than the block, so this is room enough; size goes in as the
    // capacity and comes back as the real length.
    Bytes out(block.size());
    size_t size = out.size();
    if (EVP_PKEY_decrypt(ctx.get(), out.data(), &size, block.data(), block.size()) != 1) return {};
    out.resize(size);
    return out;
  }

 private:
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

TEST(RsaPublicKey, EnciphersOneBlockThatThePrivateKeyOpens) {
  RsaKeyPair pair(1024);
  const std::string pem = pair.publicPem();
  auto block = RsaPublicKey::encryptPkcs1(pem, asBytes("password123"));
  ASSERT_TRUE(block.has_value());
  // 1024 bits are 128 bytes; PKCS#1 v1.5 padding takes at least 11 of them, which leaves the 117
  // below.
  EXPECT_EQ(block->size(), 128u);
  EXPECT_EQ(bytesToString(pair.decrypt(*block)), "password123");
  // PKCS#1 v1.5 padding is random: two blocks of one text differ.
  EXPECT_NE(RsaPublicKey::encryptPkcs1(pem, asBytes("password123")), block);
  EXPECT_EQ(RsaPublicKey::maxPlainSize(pem), 117u);
}

TEST(RsaPublicKey, TooLongInputAndBadKeysGiveNothing) {
  RsaKeyPair pair(2048);
  const std::string pem = pair.publicPem();
  // 2048 bits are 256 bytes, and less 11 that leaves 245, so 245 is the longest input and 246 is
  // refused.
  EXPECT_TRUE(RsaPublicKey::encryptPkcs1(pem, Bytes(245, 'a')).has_value());
  EXPECT_FALSE(RsaPublicKey::encryptPkcs1(pem, Bytes(246, 'a')).has_value());
  EXPECT_FALSE(RsaPublicKey::encryptPkcs1("", asBytes("x")).has_value());
  // The PEM frame is well formed, but the three bytes inside are not a key.
  EXPECT_FALSE(RsaPublicKey::encryptPkcs1("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n",
                                          asBytes("x")).has_value());
}

}  // namespace
