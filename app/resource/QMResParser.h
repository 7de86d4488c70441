#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

class QMResInfo;

// Reads what a resource record's category and JSON say about it. Stateless; any
// thread.
class QMResParser {
 public:
  // The display title from the category's title field of the record's JSON (a
  // course's name for courses); nothing when the JSON is no object, the category
  // is empty or has no title field.
  static std::optional<std::string> titelForSiteInRes(const QMResInfo& res);
  // "name", "imageUrl" and "teacherName" of a course record, each the empty text
  // when missing. A course is taught when its key contains "tea"; a studied
  // course reads them from the first element of its "course" object's "data".
  static Json parseCourseCommonInfoWithInfo(const QMResInfo& res);
};
