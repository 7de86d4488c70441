#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// One task message of the student's work or exam list, as the task message list
// sends it. Texts are read tolerantly (a number as its decimal text, anything else
// as empty); the two numbers are absent when the item holds no number.
class StudentHomeWorkModel {
 public:
  std::string ID;                     // the message's id
  std::optional<int64_t> taskID;      // the task's id; the exam id of the start check
  std::string clazzID;
  std::string courseID;
  std::string courseName;
  std::string coursePic;
  std::string workTitle;
  std::string status;                 // "0" or "1": the reminder still counts
  std::string createTime;             // milliseconds since 1970
  std::string openTime;               // milliseconds since 1970
  std::string endTime;                // milliseconds since 1970
  std::string doHomeWorkUrl;
  std::string PCTest;                 // "0": the exam may be taken on the phone
  std::optional<double> finishstandard;  // task points required first, in percent

  // The record of one list item. The service's items spell the course id and the
  // phone flag either "courseid"/"clientexam" or "courseId"/"clientExam"; both are
  // read, the lower-case spelling first.
  static std::shared_ptr<StudentHomeWorkModel> encapsulationFromDic(const Json& item);
  // Status "0" or "1": the row shows the reminder mark and offers to clear it.
  bool remindable() const { return status == "0" || status == "1"; }
};
