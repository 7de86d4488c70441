#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/UserPrivacyInfo.h"
#include "app/account/data/records/User_Infor.h"
#include "platform/core/Json.h"

// The user centre's service client: a person's profile, a user's privacy rights,
// and whether the current user hides another person's shared notes. Class-level
// operations; each runs one signed GET of the base request layer (20 s) on the
// caller's thread, so callers run them off the main thread.
class UserApi {
 public:
  static constexpr const char* kGetUserPath = "/apis/user/getUser";
  static constexpr const char* kGetUserRightsPath = "/apis/user/getUserRights";
  static constexpr const char* kShieldingPath = "/apis/user/updateShieldingUser";

  // The profile reply: `fields` holds "result", "httpResponseStatusCode" and,
  // for a refusal, the reply's own members (its "errorMsg"); `info` is the
  // person parsed from a "msg" dictionary of a successful reply.
  struct ProfileReply {
    Json fields = Json::object();
    std::shared_ptr<User_Infor> info;
  };
  // The privacy list: `fields` as above ("result"; a refusal's members),
  // `infoArray` the items of a successful reply in their order.
  struct PrivacyReply {
    Json fields = Json::object();
    std::vector<UserPrivacyInfo> infoArray;
  };

  // The group service's profile of a person by uid or passport uid; "myUid" is
  // sent only when the current uid has text. Nothing only when the request layer
  // gives nothing; a failed transport gives just its status code.
  static std::optional<ProfileReply> getUserInfoWithUId(const std::string& uid, const std::string& passportId,
                                                        const std::string& currentUId);
  // The learning service's privacy items of a user.
  static std::optional<PrivacyReply> getPrivacyListInfoWithUId(const std::string& uid);
  // The status of the first item of code 8 (subscriptions) or 16 (activity); 0
  // without a reply, for a refusal, or when no item has the code.
  static int64_t getSubscribeRightWithUId(const std::string& uid);
  static int64_t getActivityRightWithUId(const std::string& uid);
  // Hides (status 1) or shows again (0) the shared notes of the persons for the
  // current user. The reply as it came; the single form answers its "result".
  static std::optional<Json> submitHiddenUserNoteStatusWithUIds(const std::string& uids, const std::string& passportIds,
                                                                const std::string& currentUId, int64_t status);
  static bool submitHiddenUserNoteStatusWithUId(const std::string& uid, const std::string& passportId,
                                                const std::string& currentUId, int64_t status);

 private:
  static int64_t rightOfCode(const std::string& uid, int64_t code);
};
