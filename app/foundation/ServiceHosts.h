#pragma once

#include <string>
#include <vector>

// The service hosts the clients talk to, by role, from the product settings
// (the dictionary "serviceHosts" of CustomizedConfig.plist). Each is a base
// address with scheme and host and no trailing "/" ("http://apps.client.test");
// a client appends its request path. A missing setting reads as "", so a client
// sends nothing useful but never to a built-in host.
class ServiceHosts {
 public:
  static constexpr const char* kSettingsParentKey = "serviceHosts";
  static constexpr const char* kAppsHostKey = "appsHost";
  static constexpr const char* kUserHostKey = "userHost";
  static constexpr const char* kGroupHostKey = "groupHost";
  static constexpr const char* kSpecialTopicHostKey = "specialTopicHost";
  static constexpr const char* kScoreHostKey = "scoreHost";
  static constexpr const char* kScoreEntryHostKey = "scoreEntryHost";
  static constexpr const char* kSsoHostKey = "ssoHost";
  static constexpr const char* kPushHostKey = "pushHost";

  // The subscription, app and log service ("apps API host").
  static std::string appsHost();
  // The user service: source subscriptions and the petal configuration.
  static std::string userHost();
  // The group service.
  static std::string groupHost();
  // The special-topic list service.
  static std::string specialTopicHost();
  // The course score query, and the entry of added points.
  static std::string scoreHost();
  static std::string scoreEntryHost();
  // The single-sign-on service (logins).
  static std::string ssoHost();

  // The message server (push binding).
  static std::string pushHost();
  // Every base address of the settings' dictionary, in its order (empty ones left out).
  static std::vector<std::string> allHosts();

  // The host of a role key, trailing "/" removed.
  static std::string hostForKey(const std::string& key);
  // hostForKey(key) followed by `path`.
  static std::string urlForKey(const std::string& key, const std::string& path);
};
