#pragma once

#include <functional>
#include <memory>

#include "platform/ui/UIView.h"

class UIButton;
class UILabel;
class downloadingProgressView;

// The submission form's result overlay: a dimmed backdrop and three panels
// (uploading with its percentage and bar, failed, accepted), each with a close
// button. At most one panel shows; while the upload runs the backdrop and the
// uploading panel's button are tagged so that a press on them closes nothing.
class ContestUploadPanels {
 public:
  static constexpr long kUploadingTag = -1000;
  static constexpr long kResultTag = 1000;
  static constexpr const char* kUploadingText = "资料提交中，请稍候...";
  static constexpr const char* kFailureFirstText = "提交失败\n请检查填写信息是否正确。";

  // The backdrop or a close button was pressed (the sender, for its tag).
  using Close = std::function<void(const UIView& sender)>;

  // The backdrop and the panels laid on `form`, centred in `size`.
  void createUploadUploadProgressView(UIView& form, CGSize size, Close close);
  void showUploadingView();
  void showUploadFailView();
  void showUploadSuccessView();
  // No backdrop and no panel.
  void hideAll();
  // Progress from 0 to 1, as the bar and a whole percentage.
  void setProgress(double fraction);

  UIButton& backdropButton() const { return *backdrop_; }
  UIView& uploadingView() const { return *uploadingPanel_; }
  UIView& failureView() const { return *failurePanel_; }
  UIView& successView() const { return *successPanel_; }
  UILabel& percentLabel() const { return *percent_; }
  downloadingProgressView& progressView() const { return *progress_; }
  UILabel& failureLabel() const { return *failureLabel_; }
  UILabel& successLabel() const { return *successLabel_; }
  UIButton& uploadingCloseButton() const { return *uploadingClose_; }
  UIButton& failureCloseButton() const { return *failureClose_; }
  UIButton& successCloseButton() const { return *successClose_; }

 private:
  void showPanel(UIView* panel, long backdropTag);

  UIView* form_ = nullptr;
  std::shared_ptr<UIButton> backdrop_;
  std::shared_ptr<UIView> uploadingPanel_, failurePanel_, successPanel_;
  std::shared_ptr<UILabel> percent_, failureLabel_, successLabel_;
  std::shared_ptr<downloadingProgressView> progress_;
  std::shared_ptr<UIButton> uploadingClose_, failureClose_, successClose_;
};
