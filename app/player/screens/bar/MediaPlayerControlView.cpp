/*
 * Lays out a bottom bar with a play button, two time labels and a progress slider, and reports
 * touches to a delegate. The bar never controls a player itself: the delegate acts on the touch
 * and writes the results back through the slider, the labels and the button. Slider values are
 * meant as seconds once the owner has set the maximum to the duration.
 */
#include "app/player/screens/bar/MediaPlayerControlView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

// Stretches the whole image, without fixed end caps, to the length of the track; a missing image
// gives null.
UIImagePtr mediaBarTrack(const char* name) {
  auto image = UIImage::imageNamed(name);
  return image ? image->resizableImageWithCapInsets(UIEdgeInsetsZero, UIImageResizingModeStretch) : nullptr;
}

std::shared_ptr<UILabel> mediaBarTimeLabel(CGRect frame, NSTextAlignment alignment, int resizing) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText("00:00");
  label->setNumberOfLines(1);
  label->setTextAlignment(alignment);
  label->setFont(getDefaultFontWithSize(10));
  label->setTextColor(UIColor::whiteColor());
  label->setBackgroundColor(UIColor::clearColor());
  label->setAutoresizingMask(resizing);
  return label;
}

}  // namespace

// Draws a track of 4 points at the top edge, while the slider's frame is higher and so easier to
// touch.
CGRect mediaProgressSlider::trackRectForBounds(CGRect bounds) const {
  return CGRectMake(0, 0, bounds.size.width, 4);
}

// Puts the middle of the thumb at the value's share of the track. With a track of 400, a maximum
// of 100 and a value of 25 the middle is at 100, so a thumb 20 wide starts at 90. This counts from
// 0 and relies on the minimum being 0.
CGRect mediaProgressSlider::thumbRectForBounds(CGRect, CGRect trackRect, float value) const {
  const auto thumb = currentThumbImage();
  const CGSize size = thumb ? thumb->size() : CGSizeMake(0, 0);
  // A maximum of 0 (a movie of no length) keeps the thumb at the left end.
  const CGFloat share = maximumValue() > 0 ? trackRect.size.width / maximumValue() : 0;
  return CGRectMake(value * share - size.width / 2, CGRectGetMidY(trackRect) - size.height / 2, size.width,
                    size.height);
}

MediaPlayerControlView::MediaPlayerControlView(CGRect frame, bool) : MediaPlayerControlView(frame) {}

std::shared_ptr<MediaPlayerControlView> MediaPlayerControlView::addTo(
    UIView& parent, std::weak_ptr<MediaPlayerControViewDelegate> delegate) {
  const CGRect bounds = parent.bounds();
  auto bar = std::make_shared<MediaPlayerControlView>(
      CGRectMake(0, bounds.size.height - kHeight, bounds.size.width, kHeight), false);
  // Flexible width and top margin keep the bar at full width on the bottom edge when the parent
  // changes size.
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  bar->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed(kBackgroundPattern)));
  bar->setDelegate(std::move(delegate));
  parent.addSubview(bar);
  return bar;
}

MediaPlayerControlView::MediaPlayerControlView(CGRect frame) : UIView(frame) {
  const CGFloat width = frame.size.width, height = frame.size.height;
  // Centres the row of 31 points vertically; a height of 61 gives 15.
  const CGFloat top = (height - 31) / 2;

  playButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  playButton_->setFrame(CGRectMake(20, top, 35, 31));
  playButton_->setImage(UIImage::imageNamed(kPauseImage), UIControlStateNormal);
  // Leaves 35 - 10 by 31 - 6, a square of 25 points for the image, inside a larger touch area.
  playButton_->setImageEdgeInsets(UIEdgeInsets{3, 0, 3, 10});
  playButton_->setBackgroundColor(UIColor::clearColor());
  playButton_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
  // The delegate is looked up at each tap; once it is gone the tap has no effect.
  playButton_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (auto d = delegate()) d->goPlayOrPause();
      },
      UIControlEventTouchUpInside);
  addSubview(playButton_);

  currTimeLable_ = mediaBarTimeLabel(CGRectMake(65, top + 5, 40, 10), NSTextAlignmentLeft,
                                     UIViewAutoresizingFlexibleRightMargin);
  addSubview(currTimeLable_);
  maxTimeLable_ = mediaBarTimeLabel(CGRectMake(width - 60, top + 5, 40, 10), NSTextAlignmentRight,
                                    UIViewAutoresizingFlexibleLeftMargin);
  addSubview(maxTimeLable_);

  // Spans from the left edge of the elapsed time to the right edge of the total: 65 + (width - 85)
  // = width - 20, just as (width - 60) + 40.
  progressSlider_ = std::make_shared<mediaProgressSlider>(CGRectMake(65, height - 18, width - 85, 23));
  progressSlider_->setMinimumTrackImage(mediaBarTrack("media_process_forward.png"));
  progressSlider_->setMaximumTrackImage(mediaBarTrack("media_process_back.png"));
  progressSlider_->setThumbImage(UIImage::imageNamed("media_control_thumb.png"), UIControlStateNormal);
  progressSlider_->setMinimumValue(0);
  // Stands until a duration is known. The audio player compares with the same number,
  // kAudioUnknownMaximum, so the two must change together.
  progressSlider_->setMaximumValue(100);
  progressSlider_->setValue(0);
  // Value changes are sent during the drag, so the delegate can update the times before the finger
  // lifts.
  progressSlider_->setContinuous(true);
  progressSlider_->setBackgroundColor(UIColor::clearColor());
  progressSlider_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  progressSlider_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (auto d = delegate()) d->progressStartChange();
      },
      UIControlEventTouchDown);
  progressSlider_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (auto d = delegate()) d->progressChanging();
      },
      UIControlEventValueChanged);
  // Sent once on release within the control, which is where a delegate can seek without doing so
  // at every step of the drag.
  progressSlider_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (auto d = delegate()) d->progressChanged();
      },
      UIControlEventTouchUpInside);
  addSubview(progressSlider_);
}

std::string MediaPlayerControlView::formatTimeOfSeconds(int64_t seconds) {
  // Negative times are shown as 00:00.
  if (seconds < 0) seconds = 0;
  // 3725 seconds split into 1, 2 and 5 and read 1:02:05; 65 seconds have no hour part and read
  // 01:05.
  const int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
  if (hours == 0) return stringWithFormat("%@:%@", stringWithFormat("%02ld", minutes), stringWithFormat("%02ld", rest));
  return stringWithFormat("%@:%@:%@", stringWithFormat("%ld", hours), stringWithFormat("%02ld", minutes),
                          stringWithFormat("%02ld", rest));
}

void MediaPlayerControlView::showTimes(int64_t elapsed, int64_t total) {
  currTimeLable_->setText(formatTimeOfSeconds(elapsed));
  maxTimeLable_->setText(formatTimeOfSeconds(total));
}

// Resets only what is shown. The slider's maximum keeps its value until the owner sets the new
// duration.
void MediaPlayerControlView::showNewEpisode() {
  progressSlider_->setValue(0);
  currTimeLable_->setText("00:00");
  maxTimeLable_->setText("00:00");
  playButton_->setImage(UIImage::imageNamed(kPauseImage), UIControlStateNormal);
}
