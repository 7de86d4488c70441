#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class NSTimer;
class UIImageView;
class UILabel;

// The overlay shown while the hold-to-talk button is held: the microphone's level
// as one of seven pictures and a hint that says how to cancel. The input bar
// drives it; whoever starts the recording places it on the screen.
class DXRecordView : public UIView {
 public:
  static constexpr CGFloat kSize = 140;
  static constexpr double kMeterInterval = 0.05;

  explicit DXRecordView(CGRect frame);
  ~DXRecordView() override;

  void recordButtonTouchDown();
  void recordButtonTouchUpInside();
  void recordButtonTouchUpOutside();
  void recordButtonDragInside();
  void recordButtonDragOutside();
  // A meter tick: the recorder's level from the chat kit's device manager.
  void setVoiceImage();
  // The picture of a level from 0 to 1 ("press_speak_icon_07" for silence ...
  // "press_speak_icon_01" from 0.8 on).
  static std::string imageNameForMeter(double meter);
  void showMeter(double meter);

  const std::string& imageName() const { return imageName_; }
  UILabel& textLabel() const { return *textLabel_; }
  bool isMetering() const { return timer_ != nullptr; }

 private:
  void stopTimer();
  void showHint(const char* key, bool warning);

  std::shared_ptr<NSTimer> timer_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> textLabel_;
  std::string imageName_;
};
