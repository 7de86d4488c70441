/*
 * Registers two makers under fixed names; each call builds a fresh screen without a course,
 * ignores the Json it is handed and sets the look-up flag before returning it. The makers exist
 * only once install() has run.
 */
#include "app/course/older/OlderCourseScreens.h"

#include "app/course/older/MyClassDiscussViewController.h"
#include "app/course/older/PublishNoticeViewController.h"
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
}
