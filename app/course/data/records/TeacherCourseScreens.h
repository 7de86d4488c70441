#pragma once

#include <memory>
#include <string>

#include "app/course/data/records/Course.h"
#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// A screen of a taught course opened with the course as the opener has it (id and
// title at least; the cover, the teacher's name and the mirror flag where known). By
// name the JSON keys are "courseId" (required), "title", "imageUrl", "creator" and
// "isMirror"; a request read with faults opens the screen's empty state. `Self`
// names the screen (`Self::kScreen`).
template <class Self>
struct TaughtCourseRequest {
  std::shared_ptr<Course> course;
  bool faulty = false;

  Json toJson() const {
    if (!course) return Json::object();
    return Json{{"courseId", course->ID},
                {"title", course->title},
                {"imageUrl", course->imageUrl},
                {"creator", course->creator},
                {"isMirror", course->isMirror}};
  }
  static Self fromJson(const Json& arguments) {
    RequestFields fields(RequestFields::objectOrEmpty(arguments), Self::kScreen);
    Self request;
    request.course = std::make_shared<Course>();
    request.course->ID = fields.text("courseId");
    request.course->title = fields.optionalText("title");
    request.course->imageUrl = fields.optionalText("imageUrl");
    request.course->creator = fields.optionalText("creator");
    request.course->isMirror = fields.optionalFlag("isMirror");
    request.course->courseType = Course::kTaught;
    request.faulty = !fields.logFaults();
    return request;
  }
};

// The chapter directory of a taught course.
struct TeacherDirectoryRequest : TaughtCourseRequest<TeacherDirectoryRequest> {
  static constexpr const char* kScreen = "DirForTeaViewController";
};
