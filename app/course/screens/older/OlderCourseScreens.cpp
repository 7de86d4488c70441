#include "app/course/screens/older/OlderCourseScreens.h"

#include "app/course/screens/older/CourseDetailViewController.h"
#include "app/course/screens/older/EditLessonPlanViewController.h"
#include "app/course/screens/older/MyClassDiscussViewController.h"
#include "app/course/screens/older/PublishNoticeViewController.h"
#include "app/course/screens/older/StudentClazzViewController.h"
#include "app/course/screens/older/StudentHomeWorkViewController.h"
#include "app/course/screens/older/TeacherCourseDetailViewController.h"
#include "app/widgets/ScreenMakers.h"

void OlderCourseScreens::install() {
  ScreenMakers::registerMaker(kClassDiscussions, [](const Json&) -> std::shared_ptr<UIViewController> {
    auto screen = MyClassDiscussViewController::initWithCourse(nullptr, nullptr, nullptr, 0);
    screen->setTitle("班级讨论");
    screen->setLookUpFirstClass(true);
    return screen;
  });
  ScreenMakers::registerMaker(kPublishNotice, [](const Json&) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<PublishNoticeViewController>();
    screen->setLookUpFirstClass(true);
    return screen;
  });
  ScreenMakers::registerMaker(kCourseHome, [](const Json&) -> std::shared_ptr<UIViewController> {
    auto screen = CourseDetailViewController::initWithClazz(nullptr, nullptr);
    screen->setLookUpFirstClass(true);
    return screen;
  });
  ScreenMakers::registerMaker(kCourseList, [](const Json&) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<StudentClazzViewController>();
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
  ScreenMakers::registerMaker(kWorkList, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<StudentHomeWorkViewController>();
    if (arguments.is_object() && arguments.contains("conType") && arguments["conType"].is_number_integer())
      screen->setConType(arguments["conType"].get<int64_t>());
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
  ScreenMakers::registerMaker(kRenameLessonPlan, [](const Json&) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<EditLessonPlanViewController>();
    screen->setLookUpFirstPlan(true);
    return screen;
  });
  ScreenMakers::registerMaker(kTeacherCourseHome, [](const Json&) -> std::shared_ptr<UIViewController> {
    auto screen = TeacherCourseDetailViewController::initWithCourse(nullptr);
    screen->setLookUpFirstCourse(true);
    return screen;
  });
}
