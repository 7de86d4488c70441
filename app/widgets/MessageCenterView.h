#pragma once

#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"

class DOVezuruZevoduvIred;
class UIImageView;
class UILabel;

// The hint box of a screen: a small rounded box with a short text, optionally a
// spinner or a done mark, that fades away. The owner shows the box by setting its
// alpha to 1; nothing here ever does. Texts are not queued: a new one replaces the
// old one at once. Fades are not: every timed request schedules its own, and one
// still pending from an earlier text fades the box early. A text that needs more
// lines than the box has makes the box taller.
class MessageCenterView : public UIView {
 public:
  static constexpr double kFadeDuration = 1.0;
  static constexpr double kFadeOutAfterDelay = 2.0;
  static constexpr const char* kDoneImageName = "loading_done.png";
  static UIColor grayTextColor();  // (116, 119, 121): clear style text and spinner

  explicit MessageCenterView(CGRect frame);

  void createIndicator();
  void createDoneImage();
  void fadeOut();
  void fadeOutAfter();
  void showMessageBelowIndicatorDone(bool done);
  void show();
  void dismiss();
  void dismissAfterDelay(double seconds);
  // The spinner stops (and hides); the next show() turns it again.
  void stopIndicator();
  void updateMessage(const std::string& text);
  void showWithMessage(const std::string& text, double delay);

  const std::string& message() const { return message_; }
  void setMessage(const std::string& text) { message_ = text; }
  bool showIndicator() const { return showIndicator_; }
  void setShowIndicator(bool on) { showIndicator_ = on; }
  bool haveClearBackground() const { return haveClearBackground_; }
  void setHaveClearBackground(bool clear);
  bool isMultLineDisplay() const { return isMultLineDisplay_; }
  void setIsMultLineDisplay(bool on) { isMultLineDisplay_ = on; }

  UILabel& textLabel() const { return *textLabel_; }
  DOVezuruZevoduvIred* indicator() const { return indicator_.get(); }
  UIImageView* doneImageView() const { return doneImageView_.get(); }

  void layoutSubviews() override;

 private:
  void placeCentredLabel(CGFloat height, int lines);
  void fitHeightToLabel(CGFloat labelHeight);
  void scheduleFadeOut(double delay);

  std::shared_ptr<UILabel> textLabel_;
  std::shared_ptr<DOVezuruZevoduvIred> indicator_;
  std::shared_ptr<UIImageView> doneImageView_;
  std::string message_;
  bool showIndicator_ = false;
  bool haveClearBackground_ = false;
  bool isMultLineDisplay_ = false;
  CGFloat restingHeight_ = 0;  // the height before the box first grew for a text
};
