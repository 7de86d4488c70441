/*
 * Checks the fixed header of a catalogue file, finds the block through its offset and length, and
 * passes that range on for inflation.
 */
#include "app/pagebook/data/pdfParser/CatalogFile.h"

#include "app/pagebook/data/pdfParser/DataUncompress.h"

namespace catalog_file_detail {

uint64_t le64(const uint8_t* p) {
  uint64_t value = 0;
  // Starts at the highest byte, p[7], so the result does not depend on the host's byte order: 20
  // 20 followed by six zero bytes gives 0x2020.
  for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

}  // namespace catalog_file_detail

int ParseCatalogFile(const uint8_t* bytes, uint64_t length, std::vector<uint8_t>& inflated,
                     uint64_t& inflatedLength) {
  using catalog_file_detail::le64;
  inflated.clear();
  if (!bytes || length < catalog_file::kHeaderSize) return 0;
  if (le64(bytes) != catalog_file::kMagic || le64(bytes + 8) != 1 || le64(bytes + 16) != 1) return 0;
  const uint64_t offset = le64(bytes + 32), blockLength = le64(bytes + 40);
  // Testing the offset first keeps the subtraction from wrapping, and no sum is formed that could
  // overflow. With length 100 and offset 48, a block of up to 52 bytes passes.
  if (offset > length || blockLength > length - offset) return 0;
  return ParseFile(bytes + offset, blockLength, inflated, inflatedLength);
}

int ParseFile(const uint8_t* block, uint64_t blockLength, std::vector<uint8_t>& inflated, uint64_t& inflatedLength) {
  if (DataUncompress(inflated, inflatedLength, block, blockLength)) return 1;
  inflated.clear();
  return 0;
}
