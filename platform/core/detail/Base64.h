#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Base64 (RFC 4648, with padding) for the data values of the layer's own files:
// user defaults and property lists. Internal to platform/core.
namespace core_detail {

std::string base64Encode(const std::vector<uint8_t>& bytes);
// Ignores white space (property lists wrap their data lines); nothing on any
// other character outside the alphabet or on a broken length.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

}  // namespace core_detail
