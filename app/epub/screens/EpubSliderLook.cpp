/*
 * Dresses a slider in the pictures for day or night. Landscape changes only the two track
 * pictures, and the thumb is set for both the normal and the highlighted state so that it looks
 * the same while dragged.
 */
#include "app/epub/screens/EpubSliderLook.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"

namespace EpubSliderLook {

namespace {
// Zero insets leave no fixed ends, so the whole picture stretches with the track. A picture that
// cannot be loaded gives nullptr, which the slider receives as its track image.
UIImagePtr epubSliderTrack(const char* name) {
  auto image = UIImage::imageNamed(name);
  return image ? image->resizableImageWithCapInsets(UIEdgeInsetsZero, UIImageResizingModeStretch) : nullptr;
}
}  // namespace

void apply(UISlider& slider, bool night, bool landscape) {
  if (landscape) {
    slider.setMinimumTrackImage(epubSliderTrack(night ? kLandscapeForegroundNight : kLandscapeForeground));
    slider.setMaximumTrackImage(epubSliderTrack(night ? kLandscapeBackgroundNight : kLandscapeBackground));
  } else {
    slider.setMinimumTrackImage(epubSliderTrack(night ? kForegroundNight : kForeground));
    slider.setMaximumTrackImage(epubSliderTrack(night ? kBackgroundNight : kBackground));
  }
  slider.setThumbImage(UIImage::imageNamed(night ? kThumbNight : kThumb), UIControlStateNormal);
  slider.setThumbImage(UIImage::imageNamed(night ? kThumbNight : kThumb), UIControlStateHighlighted);
}

}  // namespace EpubSliderLook
