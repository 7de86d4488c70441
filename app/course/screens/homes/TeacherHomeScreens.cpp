/*
 * Connects typed requests with the teacher screens they open, and builds the chat screen of a
 * class. The install function must run before such a request is made, as it registers the makers.
 * Both makers here work on a fresh course object marked as taught, so the caller's request stays
 * unchanged.
 */
#include "app/course/screens/homes/TeacherHomeScreens.h"

#include "app/course/screens/homes/DirForTeaViewController.h"
#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/homes/TeacherCourseCustomWeb.h"
#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/records/TeacherCourseScreens.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Strings.h"

// The class describes itself together with the course, and that description is parsed into the
// chat's course record. The result can be null, which gotoGroupChat checks before pushing it.
std::shared_ptr<UIViewController> TeacherHomeScreens::makeClassChat(const Course& course, const Clazz& clazz) {
  SimpleChatRequest request;
  request.chatter = clazz.chatID;
  request.conversationType = 1;
  request.chatCourse = ChatCourse::parseWithChatCourseDict(clazz.chatCourseDescriptor(course, true));
  return ScreenMakers::make(request);
}

void TeacherHomeScreens::install() {
  // A request read with faults opens on a course without an id (the home's empty state).
  ScreenMakers::registerRequest<TeacherCourseHomeRequest>(
      [](const TeacherCourseHomeRequest& request) -> std::shared_ptr<UIViewController> {
        // Copied because the next line sets the course type, which must not show in the request's
        // own course.
        auto course = request.course && !request.faulty ? std::make_shared<Course>(*request.course) : std::make_shared<Course>();
        course->courseType = Course::kTaught;
        return NewTeacherCourseDetailViewController::initWithCourse(std::move(course));
      });
  TeacherCourseCustomWeb::install();
  // The chapter directory of a taught course, by its "courseId" and "title".
  ScreenMakers::registerRequest<TeacherDirectoryRequest>(
      [](const TeacherDirectoryRequest& request) -> std::shared_ptr<UIViewController> {
        // A request without a course still opens the directory, on an empty course.
        auto course = request.course ? std::make_shared<Course>(*request.course) : std::make_shared<Course>();
        course->courseType = Course::kTaught;
        return DirForTeaViewController::initWithCourse(std::move(course));
      });
}
