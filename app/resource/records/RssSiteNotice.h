#pragma once

#include <memory>
#include <string>

class rssSiteInfo;
struct NSNotification;

// The broadcasts of a news source subscribed or removed on one screen
// ("didAddRssSite", "didRemoveRssSite", the names the apps' broadcasts share), for
// the screens that show or sync subscriptions. As with the apps' broadcasts the
// object is only the record's address (the sender's identity): the source travels in
// the user info under "source" (its id, kind and name), so an observer never reads
// through the object.
class RssSiteNotice {
 public:
  static constexpr const char* kAdded = "didAddRssSite";
  static constexpr const char* kRemoved = "didRemoveRssSite";
  static constexpr const char* kSourceKey = "source";

  static void post(const std::string& name, const std::shared_ptr<rssSiteInfo>& site);
  // The source a notice carries (id, kind and name); null when it carries none.
  static std::shared_ptr<rssSiteInfo> sourceOf(const NSNotification& note);
};
