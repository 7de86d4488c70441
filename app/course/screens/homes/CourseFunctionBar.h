#pragma once

#include <memory>
#include <vector>

#include "app/course/screens/homes/courseFunctionBtnView.h"
#include "platform/ui/UIView.h"

class Clazz;
class Course;
class UIViewController;

// The student course home's learn-mode bar along its bottom edge: equal buttons for
// the discussion group, questions and answers (classes that have it), classmates,
// and homework and exams (when the class has them), each opening its page on the
// home's stack. The home places the bar (`create` with its view's size), keeps it
// hidden until it shows it, and fills it once the work-and-exam state is known.
class CourseFunctionBar : public UIView, public btnFuncitonViewPressedDelegate {
 public:
  static constexpr CGFloat kHeight = 49;
  static constexpr long kDiscussTag = 111300;
  static constexpr long kAnswersTag = 111301;
  static constexpr long kClassmatesTag = 111302;
  static constexpr long kHomeworkTag = 162501;
  static constexpr long kExamTag = 162502;

  struct Passkey {};
  CourseFunctionBar(Passkey, CGRect frame);
  // The bar of a home of the given view size, on its bottom edge, hidden.
  static std::shared_ptr<CourseFunctionBar> create(CGSize homeSize);

  // The home whose stack the pages go on, and what they read.
  void setHome(std::weak_ptr<UIViewController> home) { home_ = std::move(home); }
  void setCourse(std::shared_ptr<Course> course) { course_ = std::move(course); }
  void setClazz(std::shared_ptr<Clazz> clazz) { clazz_ = std::move(clazz); }
  void setLearnMode(bool learnMode) { learnMode_ = learnMode; }

  // Makes the buttons of the class: work and exam say whether it has homework and exams.
  void addFucSubViews(bool work, bool exam);
  void btnViewPressed(courseFunctionBtnView& button) override;
  const std::vector<std::shared_ptr<courseFunctionBtnView>>& buttons() const { return buttons_; }

  void showDiscussGroup();
  void goToAnsweredQueView();
  void goToClassMateView();
  void goToHomeWorkView();
  void goToTestView();
  // The course information page ("课程信息"): the student statistics in learn mode,
  // the course portal in browse mode. Also the home's list header button.
  void showCourseDetailWeb();
  void gotoCoursePortal() { showCourseDetailWeb(); }

 private:
  void push(const std::shared_ptr<UIViewController>& screen);
  void pushWebPage(const char* title, const std::string& link);

  std::weak_ptr<UIViewController> home_;
  std::shared_ptr<Course> course_;
  std::shared_ptr<Clazz> clazz_;
  bool learnMode_ = true;
  std::vector<std::shared_ptr<courseFunctionBtnView>> buttons_;
};
