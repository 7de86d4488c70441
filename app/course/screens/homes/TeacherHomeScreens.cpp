#include "app/course/screens/homes/TeacherHomeScreens.h"

#include "app/course/screens/homes/DirForTeaViewController.h"
#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/homes/TeacherCourseCustomWeb.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"

std::shared_ptr<Course> TeacherHomeScreens::courseOfArguments(const Json& arguments) {
  const Json args = arguments.is_object() ? arguments : Json::object();
  auto course = std::make_shared<Course>();
  course->ID = DictionaryValues::text(args, "courseId");
  course->title = DictionaryValues::text(args, "title");
  course->imageUrl = DictionaryValues::text(args, "imageUrl");
  course->creator = DictionaryValues::text(args, "creator");
  course->isMirror = DictionaryValues::flag(args, "isMirror");
  course->courseType = Course::kTaught;
  return course;
}

std::shared_ptr<UIViewController> TeacherHomeScreens::makeClassChat(const Course& course, const Clazz& clazz) {
  const Json chatCourse = clazz.chatCourseDescriptor(course, true);
  return ScreenMakers::make("SimpleChatViewController",
                            Json{{"chatter", clazz.chatID}, {"conversationType", 1}, {"chatCourse", chatCourse}});
}

void TeacherHomeScreens::install() {
  ScreenMakers::registerMaker(NewTeacherCourseDetailViewController::kScreen,
                              [](const Json& arguments) -> std::shared_ptr<UIViewController> {
                                return NewTeacherCourseDetailViewController::initWithCourse(courseOfArguments(arguments));
                              });
  TeacherCourseCustomWeb::install();
  // The chapter directory of a taught course, by its "courseId" and "title".
  ScreenMakers::registerMaker(DirForTeaViewController::kScreen,
                              [](const Json& arguments) -> std::shared_ptr<UIViewController> {
                                return DirForTeaViewController::initWithCourse(courseOfArguments(arguments));
                              });
}
