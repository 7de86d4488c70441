/*
 * Formats the current clock reading as row text; five past one in the afternoon reads 01:05:00.
 */
#include "app/foundation/StoreTimeText.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"

std::string StoreTimeText::updateTime() {
  return DateFormatter::format(Clock::nowSeconds(), "yyyy-MM-dd hh:mm:ss");
}

std::string StoreTimeText::clockTime() { return DateFormatter::format(Clock::nowSeconds(), "hh:mm:ss"); }
