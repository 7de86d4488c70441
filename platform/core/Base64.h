#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whether a Base64 text must carry its "=" padding.
enum class Base64Padding {
  Required,  // the layer's own files (user defaults, property lists) write it
  Optional,  // texts from elsewhere often leave it out
};

// Base64 with the standard alphabet (RFC 4648, section 4); encoding always pads.
class Base64 {
 public:
  static std::string encode(std::span<const uint8_t> bytes);
  static std::string encode(std::string_view text);
  // Line breaks, tabs and spaces are skipped. Nothing for any other character
  // outside the alphabet, misplaced padding, a length that no encoding gives or,
  // when padding is required, a missing one.
  static std::optional<std::vector<uint8_t>> decode(std::string_view text, Base64Padding padding);
};
