#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIColor.h"

class UIButton;
class UILabel;
class UIView;
class downloadingProgressView;

// How one set of upload panels looks: the backdrop's frame, the texts, their
// sizes and colour, where the percentage and the outcome texts stand.
struct UploadPanelsStyle {
  CGRect backdropFrame = CGRectZero;
  bool clipsPanels = false;
  std::string uploadingText;
  std::string failureText;
  std::string successText;
  double uploadingFontSize = 12;
  double failureFontSize = 12;
  double successFontSize = 11;
  UIColor textColor = UIColor::colorWithWhite(0.4, 1);
  CGRect percentFrame = CGRectMake(165, 22.5, 35, 15);
  // The failure and success texts, two lines beside the panel's icon.
  CGRect outcomeFrame = CGRectMake(37, 22.5, 173, 30);
  NSLineBreakMode outcomeLineBreak = NSLineBreakByWordWrapping;
};

// A dimmed backdrop and three 250 x 75 panels over a layer: uploading (its text, a
// percentage and a bar), failed and succeeded (an icon and a text of two lines), each
// with a close button. At most one panel shows; the backdrop and the close buttons
// run `close` with themselves.
class UploadPanels {
 public:
  static constexpr CGFloat kPanelWidth = 250;
  static constexpr CGFloat kPanelHeight = 75;
  static constexpr const char* kCloseIcon = "closeButton.png";
  static constexpr const char* kFailIcon = "eb_upload_fail.png";
  static constexpr const char* kSuccessIcon = "eb_upload_success.png";
  using Close = std::function<void(const UIView& sender)>;

  // The backdrop and the panels laid on `layer`, the panels centred in `size`.
  UploadPanels(UIView& layer, CGSize size, const UploadPanelsStyle& style, Close close);
  ~UploadPanels();

  // The layer in front of its siblings, the backdrop and `panel` in front on it; the
  // other panels hidden.
  void show(UIView& panel);
  // No backdrop and no panel.
  void hide();
  void setProgress(double fraction, const std::string& percent);

  UIButton& backdrop() const { return *backdrop_; }
  UIView& uploadingPanel() const { return *uploadingPanel_; }
  UIView& failurePanel() const { return *failurePanel_; }
  UIView& successPanel() const { return *successPanel_; }
  UILabel& percentLabel() const { return *percent_; }
  downloadingProgressView& progressBar() const { return *progress_; }
  UILabel& failureLabel() const { return *failureLabel_; }
  UILabel& successLabel() const { return *successLabel_; }
  UIButton& uploadingCloseButton() const { return *uploadingClose_; }
  UIButton& failureCloseButton() const { return *failureClose_; }
  UIButton& successCloseButton() const { return *successClose_; }

 private:
  UIView& layer_;
  std::shared_ptr<UIButton> backdrop_;
  std::shared_ptr<UIView> uploadingPanel_, failurePanel_, successPanel_;
  std::shared_ptr<UILabel> percent_, failureLabel_, successLabel_;
  std::shared_ptr<downloadingProgressView> progress_;
  std::shared_ptr<UIButton> uploadingClose_, failureClose_, successClose_;
};
