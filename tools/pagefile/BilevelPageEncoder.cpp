/*
 * Turns a picture into coded rows with two change arrays that swap roles: the one a row fills is
 * the reference for the next. The encode method seeds the first reference as an all-white row and
 * runs encodeRow from top to bottom, since each row depends on the array the row above left
 * behind. A row that encodeRow gives up on ends the whole page without data.
 */
#include "tools/pagefile/BilevelPageEncoder.h"

#include <cstdlib>

#include "tools/pagefile/BilevelPicture.h"
#include "tools/pagefile/T4BitWriter.h"

namespace bilevel_page_encoder_detail {

constexpr uint32_t kPassMark = 0xFFFF;
constexpr uint32_t kLastPosition = 29999;
constexpr int kLastIndex = 29999;
constexpr int kEntries = 60000;

// The decoder's two change arrays, each with its zero entry at index -1.
class ChangeArrays {
 public:
  ChangeArrays() : block_(2 * (kEntries + 1), 0) {}
  uint32_t* array(int k) { return block_.data() + 1 + k * (kEntries + 1); }
  void startPage(uint32_t width) {
    uint32_t* reference = array(0);
    reference[0] = 0;
    reference[1] = reference[2] = reference[3] = width;
  }

 private:
  std::vector<uint32_t> block_;
};

// Codes one row; false when the decoder could not follow.
bool encodeRow(const std::vector<uint32_t>& targets, uint32_t width, const uint32_t* reference, uint32_t* coding,
               T4BitWriter& out) {
  int a = 0, b = 0;
  uint32_t elements = 0;
  const auto target = [&](int index) {
    return index < static_cast<int>(targets.size()) ? targets[index] : width;
  };
  for (;;) {
    const uint32_t t = target(a);
    const uint32_t r = reference[b];
    const int64_t offset = static_cast<int64_t>(t) - static_cast<int64_t>(r);
    if (offset >= -3 && offset <= 3) {
      out.vertical(static_cast<int>(offset));
      coding[a] = t;
      if (r < width) ++b;
      ++elements;
    } else if (r < width && reference[b + 1] < t) {
      out.pass();
      b += 2;
      coding[a] = kPassMark;
      --a;
    } else {
      // After a pass the run starts at the second change passed over, now reference[b - 1]: with
      // reference changes at 10 and 14 and the next target at 40, it starts at 14.
      const uint32_t start = coding[a] == kPassMark ? reference[b - 1] : coding[a - 1];
      if (start > t) return false;
      const uint32_t second = t >= width ? width : target(a + 1);
      // Only vertical codes are counted, because a horizontal code writes two runs and a pass ends
      // none, so neither changes the colour.
      const bool white = (elements & 1) != 0;
      out.horizontal(white, t - start, second - t);
      coding[a] = t;
      coding[a + 1] = second;
      ++a;
      if (coding[a] != width && coding[a] >= reference[b]) {
        // Steps of two keep b on changes towards the same colour.
        while (reference[b] <= coding[a]) {
          b += 2;
          if (b > 29997) break;
        }
      }
    }
    const int i = a++;
    if (coding[i] > kLastPosition) return false;
    if (coding[i] >= width) {
      // Two more entries at the width let the next row step by two near its end without meeting
      // values of an older row.
      coding[a] = coding[a - 1];
      coding[a + 1] = coding[a];
      return true;
    }
    if (a > kLastIndex || b > kLastIndex) return false;
  }
}

}  // namespace bilevel_page_encoder_detail

std::optional<std::vector<uint8_t>> BilevelPageEncoder::encode(const BilevelPicture& picture) {
  using namespace bilevel_page_encoder_detail;
  const uint32_t width = static_cast<uint32_t>(picture.width());
  if (width > kLastPosition) return std::nullopt;
  ChangeArrays arrays;
  arrays.startPage(width);
  T4BitWriter out;
  for (int y = 0; y < picture.height(); ++y) {
    const uint32_t* reference = arrays.array(y & 1);
    uint32_t* coding = arrays.array((y & 1) ^ 1);
    if (!encodeRow(picture.changes(y), width, reference, coding, out)) return std::nullopt;
  }
  return out.bytes();
}
