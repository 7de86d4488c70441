#pragma once

#include "platform/core/Json.h"
#include "platform/core/Strings.h"

#include <cstdint>
#include <string>

// One thing found in a text: a web link with its address, or an address entry
// with a dictionary of components (labels also keep names and mentions this way).
// The range is in UTF-16 units of the searched text.
class NSTextCheckingResult {
 public:
  enum Type : uint64_t {
    kAddress = 1u << 4,  // 16
    kLink = 1u << 5,     // 32
  };

  static NSTextCheckingResult linkCheckingResult(Strings::Range range, std::string url);
  static NSTextCheckingResult addressCheckingResult(Strings::Range range, Json components);

  Type resultType() const { return type_; }
  Strings::Range range() const { return range_; }
  // The link's address; empty for an address entry.
  const std::string& URL() const { return url_; }
  // The address entry's components; null for a link.
  const Json& addressComponents() const { return components_; }

  bool operator==(const NSTextCheckingResult&) const = default;

 private:
  NSTextCheckingResult(Type type, Strings::Range range, std::string url, Json components);

  Type type_;
  Strings::Range range_;
  std::string url_;
  Json components_;
};
