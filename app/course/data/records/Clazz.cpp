/*
 * Translates a class to and from outside forms: study mode text into its constant, and the class
 * with a course into a JSON descriptor.
 */
#include "app/course/data/records/Clazz.h"

#include "platform/core/Strings.h"

void Clazz::setStudyModeString(const std::string& mode) {
  if (mode == "自由学习") studyMode = kFreeStudy;
  else if (mode == "顺序学习") studyMode = kSequentialStudy;
}

// Course fields come from the argument, not from the class's own `course`. The two flags become
// booleans, so isthirdaq "1" gives true and "0" false.
Json Clazz::chatCourseDescriptor(const Course& course, bool isTeacher) const {
  return Json{{"chatid", chatID},
              {"isretire", isretire != 0},
              {"isthirdaq", Strings::integerValue(isthirdaq) != 0},
              {"imageUrl", course.imageUrl},
              {"courseid", course.ID},
              {"classid", ID},
              {"bbsid", bbsid},
              {"coursename", course.title},
              {"classname", name},
              {"teacherfactor", course.creator},
              {"isMirror", course.isMirror},
              {"isTeacher", isTeacher}};
}
