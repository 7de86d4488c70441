#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"

// The requests that open the me area's screens. By name (a push, "--open-screen")
// `fromJson` reads the same keys, every mistyped one a fault in `faults`.

// The me page (`UserCenterViewController`): the root makes one and keeps it.
struct UserCenterRequest {
  static constexpr const char* kScreen = "UserCenterViewController";
  Json toJson() const { return Json::object(); }
  static UserCenterRequest fromJson(const Json&) { return {}; }
};

// The message centre (`QMMessageCenterViewController`).
struct MessageCentreRequest {
  static constexpr const char* kScreen = "QMMessageCenterViewController";
  Json toJson() const { return Json::object(); }
  static MessageCentreRequest fromJson(const Json&) { return {}; }
};

// The feedback conversation (`UserFeedbackViewController`), optionally with a first
// message prepared: {"feedbackContent", "feedbackType", "feedbackInfo"}.
struct UserFeedbackRequest {
  static constexpr const char* kScreen = "UserFeedbackViewController";
  Json messageToFeedback;  // an object, else null
  std::vector<std::string> faults;

  Json toJson() const {
    Json json = Json::object();
    if (messageToFeedback.is_object()) json["messageToFeedback"] = messageToFeedback;
    return json;
  }
  static UserFeedbackRequest fromJson(const Json& arguments);
};

// A rich-text message of the service (`QMRichTextMessageBrowser`): its title and
// its HTML content.
struct RichTextMessageRequest {
  static constexpr const char* kScreen = "QMRichTextMessageBrowser";
  std::string toolbarTitle;
  std::string webContent;
  std::vector<std::string> faults{};

  Json toJson() const { return Json{{"toolbarTitle", toolbarTitle}, {"webContent", webContent}}; }
  static RichTextMessageRequest fromJson(const Json& arguments);
};

// The borrowing links of the user's libraries (`BorrowInforViewController`):
// {"showName", "opaclendurl"} each.
struct BorrowInfoRequest {
  static constexpr const char* kScreen = "BorrowInforViewController";
  Json urls = Json::array();
  std::vector<std::string> faults;

  Json toJson() const { return Json{{"urls", urls}}; }
  static BorrowInfoRequest fromJson(const Json& arguments);
};

// The study history page (`StudyHistoryWebViewController`) at its address.
struct StudyHistoryRequest {
  static constexpr const char* kScreen = "StudyHistoryWebViewController";
  std::string remoteUrl;
  std::vector<std::string> faults;

  Json toJson() const { return Json{{"remoteUrl", remoteUrl}}; }
  static StudyHistoryRequest fromJson(const Json& arguments);
};

// The screens without arguments: the invitation code change, the settings, "关于"
// and its feature guide.
struct ChangeInvitationCodeRequest {
  static constexpr const char* kScreen = "ChangeInvitationCodeViewController";
  Json toJson() const { return Json::object(); }
  static ChangeInvitationCodeRequest fromJson(const Json&) { return {}; }
};
struct SetupRequest {
  static constexpr const char* kScreen = "SetupViewController";
  Json toJson() const { return Json::object(); }
  static SetupRequest fromJson(const Json&) { return {}; }
};
struct AboutRequest {
  static constexpr const char* kScreen = "AboutViewController";
  Json toJson() const { return Json::object(); }
  static AboutRequest fromJson(const Json&) { return {}; }
};
struct UserGuideRequest {
  static constexpr const char* kScreen = "UserGuideViewController";
  Json toJson() const { return Json::object(); }
  static UserGuideRequest fromJson(const Json&) { return {}; }
};
