#pragma once

#include <memory>
#include <string>

class rssSiteInfo;
struct NSNotification;

// The broadcasts of a news source subscribed or removed on one screen
// ("didAddRssSite", "didRemoveRssSite", the names the apps' broadcasts share), for
// the screens that show or sync subscriptions. The object is a `const ResModel*` of
// the source, valid only while the observers run (the convention of the
// subscriptions' broadcasts); the source also travels in the user info under
// "source" (its id, kind and name), for observers that keep nothing.
class RssSiteNotice {
 public:
  static constexpr const char* kAdded = "didAddRssSite";
  static constexpr const char* kRemoved = "didRemoveRssSite";
  static constexpr const char* kSourceKey = "source";

  static void post(const std::string& name, const std::shared_ptr<rssSiteInfo>& site);
  // The source a notice carries (id, kind and name); null when it carries none.
  static std::shared_ptr<rssSiteInfo> sourceOf(const NSNotification& note);
};
