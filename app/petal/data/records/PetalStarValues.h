#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// What a person's petal badge (`PetalStarView`) shows: the stars of the rating and
// one count per petal, and the width the badge takes for them.
class PetalStarValues {
 public:
  // 0 hides the stars; otherwise the badge grows by one star width per star.
  void setStarViewOfCount(double count) { starCount_ = count; }
  double starCount() const { return starCount_; }
  double width() const { return starCount_ == 0 ? kBaseWidth : kBaseWidth + kStarWidth * starCount_; }

  // The counters that size the petals; a missing list changes nothing.
  void setPetalShowArray(const std::optional<std::vector<int64_t>>& counts) {
    if (counts) petalShowArray_ = *counts;
  }
  const std::vector<int64_t>& petalShowArray() const { return petalShowArray_; }

  static constexpr double kBaseWidth = 31;
  static constexpr double kStarWidth = 15;

 private:
  double starCount_ = 0;
  std::vector<int64_t> petalShowArray_;
};
