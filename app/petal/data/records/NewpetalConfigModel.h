#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/NSCoding.h"

// One stage rule of the course score configuration: a score from `svalue` to
// `evalue` (both included) of petal `petals` (score position + 1) is drawn at
// `percentage` of the full petal with the picture of `stage`.
class NewpetalConfigModel : public NSCoding {
 public:
  static constexpr const char* kClassName = "NewpetalConfigModel";

  int64_t evalue = 0;
  std::string flowerName;
  int64_t flowerType = 0;
  int64_t percentage = 0;
  int64_t petals = 0;
  std::string petalsName;
  int64_t stage = 0;
  int64_t svalue = 0;

  void initJsonWithDict(const Json& dict);
  bool matchesScore(int64_t score) const { return svalue <= score && score <= evalue; }

  void encodeWithCoder(NSCoder& coder) const override;
  void initWithCoder(const NSCoder& coder) override;
};
