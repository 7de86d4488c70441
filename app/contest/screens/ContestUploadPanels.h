#pragma once

#include <functional>
#include <memory>

#include "app/widgets/UploadPanels.h"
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

  UIButton& backdropButton() const { return panels_->backdrop(); }
  UIView& uploadingView() const { return panels_->uploadingPanel(); }
  UIView& failureView() const { return panels_->failurePanel(); }
  UIView& successView() const { return panels_->successPanel(); }
  UILabel& percentLabel() const { return panels_->percentLabel(); }
  downloadingProgressView& progressView() const { return panels_->progressBar(); }
  UILabel& failureLabel() const { return panels_->failureLabel(); }
  UILabel& successLabel() const { return panels_->successLabel(); }
  UIButton& uploadingCloseButton() const { return panels_->uploadingCloseButton(); }
  UIButton& failureCloseButton() const { return panels_->failureCloseButton(); }
  UIButton& successCloseButton() const { return panels_->successCloseButton(); }

 private:
  void showPanel(UIView& panel, long backdropTag);

  std::unique_ptr<UploadPanels> panels_;
};
