#include "app/account/data/service/UserApi.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "platform/core/DictionaryValues.h"

namespace {

bool userApiSucceeded(const Json& reply) { return DictionaryValues::flag(reply, "result"); }

}  // namespace

std::optional<UserApi::ProfileReply> UserApi::getUserInfoWithUId(const std::string& uid, const std::string& passportId,
                                                                 const std::string& currentUId) {
  Json params{{"uid", uid}, {"puid", passportId}};
  if (!currentUId.empty()) params["myUid"] = currentUId;
  auto reply = BaseApi::httpGetWithUrl(ServiceHosts::urlForKey(ServiceHosts::kGroupHostKey, kGetUserPath), params,
                                       true, true);
  if (!reply) return std::nullopt;
  ProfileReply profile;
  if (!userApiSucceeded(*reply)) {
    profile.fields = std::move(*reply);
    return profile;
  }
  profile.fields = Json{{"result", true},
                        {BaseApi::kStatusCodeKey, DictionaryValues::integer(*reply, BaseApi::kStatusCodeKey)}};
  const auto msg = reply->find("msg");
  if (msg != reply->end() && msg->is_object()) profile.info = User_Infor::parserUserInfo(*msg);
  return profile;
}

std::optional<UserApi::PrivacyReply> UserApi::getPrivacyListInfoWithUId(const std::string& uid) {
  auto reply = BaseApi::httpGetWithUrl(ServiceHosts::urlForKey(ServiceHosts::kUserHostKey, kGetUserRightsPath),
                                       Json{{"uid", uid}}, true);
  if (!reply) return std::nullopt;
  PrivacyReply privacy;
  if (!userApiSucceeded(*reply)) {
    privacy.fields = std::move(*reply);
    return privacy;
  }
  privacy.fields = Json{{"result", true}};
  privacy.infoArray = UserPrivacyInfo::listFromMsg(reply->value("msg", Json()));
  return privacy;
}

int64_t UserApi::rightOfCode(const std::string& uid, int64_t code) {
  const auto privacy = getPrivacyListInfoWithUId(uid);
  if (!privacy || !userApiSucceeded(privacy->fields)) return 0;
  return UserPrivacyInfo::statusOfCode(privacy->infoArray, code);
}

int64_t UserApi::getSubscribeRightWithUId(const std::string& uid) {
  return rightOfCode(uid, UserPrivacyInfo::kSubscribeRightCode);
}

int64_t UserApi::getActivityRightWithUId(const std::string& uid) {
  return rightOfCode(uid, UserPrivacyInfo::kActivityRightCode);
}

std::optional<Json> UserApi::submitHiddenUserNoteStatusWithUIds(const std::string& uids, const std::string& passportIds,
                                                                const std::string& currentUId, int64_t status) {
  const Json params{{"uid", currentUId}, {"suids", uids}, {"psuids", passportIds}, {"status", status}};
  return BaseApi::httpGetWithUrl(ServiceHosts::urlForKey(ServiceHosts::kGroupHostKey, kShieldingPath), params, true);
}

bool UserApi::submitHiddenUserNoteStatusWithUId(const std::string& uid, const std::string& passportId,
                                                const std::string& currentUId, int64_t status) {
  const auto reply = submitHiddenUserNoteStatusWithUIds(uid, passportId, currentUId, status);
  return reply && reply->is_object() && userApiSucceeded(*reply);
}
