#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/course/screens/older/DiscussComposerScreen.h"

class UIButton;

class PublishNoticeViewControllerDelegate {
 public:
  virtual ~PublishNoticeViewControllerDelegate() = default;
  virtual void publishNoticeFinished() {}
};

// "发通知": a teacher's notice of a course, to the opener's class or, with
// "全部班级", to every class of the course.
class PublishNoticeViewController : public DiscussComposerScreen {
 public:
  static constexpr const char* kTitle = "发通知";

  PublishNoticeViewController() { setHidesBottomBarWhenPushed(true); }
  void setDelegate(std::weak_ptr<PublishNoticeViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // Opened by name without a course: the user's first taught class is looked up.
  void setLookUpFirstClass(bool lookUp) { lookUpFirstClass_ = lookUp; }
  void viewDidLoad() override;
  void clickAllClazzBtn();
  void publishAction() override;
  void backAction() override;

  UIButton& allClazzButton() const { return *allClazz_; }
  UIButton& publishButton() const { return *publish_; }
  // The class ids the last publication went to.
  const std::vector<std::string>& lastReceivers() const { return lastReceivers_; }

 protected:
  std::string screenTitle() const override { return kTitle; }
  std::string contentPlaceholder() const override { return "通知内容"; }
  void createButtons(UIView& titleBar, UIView& bottomBar) override;

 private:
  std::weak_ptr<PublishNoticeViewControllerDelegate> delegate_;
  std::shared_ptr<UIButton> allClazz_;
  std::shared_ptr<UIButton> publish_;
  std::vector<std::string> lastReceivers_;
  bool lookUpFirstClass_ = false;
};
