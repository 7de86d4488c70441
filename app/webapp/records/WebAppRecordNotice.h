#pragma once

#include <memory>
#include <string>

class RssAppInfo;
struct NSNotification;

// The broadcasts of an app bound or unbound on one screen ("didAddRssSite",
// "didRemoveRssSite"), for the screens that show or sync bound apps. The object is
// the record's address (the sender's identity); the record itself travels in the
// user info as the app object it was parsed from, so an observer never reads
// through the object.
class WebAppRecordNotice {
 public:
  static constexpr const char* kAdded = "didAddRssSite";
  static constexpr const char* kRemoved = "didRemoveRssSite";
  static constexpr const char* kAppKey = "app";

  static void post(const std::string& name, const std::shared_ptr<RssAppInfo>& app);
  // The app a notice carries, parsed again; null when it carries none.
  static std::shared_ptr<RssAppInfo> appOf(const NSNotification& note);
};
