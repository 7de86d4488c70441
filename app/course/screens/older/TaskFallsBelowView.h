#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIView.h"

class UIButton;
class UILabel;

// The receiver of the prompt's confirm button.
class taskViewDelegate {
 public:
  virtual ~taskViewDelegate() = default;
  virtual void taskViewGoBack() {}
};

// The prompt over an exam list when the exam's finish standard is not met: the
// screen dimmed, a white panel at the bottom with the required share of task
// points and "确定". Its opener shows and hides it by its opacity.
class TaskFallsBelowView : public UIView {
 public:
  static constexpr CGFloat kPanelHeight = 133;
  static constexpr const char* kMessageFormat = "须完成任务点%@方可参加该考试，请继续学习完成规定任务点再来吧";

  explicit TaskFallsBelowView(CGRect frame);
  // The required percentage without its sign ("80"); none leaves the message.
  void setTaskNum(const std::optional<std::string>& num);
  void setDelegate(std::weak_ptr<taskViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void confirmEvent();

  UIView& bottomView() const { return *bottomView_; }
  UILabel& upLabel() const { return *upLabel_; }
  UIButton& confirmButton() const { return *confirmButton_; }

 private:
  std::shared_ptr<UIView> bottomView_;
  std::shared_ptr<UILabel> upLabel_;
  std::shared_ptr<UIButton> confirmButton_;
  std::weak_ptr<taskViewDelegate> delegate_;
};
