#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/UIColor.h"

// The five pen colours of page notes, by 0-based index: 0 red, 1 yellow, 2 green,
// 3 blue, 4 black. Every note tool and chooser takes its colours from here.
class color_palette {
 public:
  static constexpr int64_t kCount = 5;
  static constexpr int64_t kRed = 0;
  static constexpr int64_t kYellow = 1;
  static constexpr int64_t kGreen = 2;
  static constexpr int64_t kBlue = 3;
  static constexpr int64_t kBlack = 4;

  // Only 0 to 4; any other index gives the default colour's red.
  static UIColor color_at_index(int64_t index, float alpha);
  // Red at alpha 0.8.
  static UIColor default_color();
  // The palette colour for a tool kind: the highlight kinds (4, 5) at alpha 0.5, the
  // others at 0.8.
  static UIColor colorForKind(int64_t index, int32_t kind);

  // Hexadecimal digits: "A" to "F" in either case are 10 to 15, digits their value,
  // anything else 0; a pair reads as 16 × first + second.
  static int single_x(char digit);
  static int x_to_int(std::string_view pair);
};
