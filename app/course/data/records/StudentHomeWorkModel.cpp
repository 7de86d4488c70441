#include "app/course/data/records/StudentHomeWorkModel.h"

#include <cmath>

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"

namespace {

std::string homeWorkText(const Json& item, const char* lower, const char* camel) {
  if (auto text = DictionaryValues::optionalText(item, lower)) return *text;
  return DictionaryValues::text(item, camel);
}

std::optional<double> homeWorkNumber(const Json& item, const char* key) {
  auto number = DictionaryValues::number(item, key);
  if (!number || !number->is_number()) return std::nullopt;
  const double value = number->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::shared_ptr<StudentHomeWorkModel> StudentHomeWorkModel::encapsulationFromDic(const Json& item) {
  auto model = std::make_shared<StudentHomeWorkModel>();
  if (!item.is_object()) return model;
  model->ID = DictionaryValues::text(item, "id");
  if (auto task = homeWorkNumber(item, "taskrefid"); task && std::fabs(*task) < 9.0e18)
    model->taskID = static_cast<int64_t>(*task);
  model->clazzID = DictionaryValues::text(item, "classid");
  model->courseID = homeWorkText(item, "courseid", "courseId");
  model->courseName = DictionaryValues::text(item, "coursename");
  model->coursePic = DictionaryValues::text(item, "coursecover");
  model->workTitle = DictionaryValues::text(item, "title");
  model->status = DictionaryValues::text(item, "status");
  model->createTime = DictionaryValues::text(item, "taskcreatetime");
  model->openTime = DictionaryValues::text(item, "taskopentime");
  model->endTime = DictionaryValues::text(item, "taskendtime");
  model->doHomeWorkUrl = DictionaryValues::text(item, "dotaskurl");
  model->PCTest = homeWorkText(item, "clientexam", "clientExam");
  model->finishstandard = homeWorkNumber(item, "finishstandard");
  return model;
}
