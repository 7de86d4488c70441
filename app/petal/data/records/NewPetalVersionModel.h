/*
 * Holds a configuration version number with its two date texts, filled from JSON or from an
 * archive and written back to an archive.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/NSCoding.h"

// The version of the course score configuration.
class NewPetalVersionModel : public NSCoding {
 public:
  static constexpr const char* kClassName = "NewPetalVersionModel";

  std::string createdate;
  std::string updatedate;
  int64_t fversion = 0;

  void initJsonWithDict(const Json& dict);

  void encodeWithCoder(NSCoder& coder) const override;
  void initWithCoder(const NSCoder& coder) override;
};
