#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class BilevelPicture;

// A picture stored inside a version 2 page: itself a whole page file (of any kind),
// drawn over the page at (x, y) from the top left.
struct EmbeddedPicture {
  uint16_t x = 0, y = 0;
  std::vector<uint8_t> pageFile;
};

struct PageFileOptions {
  // 4 or 5: one or two filler bytes follow the first 128 bytes of coded data.
  uint8_t layoutVariant = 0;
  uint8_t pageKind = 0;  // information header byte 3
  std::vector<EmbeddedPicture> pictures;
};

// Writes page files as the page engines read them: bi-level pages with the version 1
// or version 2 header, JPEG pages behind the page header, and bare JPEG streams.
class PageFileWriter {
 public:
  using Regions = std::array<std::array<uint16_t, 4>, 3>;

  // A version 2 page of the picture; nothing when its rows cannot be coded.
  static std::optional<std::vector<uint8_t>> version2(const BilevelPicture& picture,
                                                      const PageFileOptions& options = {});
  static std::optional<std::vector<uint8_t>> version1(const BilevelPicture& picture, uint8_t layoutVariant = 0,
                                                      const Regions& regions = {});
  // The same around coded data as it stands (hand-written rows, damaged data). Version
  // 1 files are padded to the 73 bytes its header block needs.
  static std::vector<uint8_t> version2Coded(uint16_t width, uint16_t height, const std::vector<uint8_t>& coded,
                                            const PageFileOptions& options = {});
  static std::vector<uint8_t> version1Coded(uint16_t width, uint16_t height, const std::vector<uint8_t>& coded,
                                            uint8_t layoutVariant = 0, const Regions& regions = {});
  // A JPEG stream behind the 140-byte page header ("HH" 02 "J", page kind 16).
  static std::vector<uint8_t> jpegWithHeader(const std::vector<uint8_t>& jpeg, uint16_t width, uint16_t height);
  // A JPEG stream of interleaved samples, rows top down: 1 component grey, 3 RGB,
  // 4 CMYK. Empty when libjpeg refuses.
  static std::vector<uint8_t> jpegStream(const uint8_t* samples, int width, int height, int components,
                                         int quality = 85);
};
