#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIButton;
class UILabel;
class downloadingProgressView;

// The dimmed backdrop and the three panels of the upload layer (uploading with its
// percentage and bar, failed, succeeded), each with a close button. At most one panel
// shows; the backdrop and the close buttons ask the layer to close.
class QMUploadLogoPanels {
 public:
  static constexpr CGFloat kPanelWidth = 250;
  static constexpr CGFloat kPanelHeight = 75;

  struct Host {
    // The layer the backdrop and panels are laid on.
    UIView* layer = nullptr;
    // The backdrop or a close button was pressed; also once the success panel's
    // time is up.
    std::function<void()> closePressed;
    // How long the success panel stays.
    std::function<double()> successCloseDelay;
  };

  explicit QMUploadLogoPanels(Host host);

  // "100%" at exactly 1, else the value times 100 as "%.1f%".
  static std::string percentText(double progress);
  // Progress from 0 to 1 (main thread).
  void setProgress(double progress);
  void showUploadingView();
  void showUploadFailView();
  void showUploadSuccessView();
  // The layer goes behind its siblings with no backdrop and no panel.
  void hideAll();
  bool isUploading() const;
  // The backdrop covers `size` from the layer's origin.
  void fitBackdrop(CGSize size);

  UIButton& dimmingButton() const { return *dimmingButton_; }
  UIView& uploadingPanel() const { return *uploadingPanel_; }
  UIView& failurePanel() const { return *failurePanel_; }
  UIView& successPanel() const { return *successPanel_; }
  UILabel& failureLabel() const { return *failureLabel_; }
  UILabel& successLabel() const { return *successLabel_; }
  UILabel& percentageLabel() const { return *percentageLabel_; }
  downloadingProgressView& progressBar() const { return *progressBar_; }

 private:
  std::shared_ptr<UIView> makePanel(CGRect frame);
  void showOnlyPanel(UIView* panel);

  Host host_;
  std::shared_ptr<downloadingProgressView> progressBar_;
  std::shared_ptr<UIButton> dimmingButton_;
  std::shared_ptr<UIView> uploadingPanel_, failurePanel_, successPanel_;
  std::shared_ptr<UILabel> failureLabel_, successLabel_, percentageLabel_;
};
