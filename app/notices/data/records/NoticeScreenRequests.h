#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/Json.h"

// The requests that open the notices area's screens. `toJson` carries the fields
// under their own names; `fromJson` reads them where a screen is opened by name (a
// page's command, a push, "--open-screen"), every missing or mistyped field a
// fault in `faults`.

// The page of one notice (`NoticeReplyListViewController`): the notice by its id,
// with what the opener knows of it already (`notice`, shown until the page loads
// its own), in reply mode (the reply bar) unless isReplyMode is false, whether the
// user had read it, a top-bar title in place of the page's own, and for a homework
// notice of a class chat the class. By name "noticeId" is required and "notice" is
// a forwarded notice card.
struct NoticeReplyListRequest {
  static constexpr const char* kScreen = "NoticeReplyListViewController";
  std::string noticeId;
  std::shared_ptr<NoticeInfo> notice{};
  bool isReplyMode = true;
  int64_t isRead = 0;
  std::string toolbarTitle{};
  bool isHomeWorkNotice = false;
  std::string classId{};
  std::vector<std::string> faults{};

  Json toJson() const;
  static NoticeReplyListRequest fromJson(const Json& arguments);
};

// The notices list (`NotificationsViewController`): dataType 0 the received, 1 the
// sent notices; from a course home (isOk) the course's tag (CouseId) and its
// classes (CourseList, {"ID", "name", "chatID"} each).
struct NotificationsRequest {
  static constexpr const char* kScreen = "NotificationsViewController";
  bool isOk = false;
  std::string CouseId{};
  Json CourseList = Json::array();
  int64_t dataType = 0;
  std::vector<std::string> faults{};

  Json toJson() const;
  static NotificationsRequest fromJson(const Json& arguments);
};

// The read and unread receivers of a notice (`NoticeReadCountViewController`),
// with the counts known so far; "noticeId" is required by name.
struct NoticeReadCountRequest {
  static constexpr const char* kScreen = "NoticeReadCountViewController";
  std::string noticeId;
  int64_t countAll = 0;
  int64_t countRead = 0;
  std::vector<std::string> faults{};

  Json toJson() const {
    Json json{{"noticeId", noticeId}};
    if (countAll > 0) json["countAll"] = countAll;
    if (countRead > 0) json["countRead"] = countRead;
    return json;
  }
  static NoticeReadCountRequest fromJson(const Json& arguments);
};

// The group and class picker (`SelectGroupViewController`): groupType 1 the
// user's groups, 0 the classes; whether groups and their members are picked; what
// the confirmation does (nextAction, `SelectGroupConfirm`'s numbers: 1 hands the
// picks back); a homework's receivers; the persons chosen already.
struct SelectGroupRequest {
  static constexpr const char* kScreen = "SelectGroupViewController";
  int64_t groupType = 0;
  bool isSelectMode = true;
  bool memberIsSelectMode = true;
  int64_t nextAction = 1;
  bool isSendHomeWorkNotic = false;
  std::vector<std::shared_ptr<PersonInfo>> selectedGroupPersonArray{};
  std::vector<std::string> faults{};

  Json toJson() const;
  static SelectGroupRequest fromJson(const Json& arguments);
};

// The homework composer (`SendHomeWorkViewController`): the course and its
// classes, {"id", "name", "chatid"} each as a page sends them.
struct HomeworkComposerRequest {
  static constexpr const char* kScreen = "SendHomeWorkViewController";
  std::string courseID;
  Json clazzList = Json::array();
  std::vector<std::string> faults{};

  Json toJson() const { return Json{{"courseID", courseID}, {"clazzList", clazzList}}; }
  static HomeworkComposerRequest fromJson(const Json& arguments);
};

// The older notice reading screen: the notice as handed over, or, opened by name
// with only an id (or nothing), the notice the screen loads itself: the one of
// that id, else the user's newest received notice.
struct NoticeReadRequest {
  static constexpr const char* kScreen = "NoticeReadViewController";
  std::shared_ptr<NoticeInfo> noticeInfo;
  std::string noticeId;

  Json toJson() const {
    return Json{{"noticeId", noticeInfo ? noticeInfo->noticeId : noticeId}};
  }
  static NoticeReadRequest fromJson(const Json& arguments) {
    NoticeReadRequest request;
    if (arguments.is_object() && arguments.contains("noticeId") && arguments["noticeId"].is_string())
      request.noticeId = arguments["noticeId"].get<std::string>();
    return request;
  }
};

// The screens this area opens by name whose owners are not built yet, with the
// arguments they are handed.
struct NoticeScreenNames {
  // The read and unread receivers of a notice: {"noticeId"}.
  static constexpr const char* kReadCount = "NoticeReadCountViewController";
  // The picture viewer: {"arrPreviewImg", "curIndex", "deleteHidden", "isCanZoom", "image_url_type"}.
  static constexpr const char* kImagePreview = "ImagePreviewViewController";
};
