#include "app/foundation/StoreTimeText.h"

#include <ctime>

#include "platform/core/Clock.h"

namespace {

std::string formatNow(const char* format) {
  const std::time_t now = static_cast<std::time_t>(Clock::nowSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

std::string StoreTimeText::updateTime() { return formatNow("%Y-%m-%d %I:%M:%S"); }

std::string StoreTimeText::clockTime() { return formatNow("%I:%M:%S"); }
