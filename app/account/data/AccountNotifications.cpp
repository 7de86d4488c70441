#include "app/account/data/AccountNotifications.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"

void AccountNotifications::post(const char* name) { NSNotificationCenter::defaultCenter().postNotificationName(name); }

void AccountNotifications::post(const char* name, bool value) {
  NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr, Json{{kValueKey, value}});
}

void AccountNotifications::post(const char* name, long long value) {
  NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr, Json{{kValueKey, value}});
}
