#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/data/records/CloudReply.h"

class CSResourceInfor;
class CloudStorgeInfor;
class HttpRequest;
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

  static std::string diskStatePath();
  static std::string diskOpenPath(const std::string& name);
  static std::string diskClosePath();
  static constexpr const char* kPrecheckPath = "/apis/yunfile/yunCrcsState.jspx";
  static constexpr const char* kUploadPath = "/apis/yunfile/iUploadFiles.jspx";

  // The body of a 200 reply that is not empty; nothing otherwise. Blocks.
  static std::optional<std::string> get(const std::string& pathAndQuery);
  // The same test on an answer that came some other way.
  static std::optional<std::string> bodyOf(const HttpResponse& response);
  // A list request's "msg". Blocks.
  static std::optional<CloudReply::ListMessage> listMessage(const std::string& pathAndQuery);
  // The popular disks' request, answered on the main queue.
  static void hotListAsync(int64_t page, std::function<void(std::optional<CloudReply::ListMessage>)> done);
  // My disk's name and public state after a state, publish or withdraw request;
  // nothing when the request or its reply fails. Blocks.
  static std::optional<CloudStorgeInfor> myDiskRequest(const std::string& pathAndQuery);
  // The fingerprints among the books' that the service holds already; nothing
  // when the pre-check fails. Books without a fingerprint are not sent. Blocks.
  static std::optional<std::vector<std::string>> knownFingerprints(const CloudReply::Files& books);
  // The multipart upload of a task's file (read from `path`) with its suffix and
  // name; empty address when no host is set.
  static HttpRequest uploadRequest(const CSResourceInfor& task, const std::string& path);

  // The delete of one of my files: true only for "result" 1. Blocks.
  static bool deleteFile(int64_t fileID);
};
