#pragma once

#include <cstdint>
#include <vector>

// The catalogue file "Catalog.dat" of a PDF-based book: a header of six
// little-endian 64-bit values (0x2020, 1, 1, not read, the offset and the length of a
// zlib block) and the block, which inflates to the book's catalogue (XML text).
namespace catalog_file {
constexpr const char* kFileName = "Catalog.dat";
constexpr uint64_t kMagic = 0x2020;
constexpr size_t kHeaderSize = 48;
}  // namespace catalog_file

// Checks the header and inflates the block; `inflatedLength` is the first guess of
// the inflated size (callers pass the file's length). 1 or 0.
int ParseCatalogFile(const uint8_t* bytes, uint64_t length, std::vector<uint8_t>& inflated,
                     uint64_t& inflatedLength);
// Inflates a zlib block; on failure `inflated` is left empty. 1 or 0.
int ParseFile(const uint8_t* block, uint64_t blockLength, std::vector<uint8_t>& inflated, uint64_t& inflatedLength);
