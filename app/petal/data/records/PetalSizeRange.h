#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

// One count range of a petal: counts from `begin` to `end` draw the petal at
// `ratio` of its full size in the colour of `grade`.
class PetalSizeRange {
 public:
  int64_t begin = 0;
  int64_t end = 0;
  double ratio = 0;  // 0.58 = 58 %, in single precision when read from the server
  std::string petalsName;
  std::string flowerName;
  int64_t grade = 0;  // 6 or less green, 7 blue, 8 yellow or orange, 9 red

  PetalSizeRange() = default;
  // initWithRangeBegin:End:Ratio: (grade 0)
  PetalSizeRange(int64_t rangeBegin, int64_t rangeEnd, double rangeRatio)
      : begin(rangeBegin), end(rangeEnd), ratio(rangeRatio) {}

  // A range from a configuration item ("svalue", "evalue", "percentage",
  // "petalsName", "flowerName", "stage"); a zero range for anything else.
  static std::shared_ptr<PetalSizeRange> parserPetalSizeRange(const Json& item);
  static std::shared_ptr<PetalSizeRange> rangeBegin(int64_t begin, int64_t end, double ratio);
  void setRangeBegin(int64_t rangeBegin, int64_t rangeEnd, double rangeRatio);

  // "g[<grade>](<begin>, <end>, <ratio to two places>)"
  std::string stringRangeValue() const;
  void printRangeValue() const;
};
