#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/BaseApi.h"
#include "platform/core/Json.h"

class FlowerConfigInfo;
class PetalInfo;

// A fetched flower configuration.
struct FlowerConfigAnswer {
  int64_t vs = 0;
  std::shared_ptr<FlowerConfigInfo> flowerConfig;
};

// The counts of persons for their petal badges.
struct PersonPetalAnswer {
  bool result = false;  // false: `reply` is the service's answer as it came
  std::vector<std::shared_ptr<PetalInfo>> infolist;
  Json reply;
};

// The petal counts of resources, by resource uid.
struct PetalInfoListAnswer {
  // False when the service refused; `refusal` is then its dictionary as it came
  // (with its "errorMsg"), and the list is empty.
  bool result = false;
  std::vector<std::shared_ptr<PetalInfo>> petalInfoList;
  Json refusal;
};

// The service client of the flower configuration (user host) and of the counts
// behind the petal badges (group host). Class-level operations, each one signed
// GET that blocks its thread (call them on a background queue).
class PetalApi : public BaseApi {
 public:
  static constexpr const char* kRecDatasCntsPath = "/apis/app/getRecDatasCnts.jspx";
  static constexpr const char* kSuperFlowerConfigsPath = "/apis/user/getSuperFlowerConfigs";
  static constexpr const char* kUsersTongPath = "/apis/user/getUsersTong";

  // The configuration's version object ("msg") when "result" is true and "msg" is
  // an object.
  static std::optional<Json> getFlowerConfigsVersionWithType(int64_t type);
  static std::optional<Json> getFlowerConfigsVersionFromServer() { return getFlowerConfigsVersionWithType(1); }
  // The server's version number; -1 when nothing came back.
  static int64_t getFlowerConfigsVersionNumFromServer();

  // The configuration of a type, with its stamp set to 4 (an empty configuration
  // when "msg" is no object); nothing when no answer came or "result" is not true.
  static std::optional<FlowerConfigAnswer> getFlowerConfigInfoWithType(int64_t type);
  static std::optional<FlowerConfigAnswer> getFlowerConfigsInfoFromServer() { return getFlowerConfigInfoWithType(0); }

  // The counts of the users of `uids` (course-platform) and `puids` (passport),
  // one record per entry of "data"."list".
  static std::optional<PersonPetalAnswer> getPetalInfoWithUUID(const std::string& uid, const std::string& uids,
                                                              const std::string& puids);
  static std::optional<PersonPetalAnswer> getMyPetalInfoWithUUID(const std::string& uid) {
    return getPetalInfoWithUUID(uid, uid, "");
  }
  // The petal counts of resources. `resUids`: each uid followed by ",". The ids
  // go as a form field, the category in the signed query and the form.
  static std::optional<PetalInfoListAnswer> getPetalInfoWithResUids(const std::string& resUids,
                                                                     const std::string& categoryId);
};
