/*
 * Computes MD5 through an OpenSSL digest context kept in State. The constructor starts it, update
 * feeds it, and finish reads the result and starts it again; the static functions do the same with
 * a local object.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include <fstream>

#include "platform/crypto/Hex.h"

struct Md5::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~State() { EVP_MD_CTX_free(context); }
  void restart() { EVP_DigestInit_ex(context, EVP_md5(), nullptr); }
};

Md5::Md5() : state_(std::make_unique<State>()) { state_->restart(); }

Md5::~Md5() = default;

void Md5::update(ByteView bytes) {
  if (!bytes.empty()) EVP_DigestUpdate(state_->context, bytes.data(), bytes.size());
}

Md5::Digest Md5::finish() {
  Digest digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(state_->context, digest.data(), &length);
  // A finished context takes no more data until it is initialized again.
  state_->restart();
  return digest;
}

std::string Md5::finishHex(bool upperCase) { return Hex::encode(finish(), upperCase); }

Md5::Digest Md5::digest(ByteView bytes) {
  Md5 md5;
  md5.update(bytes);
  return md5.finish();
}

std::string Md5::hex(ByteView bytes, bool upperCase) { return Hex::encode(digest(bytes), upperCase); }

std::optional<std::string> Md5::fileHex(const std::string& path, bool upperCase) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  Md5 md5;
  std::array<char, 64 * 1024> buffer;
  while (file) {
    file.read(buffer.data(), buffer.size());
    // The last read usually comes short and fails the stream, yet gcount still tells its size:
    // 100,000 bytes arrive as 65,536 and 34,464.
    md5.update(std::string_view(buffer.data(), static_cast<size_t>(file.gcount())));
  }
  // The end of the file sets the fail bit too, so only bad() shows a read error.
  if (file.bad()) return std::nullopt;
  return md5.finishHex(upperCase);
}
