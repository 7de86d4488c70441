#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class CloudStorgeInfor;

// The disk files and search results screen as other screens open it by name.
// Without a disk, a file list (type 0) shows the first popular disk.
struct CSResourceListRequest {
  static constexpr const char* kScreen = "CSResourceListViewController";
  std::shared_ptr<CloudStorgeInfor> csDataInfo;
  int64_t cslistType = 0;  // 0 one disk's files, 1 search results
  std::string csSearchWords;
  int64_t csSearchField = 1;  // 1 files, 2 disks

  Json toJson() const;
  static CSResourceListRequest fromJson(const Json& arguments);
};

// The contribution history as the book store (books) and the audio-book screen
// (audio books) open it; opened by name without a host, the mobile-site host.
struct UploadHistoryRequest {
  static constexpr const char* kScreen = "UploadHistoryCon";
  std::string webDomain;
  int32_t uploadItemType = 1;  // 1 books, 2 audio books

  Json toJson() const;
  static UploadHistoryRequest fromJson(const Json& arguments);
};

// The cloud disk's home: the popular disks and the search field. No fields.
struct CloudStorgeRequest {
  static constexpr const char* kScreen = "CloudStorgeViewController";
  Json toJson() const { return Json::object(); }
  static CloudStorgeRequest fromJson(const Json&) { return {}; }
};
