/*
 * Ties request types to factory lambdas in ScreenMakers, so that a screen can be opened from a
 * request alone. install() builds no screen itself; a lambda makes a fresh one each time it runs.
 * No lambda is handed a course, class or plan, so most set a look-up flag on the new screen, which
 * then has to find its own subject.
 */
#include "app/course/screens/older/OlderCourseScreens.h"

#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/screens/older/CourseDetailViewController.h"
#include "app/course/screens/older/EditLessonPlanViewController.h"
#include "app/course/screens/older/MyClassDiscussViewController.h"
#include "app/course/screens/older/PublishNoticeViewController.h"
#include "app/course/screens/older/StudentClazzViewController.h"
#include "app/course/screens/older/StudentHomeWorkViewController.h"
#include "app/course/screens/older/TeacherCourseDetailViewController.h"
#include "app/widgets/ScreenMakers.h"

void OlderCourseScreens::install() {
  ScreenMakers::registerRequest<ClassDiscussionsRequest>([](const ClassDiscussionsRequest&) -> std::shared_ptr<UIViewController> {
    // Course, class and chapter are all null here, so the look-up flag set below is what leads the
    // screen to a class.
    auto screen = MyClassDiscussViewController::initWithCourse(nullptr, nullptr, nullptr, 0);
    screen->setTitle("班级讨论");
    screen->setLookUpFirstClass(true);
    return screen;
  });
  ScreenMakers::registerRequest<ClassNoticeComposerRequest>([](const ClassNoticeComposerRequest&) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<PublishNoticeViewController>();
    // PublishNoticeViewController reads this flag once, in viewDidLoad, so it has to be set before
    // the view loads. Its constructor already hides the bottom bar, unlike the two list screens
    // below, where that is done here.
    screen->setLookUpFirstClass(true);
    return screen;
  });
  ScreenMakers::registerRequest<OlderCourseHomeRequest>([](const OlderCourseHomeRequest&) -> std::shared_ptr<UIViewController> {
    auto screen = CourseDetailViewController::initWithClazz(nullptr, nullptr);
    screen->setLookUpFirstClass(true);
    return screen;
  });
  ScreenMakers::registerRequest<CourseListRequest>([](const CourseListRequest&) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<StudentClazzViewController>();
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
  ScreenMakers::registerRequest<WorkListRequest>([](const WorkListRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<StudentHomeWorkViewController>();
    // A faulty request still opens the list, but its conType is not passed on and the screen keeps
    // its own initial value.
    if (!request.faulty) screen->setConType(request.conType);
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
  ScreenMakers::registerRequest<RenameLessonPlanRequest>([](const RenameLessonPlanRequest&) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<EditLessonPlanViewController>();
    screen->setLookUpFirstPlan(true);
    return screen;
  });
  ScreenMakers::registerRequest<OlderTeacherCourseHomeRequest>([](const OlderTeacherCourseHomeRequest&) -> std::shared_ptr<UIViewController> {
    auto screen = TeacherCourseDetailViewController::initWithCourse(nullptr);
    screen->setLookUpFirstCourse(true);
    return screen;
  });
}
