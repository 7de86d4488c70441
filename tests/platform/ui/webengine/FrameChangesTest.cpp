/*
 * Checks how two pixel buffers become a list of changed rectangles. Both tests start from equal
 * pictures, alter bytes of the second and compare the rectangles returned, their order included.
 */
#include "platform/ui/webengine/FrameChanges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using frame_changes::PixelRect;

// Two pictures of 16 × 12 pixels with rows of 20 pixels' room; the second has the
// given pixels changed.
struct Pair {
  // A row takes 80 bytes, of which its 16 pixels fill the first 64.
  static constexpr int kWidth = 16, kHeight = 12, kStride = 20 * 4;
  std::vector<unsigned char> before = std::vector<unsigned char>(kStride * kHeight, 0x40);
  // Must stay declared after `before`, which it copies: members are initialised in declaration
  // order.
  std::vector<unsigned char> after = before;
  void change(int x, int y) {
    const uint32_t other = 0xff00ff00;
    std::memcpy(after.data() + y * kStride + x * 4, &other, 4);
  }
  std::vector<PixelRect> changes(size_t most = frame_changes::kMostRectangles) const {
    return frame_changes::between(before.data(), after.data(), kWidth, kHeight, kStride, most);
  }
};

// In "a band of rows", rows 5 to 7 touch, so one box spans columns 2 to 9: {2, 5, 8, 3}.
TEST(FrameChanges, BandsOfDifferingRowsFromTheirLeftmostToTheirRightmostPixel) {
  const struct {
    std::string name;
    std::vector<std::pair<int, int>> changed;
    size_t most;
    std::vector<PixelRect> expected;
  } cases[] = {
      {"nothing changed", {}, 8, {}},
      {"one pixel", {{3, 4}}, 8, {{3, 4, 1, 1}}},
      {"the corners", {{0, 0}, {15, 11}}, 8, {{0, 0, 1, 1}, {15, 11, 1, 1}}},
      {"a band of rows", {{2, 5}, {9, 6}, {4, 7}}, 8, {{2, 5, 8, 3}}},
      {"two bands", {{1, 1}, {1, 2}, {10, 8}}, 8, {{1, 1, 1, 2}, {10, 8, 1, 1}}},
      // Three bands told in two: the nearest two (gaps of 1 and 4 rows) are joined.
      {"more bands than told", {{1, 0}, {6, 2}, {12, 7}}, 2, {{1, 0, 6, 3}, {12, 7, 1, 1}}},
      {"told in one", {{1, 0}, {6, 2}, {12, 7}}, 1, {{1, 0, 12, 8}}},
  };
  for (const auto& c : cases) {
    // A new pair for each case, so changes do not add up.
    Pair pair;
    for (auto [x, y] : c.changed) pair.change(x, y);
    EXPECT_EQ(pair.changes(c.most), c.expected) << c.name;
  }
}

TEST(FrameChanges, BytesPastARowsPixelsAreNoChange) {
  Pair pair;
  // Byte 305; row 3's pixels end at 303.
  pair.after[3 * Pair::kStride + Pair::kWidth * 4 + 1] = 0x99;  // in the row's unused room
  EXPECT_TRUE(pair.changes().empty());
  // The same row's last pixel: its box stays one pixel wide despite the stray byte.
  pair.change(15, 3);
  EXPECT_EQ(pair.changes(), (std::vector<PixelRect>{{15, 3, 1, 1}}));
}

}  // namespace
