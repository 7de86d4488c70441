#pragma once

#include <string>

#include "platform/core/Calendar.h"

// The date extension `TimeInterval`: a span of seconds as calendar parts and as the
// running-time text of a video ("1:15", "1:02:05").
namespace NSDateTimeInterval {

// The current calendar's year, month, day, hour, minute and second between now and
// now plus `seconds`.
DateComponents componetsWithTimeInterval(double seconds);
// "%ld:%02ld" of minutes and seconds below an hour, else "%ld:%02ld:%02ld".
std::string timeDescriptionOfTimeInterval(double seconds);

}  // namespace NSDateTimeInterval
