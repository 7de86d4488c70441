#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UIToolbar.h"

class UIButton;
class UIControl;
class UISlider;
class note_types;

// What the page reader hears from its bottom bar.
class ReaderGernalBar4iPhoneDelegate {
 public:
  virtual ~ReaderGernalBar4iPhoneDelegate() = default;
  // 1 notes, 2 brightness panel opened, 3 contents, 4 page slider opened.
  virtual void readerGernalBarAction(int32_t action) = 0;
  // The page slider: moved (continuously while dragged), and let go or cancelled.
  virtual void sliderdidMoveAction(UISlider& slider) = 0;
  virtual void sliderTouchEndAction(UISlider& slider) = 0;
  virtual void brightnessSliderValueChanged(UISlider& slider) = 0;
  virtual void notebarDidExit() = 0;
  virtual void noteTypeDidChange(const std::shared_ptr<note_types>& type) = 0;
};

// Where the bottom bar's sliders start.
class ReaderGernalBar4iPhoneDataSource {
 public:
  virtual ~ReaderGernalBar4iPhoneDataSource() = default;
  virtual int64_t currentSliderValue() = 0;
  virtual int64_t maxSliderValue() = 0;
  virtual float currentBrightnessValue() = 0;
};

// The page reader's bottom bar: contents, notes, brightness and page jump. The last
// three lay a panel of the bar's size over the buttons (the note tools, the
// brightness slider, the page slider); the bar reports every choice and decides
// nothing itself. Hiding it takes the page slider panel (else the brightness panel)
// down; the note panel goes only by its exit button.
class ReaderGernalBar4iPhone : public UIToolbar {
 public:
  static constexpr long kNoteTag = 2000;
  static constexpr long kBrightnessTag = 2001;
  static constexpr long kPageSliderTag = 2002;
  static constexpr long kCatalogueTag = 2003;
  static constexpr long kSliderTag = 1435;
  static constexpr int32_t kActionNotes = 1;
  static constexpr int32_t kActionBrightness = 2;
  static constexpr int32_t kActionCatalogue = 3;
  static constexpr int32_t kActionPageSlider = 4;
  static constexpr CGFloat kButtonWidth = 70;
  static constexpr CGFloat kButtonHeight = 29;
  static constexpr float kMinimumBrightness = 0.2f;
  static constexpr int32_t kToolLineWidth = 2;
  static constexpr const char* kBackgroundImage = "Folivant.bundle/bottom_toolbar_background.png";
  static constexpr const char* kThumbImage = "Folivant.bundle/pdg_scroll_point.png";
  static constexpr const char* kTrackForegroundImage = "Folivant.bundle/pdg_progress_foreground.png";
  static constexpr const char* kTrackBackgroundImage = "Folivant.bundle/pdg_progress_background.png";
  static constexpr const char* kLowLightImage = "Folivant.bundle/pdg_low_lum.png";
  static constexpr const char* kHighLightImage = "Folivant.bundle/pdg_high_lum.png";
  static constexpr const char* kNoteExitImage = "Folivant.bundle/pdg_note_exit.png";
  static constexpr const char* kToolSelectedBackground = "Folivant.bundle/note_click_background.png";

  static std::shared_ptr<ReaderGernalBar4iPhone> create(CGRect frame);
  explicit ReaderGernalBar4iPhone(CGRect frame);

  void drawRect(CGRect rect) override;

  void setDelegate(std::weak_ptr<ReaderGernalBar4iPhoneDelegate> delegate) { delegate_ = std::move(delegate); }
  void setDataSource(std::weak_ptr<ReaderGernalBar4iPhoneDataSource> source) { dataSource_ = std::move(source); }

  void show();
  void hide();
  void updatePageSlider(int64_t value);

  // Targets.
  void functionBarAction(UIControl& button);
  void styleButtonClicked(UIControl& button);
  void done();

  UIButton* buttonWithTag(long tag) const;
  UIView* pageSliderView() const { return pageSliderView_.get(); }
  UIView* brightnessSliderView() const { return brightnessSliderView_.get(); }
  UIView* noteView() const { return noteView_.get(); }
  // The slider of a panel (page slider or brightness), if that panel was made.
  UISlider* pageSlider() const;
  UISlider* brightnessSlider() const;

  // The tool images, by tag (0 sticky note to 4 highlight area).
  static const char* toolImage(long tag, bool selected);
  // The bar's background picture as a stretched pattern, stretching with the width.
  static std::shared_ptr<UIView> makeBackground(CGRect frame);
  // The thumb and track pictures of the reader's sliders.
  static void lookLikeReaderSlider(UISlider& slider);

 private:
  void wireButtons();
  std::shared_ptr<UIView> makePanel() const;
  void createPageSliderView();
  void createBrightnessView();
  void createNoteView();
  int32_t currentToolKind() const;

  std::shared_ptr<UIButton> catalogueButton_;
  std::shared_ptr<UIButton> brightButton_;
  std::shared_ptr<UIButton> noteButton_;
  std::shared_ptr<UIButton> pageSliderButton_;
  std::shared_ptr<UIView> pageSliderView_;
  std::shared_ptr<UIView> brightnessSliderView_;
  std::shared_ptr<UIView> noteView_;
  std::weak_ptr<ReaderGernalBar4iPhoneDataSource> dataSource_;
  std::weak_ptr<ReaderGernalBar4iPhoneDelegate> delegate_;
};
