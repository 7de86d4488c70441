#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/widgets/UploadPanels.h"
#include "platform/ui/UIView.h"

class UIButton;
class UILabel;
class downloadingProgressView;

// The dimmed backdrop and the three panels of the upload layer (uploading with its
// percentage and bar, failed, succeeded), each with a close button. At most one panel
// shows; the backdrop and the close buttons ask the layer to close.
class QMUploadLogoPanels {
 public:
  static constexpr CGFloat kPanelWidth = UploadPanels::kPanelWidth;
  static constexpr CGFloat kPanelHeight = UploadPanels::kPanelHeight;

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
  ~QMUploadLogoPanels();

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

  UIButton& dimmingButton() const { return panels_->backdrop(); }
  UIView& uploadingPanel() const { return panels_->uploadingPanel(); }
  UIView& failurePanel() const { return panels_->failurePanel(); }
  UIView& successPanel() const { return panels_->successPanel(); }
  UILabel& failureLabel() const { return panels_->failureLabel(); }
  UILabel& successLabel() const { return panels_->successLabel(); }
  UILabel& percentageLabel() const { return panels_->percentLabel(); }
  downloadingProgressView& progressBar() const { return panels_->progressBar(); }

 private:
  void show(UIView& panel);

  Host host_;
  std::unique_ptr<UploadPanels> panels_;
};
