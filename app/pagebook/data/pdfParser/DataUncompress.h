#pragma once

#include <cstdint>
#include <vector>

// The page engine's one-shot zlib inflation (rule files, catalogue files). The first
// try gets a buffer of `length` + 1 bytes; while zlib answers that it is too small,
// the buffer is doubled and the inflation tried again, up to kMaxInflatedBytes:
// beyond that (zlib says the same of some damaged input) the data is rejected.
// 1 on success, with the inflated bytes in `out` and their count in `length`; 0
// otherwise.
constexpr uint64_t kMaxInflatedBytes = 64ull << 20;

int DataUncompress(std::vector<uint8_t>& out, uint64_t& length, const uint8_t* source, uint64_t sourceLength);
