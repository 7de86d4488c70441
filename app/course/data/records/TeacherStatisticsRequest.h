#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/sendClazzInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"

// The class statistics pages of a taught course, as the course homes open them:
// the opener's own class list (shared, never copied or changed by the pages), the
// course, the current class and the opener that gets the class back. By name with
// JSON ({"courseId", "title", "clazzArray": [{"ID", "name", "bbsid"}], "curClazzId"})
// there is no opener to hand the class to.
struct TeacherStatisticsRequest {
  static constexpr const char* kScreen = "TeacherCourseCustomWeb";
  using ClazzList = std::vector<std::shared_ptr<Clazz>>;
  std::shared_ptr<const ClazzList> clazzArray;
  std::shared_ptr<Course> course;
  std::shared_ptr<Clazz> curClazz;
  std::shared_ptr<sendClazzInfo> delegate;

  Json toJson() const {
    Json classes = Json::array();
    if (clazzArray)
      for (const auto& clazz : *clazzArray)
        if (clazz) classes.push_back(Json{{"ID", clazz->ID}, {"name", clazz->name}, {"bbsid", clazz->bbsid}});
    return Json{{"courseId", course ? course->ID : ""},
                {"title", course ? course->title : ""},
                {"clazzArray", classes},
                {"curClazzId", curClazz ? curClazz->ID : ""}};
  }
  static TeacherStatisticsRequest fromJson(const Json& arguments) {
    TeacherStatisticsRequest request;
    if (!arguments.is_object()) return request;
    const auto text = [](const Json& object, const char* key) { return DictionaryValues::text(object, key); };
    request.course = std::make_shared<Course>();
    request.course->ID = text(arguments, "courseId");
    request.course->title = text(arguments, "title");
    request.course->courseType = Course::kTaught;
    auto classes = std::make_shared<ClazzList>();
    const std::string current = text(arguments, "curClazzId");
    if (const Json* list = DictionaryValues::member(arguments, "clazzArray"); list && list->is_array()) {
      for (const Json& item : *list) {
        auto clazz = std::make_shared<Clazz>();
        clazz->ID = text(item, "ID");
        clazz->name = text(item, "name");
        clazz->bbsid = text(item, "bbsid");
        clazz->course = request.course;
        if (!current.empty() && clazz->ID == current) request.curClazz = clazz;
        classes->push_back(std::move(clazz));
      }
    }
    request.clazzArray = std::move(classes);
    return request;
  }
};
