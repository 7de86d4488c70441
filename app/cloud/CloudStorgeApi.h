#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/cloud/records/CloudReply.h"

struct HttpResponse;

// The cloud disk's requests: plain GETs to the mobile-site host
// (`OpacUserConfigInfo::getWebDomain`) under "/apis/yunfile/", without a
// signature; the service knows the user by the login cookie of the shared HTTP
// client. Text parameters are percent-encoded, numbers decimal.
class CloudStorgeApi {
 public:
  static constexpr int kPageSize = 25;
  static constexpr double kTimeout = 20;
  static constexpr const char* kNetErrorText = "亲，您的网络出错了哦";

  // The host with its scheme ("http://" unless the setting names one) and the path.
  static std::string serviceAddress(const std::string& pathAndQuery);

  static std::string hotListPath(int64_t page);
  static std::string myListPath(int64_t page);
  static std::string diskFilesPath(int64_t diskID, int64_t page);
  // `field` 1 files, 2 disks.
  static std::string searchPath(const std::string& words, int64_t field, int64_t page);
  static std::string deletePath(int64_t fileID);

  // The body of a 200 reply that is not empty; nothing otherwise. Blocks.
  static std::optional<std::string> get(const std::string& pathAndQuery);
  // The same test on an answer that came some other way.
  static std::optional<std::string> bodyOf(const HttpResponse& response);
  // A list request's "msg". Blocks.
  static std::optional<CloudReply::ListMessage> listMessage(const std::string& pathAndQuery);
  // The popular disks' request, answered on the main queue.
  static void hotListAsync(int64_t page, std::function<void(std::optional<CloudReply::ListMessage>)> done);
  // The delete of one of my files: true only for "result" 1. Blocks.
  static bool deleteFile(int64_t fileID);
};
