/*
 * Shows the microphone level and the cancel hint while a recording is held. Touch down sets the
 * hint and starts a repeating timer whose ticks read the recorder's level and swap the picture;
 * either touch up stops it. Dragging changes only the hint, so metering goes on outside the
 * button. The recording itself is neither started nor ended here.
 */
#include "app/chat/screens/bar/DXRecordView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSTimer.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

DXRecordView::DXRecordView(CGRect frame) : UIView(frame) {
  const CGRect bounds = this->bounds();
  imageView_ = std::make_shared<UIImageView>(bounds);
  addSubview(imageView_);
  textLabel_ = std::make_shared<UILabel>(
      CGRectMake(5, bounds.size.height - 30, bounds.size.width - 10, 25));
  textLabel_->setTextAlignment(NSTextAlignmentCenter);
  textLabel_->setTextColor(UIColor::whiteColor());
  textLabel_->setFont(getDefaultFontWithSize(13));
  textLabel_->setBackgroundColor(UIColor::clearColor());
  textLabel_->layer().setCornerRadius(5);
  textLabel_->setClipsToBounds(true);
  addSubview(textLabel_);
  showMeter(0);
}

DXRecordView::~DXRecordView() { stopTimer(); }

void DXRecordView::recordButtonTouchDown() {
  showHint("message.toolBar.record.upCancel", false);
  // A second touch down with no touch up between would otherwise leave the earlier timer ticking
  // with no handle to stop it.
  stopTimer();
  // The timer holds the view weakly: an overlay dropped while recording stops metering.
  std::weak_ptr<UIView> weak = sharedView();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(kMeterInterval, true, [weak](NSTimer& timer) {
    auto view = std::static_pointer_cast<DXRecordView>(weak.lock());
    if (!view) {
      timer.invalidate();
      return;
    }
    view->setVoiceImage();
  });
}

void DXRecordView::recordButtonTouchUpInside() { stopTimer(); }
void DXRecordView::recordButtonTouchUpOutside() { stopTimer(); }
void DXRecordView::recordButtonDragInside() { showHint("message.toolBar.record.upCancel", false); }
void DXRecordView::recordButtonDragOutside() { showHint("message.toolBar.record.loosenCancel", true); }

void DXRecordView::setVoiceImage() { showMeter(EMCDDeviceManager::sharedInstance().emPeekRecorderVoiceMeter()); }

// Starts at picture 7 and drops one per threshold reached: 0.4 passes 0.05, 0.2 and 0.35 and gives
// 04. A level equal to a threshold counts as reached.
std::string DXRecordView::imageNameForMeter(double meter) {
  static constexpr double kSteps[] = {0.05, 0.2, 0.35, 0.5, 0.65, 0.8};
  int picture = 7;
  for (double step : kSteps) {
    if (meter < step) break;
    --picture;
  }
  return "press_speak_icon_0" + std::to_string(picture);
}

void DXRecordView::showMeter(double meter) {
  imageName_ = imageNameForMeter(meter);
  imageView_->setImage(UIImage::imageNamed(imageName_));
}

// The run loop keeps a scheduled timer alive, so it is invalidated before the pointer goes. The
// reset also turns isMetering() false.
void DXRecordView::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void DXRecordView::showHint(const char* key, bool warning) {
  textLabel_->setText(NSBundle::mainBundle().localizedStringForKey(key));
  textLabel_->setBackgroundColor(warning ? UIColor::redColor() : UIColor::clearColor());
}
