/*
 * Lays out a row of course buttons and turns a tap into a pushed page. `addFucSubViews` chooses
 * the buttons from its flags and `clazz_`, and gives each a tag that `btnViewPressed` maps to a
 * handler. The handlers build a page from `course_` and `clazz_`, and pass it to `push`, which
 * needs a living `home_` with a navigation controller.
 */
#include "app/course/screens/homes/CourseFunctionBar.h"

#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/service/CourseApi.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupMemberListRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

CourseFunctionBar::CourseFunctionBar(Passkey, CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(248, 248, 248));
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  auto line = std::make_shared<UIView>(CGRectMake(0, 0, frame.size.width, pixel));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(line);
  // Hidden from the start, and `addFucSubViews` does not reveal it, so showing the bar is a
  // separate step.
  setHidden(true);
}

std::shared_ptr<CourseFunctionBar> CourseFunctionBar::create(CGSize homeSize) {
  // Sits along the bottom edge of the home view; the flexible top margin set in the constructor
  // keeps it there when the height changes.
  return std::make_shared<CourseFunctionBar>(Passkey{},
                                             CGRectMake(0, homeSize.height - kHeight, homeSize.width, kHeight));
}

// Can be called again, since it replaces the earlier buttons. `clazz_` has to be set beforehand,
// because it decides whether the 答疑 button appears.
void CourseFunctionBar::addFucSubViews(bool work, bool exam) {
  struct Entry {
    const char* caption;
    const char* icon;
    long tag;
    bool shown;
  };
  // The field is text, and only "1" turns the button on; without a class it stays off.
  const bool answers = clazz_ && clazz_->isthirdaq == "1";
  const Entry entries[] = {
      {"讨论", "Course.bundle/student_course_discuss_new.png", kDiscussTag, true},
      {"答疑", "Course.bundle/student_course_AQ_new.png", kAnswersTag, answers},
      {"同学", "Course.bundle/student_course_classMate_new.png", kClassmatesTag, true},
      {"作业", "Course.bundle/student_course_homeWork_new.png", kHomeworkTag, work},
      {"考试", "Course.bundle/student_course_exam_new.png", kExamTag, exam},
  };
  for (const auto& old : buttons_) old->removeFromSuperview();
  buttons_.clear();
  // Works only on a bar already owned by a shared pointer, as `create` returns it, so this cannot
  // move into the constructor.
  auto self = std::static_pointer_cast<CourseFunctionBar>(shared_from_this());
  for (const Entry& entry : entries) {
    if (!entry.shown) continue;
    auto button = courseFunctionBtnView::create();
    button->setLabelName(entry.caption);
    button->setImgName(entry.icon);
    button->setTag(entry.tag);
    button->setDelegate(std::static_pointer_cast<btnFuncitonViewPressedDelegate>(self));
    buttons_.push_back(button);
  }
  const CGFloat W = bounds().size.width;
  // At least 2, because 讨论 and 同学 are always shown, so the divisions below are sound. At a width
  // of 320, all five buttons get 64 points each, and the third starts at 128.
  const CGFloat n = static_cast<CGFloat>(buttons_.size());
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame(CGRectMake(static_cast<CGFloat>(i) * W / n, (11 - pixel) / 2, W / n, 38));
    buttons_[i]->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleLeftMargin |
                                     UIViewAutoresizingFlexibleRightMargin);
    addSubview(buttons_[i]);
  }
}

void CourseFunctionBar::btnViewPressed(courseFunctionBtnView& button) {
  switch (button.tag()) {
    case kDiscussTag: showDiscussGroup(); break;
    case kAnswersTag: goToAnsweredQueView(); break;
    case kClassmatesTag: goToClassMateView(); break;
    case kHomeworkTag: goToHomeWorkView(); break;
    case kExamTag: goToTestView(); break;
    default: break;
  }
}

// Does nothing if the maker returned no screen or the home page is gone. The bottom bar flag is
// set before the push because UIKit reads it when the screen is pushed.
void CourseFunctionBar::push(const std::shared_ptr<UIViewController>& screen) {
  auto home = home_.lock();
  if (!screen || !home) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = home->navigationController()) nav->pushViewController(screen, true);
}

void CourseFunctionBar::pushWebPage(const char* title, const std::string& link) {
  WebAppPageRequest request;
  request.title = title;
  request.link = link;
  request.toolbarType = 2;
  push(ScreenMakers::make(request));
}

void CourseFunctionBar::showDiscussGroup() {
  // Without a board ID there is no discussion to open, so the tap is ignored.
  if (!course_ || course_->bbsid.empty()) return;
  push(ScreenMakers::make(EnterSectionRequest::byBoard(course_->bbsid)));
}

void CourseFunctionBar::goToAnsweredQueView() {
  if (!course_) return;
  pushWebPage("答疑", CourseApi::getMoocDomain() + "/third/aq?courseid=" + course_->ID + "&isphone=true");
}

void CourseFunctionBar::goToClassMateView() {
  GroupMemberListRequest request;
  request.isClassMate = true;
  request.editManagerMode = false;
  // A missing class gives an empty group ID, and the member page is still pushed; the homework and
  // exam handlers return instead.
  request.groupID = clazz_ ? clazz_->bbsid : "";
  push(ScreenMakers::make(request));
}

void CourseFunctionBar::goToHomeWorkView() {
  // The link carries both IDs, so neither may be missing.
  if (!course_ || !clazz_) return;
  pushWebPage("作业", CourseApi::getMoocDomain() + "/phone/moocAnalysis/workList?courseId=" + course_->ID +
                        "&classId=" + clazz_->ID);
}

void CourseFunctionBar::goToTestView() {
  if (!course_ || !clazz_) return;
  pushWebPage("考试", CourseApi::getMoocDomain() + "/phone/moocAnalysis/examList?courseId=" + course_->ID +
                        "&classId=" + clazz_->ID);
}

void CourseFunctionBar::showCourseDetailWeb() {
  if (!course_) return;
  const std::string base = CourseApi::getMoocDomain();
  // Learning mode with a class opens that class's statistics. Otherwise, including learning mode
  // without a class, the general course page opens, which needs only the course ID.
  const std::string link = learnMode_ && clazz_
                               ? base + "/phone/moocAnalysis/statistics-std?courseId=" + course_->ID +
                                     "&classId=" + clazz_->ID
                               : base + "/phone/courseindex?courseid=" + course_->ID;
  auto page = std::make_shared<teacherWebViewController>();
  page->options().setWebAppHomeTitle("课程信息");
  page->options().setWebAppHomeLink(link);
  page->options().setToolbarType(2);
  push(page);
}
