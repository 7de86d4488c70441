#pragma once

#include <memory>
#include <string>

#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

// The student's home of one class, as every opener hands it over: the class with
// its course (id, title, cover, mirror flag; the board id and the questions flag
// where the opener has them). By name ("--open-screen") the same fields come as
// JSON; without a class id the home looks up the user's first studied class.
struct StudentCourseDetailRequest {
  static constexpr const char* kScreen = "StudentCourseDetailViewController";
  std::shared_ptr<Clazz> clazz;

  Json toJson() const {
    return Json{{"classId", clazz ? clazz->ID : ""}, {"courseId", clazz && clazz->course ? clazz->course->ID : ""}};
  }
  static StudentCourseDetailRequest fromJson(const Json& arguments) {
    StudentCourseDetailRequest request;
    request.clazz = std::make_shared<Clazz>();
    if (!arguments.is_object()) return request;
    const auto text = [&](const char* key) { return DictionaryValues::text(arguments, key); };
    request.clazz->ID = text("classId");
    request.clazz->bbsid = text("bbsid");
    request.clazz->isthirdaq = text("isthirdaq");
    Course& course = *request.clazz->course;
    course.ID = text("courseId");
    course.title = text("title");
    course.imageUrl = text("imageUrl");
    course.bbsid = request.clazz->bbsid;
    const Json* mirror = DictionaryValues::member(arguments, "isMirror");
    course.isMirror = mirror && JsonValues::flag(*mirror);
    course.courseType = Course::kStudied;
    return request;
  }
};

// The class notices of a course class, read by a member (the older course home
// opens them). By name: {"classId", "courseId", "courseType"}; without a class id
// the list looks up the user's first studied class.
struct NoticeListRequest {
  static constexpr const char* kScreen = "NoticeListViewController";
  std::shared_ptr<Course> course;
  std::shared_ptr<Clazz> clazz;

  Json toJson() const {
    return Json{{"classId", clazz ? clazz->ID : ""},
                {"courseId", course ? course->ID : ""},
                {"courseType", course ? course->courseType : Course::kStudied}};
  }
  static NoticeListRequest fromJson(const Json& arguments) {
    NoticeListRequest request;
    request.course = std::make_shared<Course>();
    request.clazz = std::make_shared<Clazz>();
    if (!arguments.is_object()) return request;
    const auto text = [&](const char* key) { return DictionaryValues::text(arguments, key); };
    request.clazz->ID = text("classId");
    request.course->ID = text("courseId");
    if (const Json* type = DictionaryValues::member(arguments, "courseType")) request.course->courseType = JsonValues::integer(*type);
    request.clazz->course = request.course;
    return request;
  }
};
