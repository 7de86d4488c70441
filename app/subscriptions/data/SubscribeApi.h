#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/BaseApi.h"
#include "platform/core/Json.h"

class SpecialTopicInfo;

// One page of a user's special topics.
struct SpecialTopicListAnswer {
  bool result = false;  // false: `refusal` holds the service's dictionary
  int64_t allCount = 0;
  int64_t pageCount = 0;
  int64_t pageSize = 0;
  int64_t page = 0;
  std::vector<std::shared_ptr<SpecialTopicInfo>> infoArray;
  Json refusal;
};

// The service client of resource petal counts, a user's special topics and the
// cancelling of one subscription. Class-level operations; each blocks for one
// request (call it on a background queue) and answers nothing (or false) when
// the transfer failed, the status was not 200 or the body was no JSON object.
class SubscribeApi : public BaseApi {
 public:
  static constexpr const char* kHisSpecialListPath = "/apis/special/getHisSpecialList";
  static constexpr const char* kCancelSubscribePath = "/apis/subscribe/cancelSubscribe.jspx";
  static constexpr int64_t kSpecialTopicPageSize = 30;
  static constexpr const char* kUserOperLogSectionPath = "/apis/log/getUserOperLogSection.jspx";

  // The special topics a user made, page by page from 1. The viewed user's
  // passport uid is accepted and not sent: "hisUid" names the user.
  static std::optional<SpecialTopicListAnswer> getUserCreatedZhuanTiListWithPUId(const std::string& puid,
                                                                                  const std::string& uid,
                                                                                  const std::string& currentPUId,
                                                                                  int64_t pageNum);
  // The same, narrowed to a keyword (none sent when it is empty).
  static std::optional<SpecialTopicListAnswer> searchUserCreatedZhuanTiListWithPUId(
      const std::string& puid, const std::string& uid, const std::string& currentPUId,
      const std::optional<std::string>& keyWord, int64_t pageNum);

  // The section page of a recently used special topic or journal ("key" its site
  // id): the answer's "data" when its "result" is 1 and "data" is an object.
  // Empty values are not sent.
  static std::optional<Json> getUserOperLogSection(const std::string& uid, const std::string& cataid,
                                                   const std::string& key);

  // Cancels one subscription; the answer's "result" as a flag, false when nothing
  // came back.
  static bool deleteSubscribeFromCloudWithUId(const std::string& uid, const std::string& resUid,
                                              const std::string& cataId);
};
