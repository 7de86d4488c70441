#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/BaseApi.h"
#include "app/group/data/GroupAPIResult.h"
#include "platform/core/Json.h"

// The request frame of the group service's clients (GroupAPI, GroupTopicsApi): the
// service's addresses and its signed GET and POST.
class GroupApiRequests : public BaseApi {
 public:
  using Images = std::vector<std::vector<uint8_t>>;
  using Reply = std::optional<Json>;
  using Result = std::optional<GroupAPIResult>;

  static Reply httpGetWithUrl(const std::string& url, const Json& params, bool useToken);

 protected:
  static std::string groupUrl(const char* path);
  static Reply get(const char* path, const Json& params);
  static Reply post(const std::string& url, const Json& query, const Json& body, bool multiFileMode);
};
