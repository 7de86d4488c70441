#include "platform/core/NSTextCheckingResult.h"

#include <utility>

NSTextCheckingResult::NSTextCheckingResult(Type type, Strings::Range range, std::string url,
                                           Json components)
    : type_(type), range_(range), url_(std::move(url)), components_(std::move(components)) {}

NSTextCheckingResult NSTextCheckingResult::linkCheckingResult(Strings::Range range, std::string url) {
  return NSTextCheckingResult(kLink, range, std::move(url), nullptr);
}

NSTextCheckingResult NSTextCheckingResult::addressCheckingResult(Strings::Range range,
                                                                 Json components) {
  return NSTextCheckingResult(kAddress, range, {}, std::move(components));
}
