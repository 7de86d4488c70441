#pragma once

#include <memory>

#include "app/epub/data/records/epubBookmarkInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UISlider.h"

class PopoverController;
class UIImageView;
class sliderValueViewController;

// The page slider of the EPUB/TXT reader: while the finger drags, a popover above
// the thumb shows "第%d页" and the chapter under it; while the book is paginated
// the slider is disabled, its own track and thumb hide, and a bar over the track
// grows with the pagination progress. The bar goes 0.1 s after it is full.
class UISliderWithPopView : public UISlider {
 public:
  static constexpr const char* kPageFormat = "第%d页";
  static constexpr CGFloat kArrowInset = 11;
  static constexpr double kProgressRemovalDelay = 0.1;

  static std::shared_ptr<UISliderWithPopView> create(CGRect frame);
  explicit UISliderWithPopView(CGRect frame);
  ~UISliderWithPopView() override;

  const ::epubBookmarkInfo& bookmarkInfo() const { return _info; }
  void setEpubBookmarkInfo(const ::epubBookmarkInfo& info) { _info = info; }
  double secondaryProgress() const { return _secondaryProgress; }
  void setSecondaryProgress(double progress);
  void setEnabled(bool enabled) override;
  void setPopOverTint(int code);
  void setNightModeEnable(bool night);
  void removeSecondaryProgressImageView();

  // The arrow's x in the slider for a value, 11 points inside at either end.
  static CGFloat arrowX(float minimum, float maximum, float value, CGFloat width);

  void layoutSubviews() override;

  PopoverController& popView() const { return *_popView; }
  sliderValueViewController& valueController() const { return *_sliderValueController; }
  // The progress bar over the track and its background (on the slider only while shown).
  const std::shared_ptr<UIImageView>& secondaryProgressImageView() const { return _secondaryProgressImageView; }
  const std::shared_ptr<UIImageView>& progressBackgroundImageView() const { return _backgroundImageView; }

 private:
  void wire();
  void valueChanged();
  void touchesEvent();
  void showOwnParts(bool shown);
  bool progressBarShown() const;

  std::shared_ptr<PopoverController> _popView;
  std::shared_ptr<sliderValueViewController> _sliderValueController;
  ::epubBookmarkInfo _info;
  double _secondaryProgress = 0;
  std::shared_ptr<UIImageView> _backgroundImageView;
  std::shared_ptr<UIImageView> _secondaryProgressImageView;
  PerformToken removal_;
};
