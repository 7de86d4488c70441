#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/course/data/records/Course.h"
#include "app/course/data/records/TeacherCourseScreens.h"
#include "app/course/data/records/VerificationModel.h"
#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The course screens as other screens open them through the screen makers. By name
// ("--open-screen") their fields come as JSON, read with the request's fields: a
// missing required field or a mistyped one is a fault, and a request read with
// faults opens the screen's empty state.

// The sign-in page of a scanned class code. JSON {"signID", "signTime"}, both
// required.
struct CheckResultRequest {
  static constexpr const char* kScreen = "CheckResultViewController";
  std::string signID;
  std::string signTime;
  bool faulty = false;

  Json toJson() const { return Json{{"signID", signID}, {"signTime", signTime}}; }
  static CheckResultRequest fromJson(const Json& arguments) {
    RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
    CheckResultRequest request{fields.text("signID"), fields.text("signTime")};
    request.faulty = !fields.logFaults();
    return request;
  }
};

// The home of a taught course.
struct TeacherCourseHomeRequest : TaughtCourseRequest<TeacherCourseHomeRequest> {
  static constexpr const char* kScreen = "NewTeacherCourseDetailViewController";
};

// A chapter's work page: its address and title, and whether the course's work list
// is refreshed as it opens. JSON {"workUrl" (required), "worktitle", "refreshHomeWork"}.
struct ChapterWorkRequest {
  static constexpr const char* kScreen = "ChapterWorkViewController";
  std::string workUrl;
  std::string worktitle;
  bool refreshHomeWork = false;
  bool faulty = false;

  Json toJson() const { return Json{{"workUrl", workUrl}, {"worktitle", worktitle}, {"refreshHomeWork", refreshHomeWork}}; }
  static ChapterWorkRequest fromJson(const Json& arguments) {
    RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
    ChapterWorkRequest request;
    request.workUrl = fields.text("workUrl");
    request.worktitle = fields.optionalText("worktitle");
    request.refreshHomeWork = fields.optionalFlag("refreshHomeWork");
    request.faulty = !fields.logFaults();
    return request;
  }
};

// The captcha page of the course service's demand. JSON: the demand's fields
// ("verify_png_path" required, "unlock_form_path", "unlock_form_ucodename", "error",
// "error_desc", "locked_ip").
struct VerificationCodeRequest {
  static constexpr const char* kScreen = "VerificationCodeViewController";
  VerificationModel demand;
  bool faulty = false;

  Json toJson() const {
    return Json{{"error", demand.error},
                {"error_desc", demand.error_desc},
                {"locked_ip", demand.locked_ip},
                {"unlock_form_path", demand.unlock_form_path},
                {"unlock_form_ucodename", demand.unlock_form_ucodename},
                {"verify_png_path", demand.verify_png_path}};
  }
  static VerificationCodeRequest fromJson(const Json& arguments) {
    RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
    VerificationCodeRequest request;
    request.demand.verify_png_path = fields.text("verify_png_path");
    request.demand.unlock_form_path = fields.optionalText("unlock_form_path");
    request.demand.unlock_form_ucodename = fields.optionalText("unlock_form_ucodename");
    request.demand.error = fields.optionalText("error");
    request.demand.error_desc = fields.optionalText("error_desc");
    request.demand.locked_ip = fields.optionalText("locked_ip");
    request.faulty = !fields.logFaults();
    return request;
  }
};

// The older course screens, each on the user's first class, course or plan (none
// takes fields but the work list's kind).
struct ClassDiscussionsRequest {
  static constexpr const char* kScreen = "MyClassDiscussViewController";
  Json toJson() const { return Json::object(); }
  static ClassDiscussionsRequest fromJson(const Json&) { return {}; }
};
struct ClassNoticeComposerRequest {
  static constexpr const char* kScreen = "PublishNoticeViewController";
  Json toJson() const { return Json::object(); }
  static ClassNoticeComposerRequest fromJson(const Json&) { return {}; }
};
struct OlderCourseHomeRequest {
  static constexpr const char* kScreen = "CourseDetailViewController";
  Json toJson() const { return Json::object(); }
  static OlderCourseHomeRequest fromJson(const Json&) { return {}; }
};
struct CourseListRequest {
  static constexpr const char* kScreen = "StudentClazzViewController";
  Json toJson() const { return Json::object(); }
  static CourseListRequest fromJson(const Json&) { return {}; }
};
struct RenameLessonPlanRequest {
  static constexpr const char* kScreen = "EditLessonPlanViewController";
  Json toJson() const { return Json::object(); }
  static RenameLessonPlanRequest fromJson(const Json&) { return {}; }
};
struct OlderTeacherCourseHomeRequest {
  static constexpr const char* kScreen = "TeacherCourseDetailViewController";
  Json toJson() const { return Json::object(); }
  static OlderTeacherCourseHomeRequest fromJson(const Json&) { return {}; }
};
// The work list (conType 0) or the exam list (1). JSON {"conType"}.
struct WorkListRequest {
  static constexpr const char* kScreen = "StudentHomeWorkViewController";
  int64_t conType = 0;
  bool faulty = false;

  Json toJson() const { return Json{{"conType", conType}}; }
  static WorkListRequest fromJson(const Json& arguments) {
    RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
    WorkListRequest request;
    request.conType = fields.optionalInteger("conType");
    request.faulty = !fields.logFaults();
    return request;
  }
};
