/*
 * Declares the composer for a new discussion and the delegate that hears of a successful publish.
 * The base class supplies the screen; the overrides give it a title, a placeholder, the buttons
 * and the publish action. initWithCourse fixes the course, class and chapter that publishAction
 * later sends.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/course/screens/older/DiscussComposerScreen.h"

class UIButton;
class UISwitch;
class VerificationModel;

class DiscussNewViewControllerDelegate {
 public:
  virtual ~DiscussNewViewControllerDelegate() = default;
  // Has an empty body, so a delegate may leave it out.
  virtual void publishDiscussFinished() {}
};

// "发起讨论": a new discussion of a course class, with its title, text, the
// opener's chapter and, in a studied course, whether it goes to the teacher.
class DiscussNewViewController : public DiscussComposerScreen {
 public:
  static constexpr const char* kTitle = "发起讨论";

  static std::shared_ptr<DiscussNewViewController> initWithCourse(std::shared_ptr<Course> course,
                                                                  std::shared_ptr<Clazz> clazz,
                                                                  const std::optional<std::string>& chapterId);
  void setDelegate(std::weak_ptr<DiscussNewViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void publishAction() override;

  const std::vector<std::string>& selectedIds() const { return selectedIds_; }
  // This getter and the three below return null for a control that createButtons didn't make for
  // the current role or course.
  UIButton* titleBarPublishButton() const { return topPublish_.get(); }
  UIButton* bottomPublishButton() const { return bottomPublish_.get(); }
  UISwitch* askTeacherSwitch() const { return askSwitch_.get(); }
  UILabel* askTeacherLabel() const { return askLabel_.get(); }

 protected:
  std::string screenTitle() const override { return kTitle; }
  std::string contentPlaceholder() const override { return "讨论内容"; }
  void createButtons(UIView& titleBar, UIView& bottomBar) override;

 private:
  std::weak_ptr<DiscussNewViewControllerDelegate> delegate_;
  // Holds at most the one chapter id given to initWithCourse.
  std::vector<std::string> selectedIds_;
  // Empty until the first answer, then the captcha demand or the success flag of the latest one.
  std::variant<std::monostate, bool, std::shared_ptr<VerificationModel>> dataDict_;
  std::shared_ptr<UIButton> topPublish_;
  std::shared_ptr<UIButton> bottomPublish_;
  std::shared_ptr<UISwitch> askSwitch_;
  std::shared_ptr<UILabel> askLabel_;
};
