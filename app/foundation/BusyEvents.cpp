/*
 * Holds one plain counter without a lock; release() stops at 0.
 */
#include "app/foundation/BusyEvents.h"

namespace {

int busyEvents = 0;

}  // namespace

void BusyEvents::retain() { ++busyEvents; }

void BusyEvents::release() {
  if (busyEvents > 0) --busyEvents;
}

int BusyEvents::count() { return busyEvents; }
