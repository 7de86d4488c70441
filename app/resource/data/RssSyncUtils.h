#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class rssSiteInfo;

// The source list answer, the pending actions and the first-launch flag of the
// source sync. Pending actions are the adds and removes that did not reach the
// server, kept per user in the user defaults under "UnFinishedActionKey_<uid>":
// a dictionary from source id to {"RssType", "RssSyncActionType"}, one record per
// source (a newer action replaces the older). Class-level operations; changes of
// one user's dictionary are serialised within the process.
class RssSyncUtils {
 public:
  static constexpr const char* kUnfinishedActionKey = "UnFinishedActionKey";
  static constexpr const char* kNotFirstTimeLaunchKey = "NotFirstTimeLaunchAppKey";
  static constexpr const char* kRssTypeKey = "RssType";
  static constexpr const char* kActionTypeKey = "RssSyncActionType";
  static constexpr int32_t kAddAction = 0;
  static constexpr int32_t kRemoveAction = 1;
  // The type of an app among the source types.
  static constexpr int64_t kAppType = 4;

  // The sources of a "getUserScribes" answer; nothing unless "result" is 1 and
  // "scribeList" holds entries. Entries of an unknown "scribeType" are dropped, so
  // a list of only such entries gives an empty list.
  static std::optional<std::vector<std::shared_ptr<rssSiteInfo>>> parseRssSite(const Json& answer);

  // Records the action of a source for the user; false (nothing recorded) for an
  // empty source id.
  static bool saveUnFinishedAction(int32_t action, const std::string& siteUUID, int64_t rssType,
                                   const std::string& user);
  static std::optional<Json> allUnfinishedActionsForUSer(const std::string& user);
  static bool removeUnFinishedActionOfSite(const std::string& siteUUID, const std::string& user);
  static void removeAllUnFinishedActionsForUSer(const std::string& user);
  static std::string unfinishedAcitonKeyForUser(const std::string& user);

  // True the first time it is asked for a user, false afterwards.
  static bool isFirstTimeLoginForUser(const std::string& user);
};
