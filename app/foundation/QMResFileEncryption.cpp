#include "app/foundation/QMResFileEncryption.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/crypto/Md5.h"

namespace {

// Feeds `count` bytes from the file's current position; false when fewer arrive.
bool feed(std::ifstream& file, Md5& md5, uint64_t count) {
  std::vector<char> buffer(static_cast<size_t>(count));
  file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  if (static_cast<uint64_t>(file.gcount()) != count) return false;
  md5.update(std::string_view(buffer.data(), buffer.size()));
  return true;
}

}  // namespace

uint64_t QMResFileEncryption::fileSizeAtPath(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<uint64_t>(size);
}

std::string QMResFileEncryption::hexStrForUll(uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 0x0f]);
    value >>= 4;
  } while (value != 0 && text.size() < 9);
  return text;
}

std::optional<std::string> QMResFileEncryption::clacFileMd5(const std::string& path) {
  const uint64_t size = fileSizeAtPath(path);
  if (size == 0) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;

  Md5 md5;
  if (size <= kWholeFileLimit) {
    if (!feed(file, md5, size)) return std::nullopt;
  } else {
    if (!feed(file, md5, kEdgeSize)) return std::nullopt;
    file.seekg(static_cast<std::streamoff>(size - kEdgeSize));
    if (!file || !feed(file, md5, kEdgeSize)) return std::nullopt;
  }
  md5.update(hexStrForUll(size));
  return md5.finishHex();
}
