#include "app/pagebook/data/englib/CCrc32.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

CCrc32::CCrc32() {
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table_[i] = c;
  }
}

uint32_t CCrc32::update(uint32_t crc, const uint8_t* bytes, size_t length) const {
  for (size_t i = 0; i < length; ++i) crc = table_[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

uint32_t CCrc32::Get_CRC_Back(std::FILE* file, int64_t count) const {
  if (!file || count < 0) return 0;
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < count) return 0;
  const auto readAt = [file](int64_t at, std::vector<uint8_t>& into) {
    return fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0 &&
           std::fread(into.data(), 1, into.size(), file) == into.size();
  };
  const int64_t part = kPart;
  std::vector<uint8_t> first(static_cast<size_t>(count <= 2 * part ? count : part));
  if (!readAt(0, first)) return 0;
  std::vector<uint8_t> last(static_cast<size_t>(count > 2 * part ? part : 0));
  if (!last.empty() && !readAt(count - part, last)) return 0;
  return checkValue(first, last);
}

uint32_t CCrc32::Get_CRC_Back(std::span<const uint8_t> bytes, int64_t count) const {
  if (count < 0 || static_cast<uint64_t>(count) > bytes.size()) return 0;
  const size_t n = static_cast<size_t>(count);
  const std::span<const uint8_t> whole = bytes.first(n);
  std::vector<uint8_t> first(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n <= 2 * kPart ? n : kPart));
  std::vector<uint8_t> last;
  if (n > 2 * kPart) last.assign(whole.end() - static_cast<ptrdiff_t>(kPart), whole.end());
  return checkValue(first, last);
}

// Bytes 60-63 of the first part enter the check as zeros.
uint32_t CCrc32::checkValue(std::vector<uint8_t>& first, const std::vector<uint8_t>& last) const {
  for (size_t i = 60; i < 64 && i < first.size(); ++i) first[i] = 0;
  uint32_t crc = update(0xFFFFFFFFu, first.data(), first.size());
  if (!last.empty()) crc = update(crc, last.data(), last.size());
  return ~crc;
}
