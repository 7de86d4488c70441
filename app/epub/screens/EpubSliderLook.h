#pragma once

class UISlider;

// The track and thumb pictures of the reader's sliders (the page slider and the
// popover's brightness slider), by day or night; the landscape pictures serve the
// page slider of two facing pages.
namespace EpubSliderLook {

constexpr const char* kForeground = "Folivant.bundle/epub_lum_progress_foreground.png";
constexpr const char* kForegroundNight = "Folivant.bundle/epub_lum_progress_foreground_night.png";
constexpr const char* kBackground = "Folivant.bundle/epub_lum_progress_background.png";
constexpr const char* kBackgroundNight = "Folivant.bundle/epub_lum_progress_background_night.png";
constexpr const char* kThumb = "Folivant.bundle/epub_lum_progress_swipe_point.png";
constexpr const char* kThumbNight = "Folivant.bundle/epub_lum_progress_swipe_point_night.png";
constexpr const char* kLandscapeForeground = "Folivant.bundle/epub_progress_landscape_forground.png";
constexpr const char* kLandscapeForegroundNight = "Folivant.bundle/epub_progress_landscape_forground_nightmode.png";
constexpr const char* kLandscapeBackground = "Folivant.bundle/epub_progress_landscape_background.png";
constexpr const char* kLandscapeBackgroundNight = "Folivant.bundle/epub_progress_landscape_background_nightmode.png";

// Tracks stretched without caps.
void apply(UISlider& slider, bool night, bool landscape = false);

}  // namespace EpubSliderLook
