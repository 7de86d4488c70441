#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// The requests that open the mail screens. By name (a page's command,
// "--open-screen") `fromJson` reads the same keys, every mistyped one a fault in
// `faults`.

// The mailbox settings (`MailSettingViewController`): viewType 0 binds a mailbox,
// others change the bound one.
struct MailSettingRequest {
  static constexpr const char* kScreen = "MailSettingViewController";
  int64_t viewType = 0;
  std::vector<std::string> faults;

  Json toJson() const { return Json{{"viewType", viewType}}; }
  static MailSettingRequest fromJson(const Json& arguments);
};

// One mail folder's list (`MailListViewController`): the IMAP folder's name
// (floderName, "INBOX" when empty) and the title shown for it (showFloderName,
// "邮箱" when empty).
struct MailListRequest {
  static constexpr const char* kScreen = "MailListViewController";
  std::string floderName = "INBOX";
  std::string showFloderName = "邮箱";
  std::vector<std::string> faults{};

  Json toJson() const { return Json{{"floderName", floderName}, {"showFloderName", showFloderName}}; }
  static MailListRequest fromJson(const Json& arguments);
};

// A new mail (`MailWriterViewController`).
struct MailWriterRequest {
  static constexpr const char* kScreen = "MailWriterViewController";
  Json toJson() const { return Json::object(); }
  static MailWriterRequest fromJson(const Json&) { return {}; }
};

// The example inbox in its own stack (`MasterViewController`).
struct MailMasterRequest {
  static constexpr const char* kScreen = "MasterViewController";
  Json toJson() const { return Json::object(); }
  static MailMasterRequest fromJson(const Json&) { return {}; }
};
