/*
 * Declares the settings popover and the interface through which it reports to the reader. Choices
 * go out through the delegate, and the results come back through the popover's setters, which is
 * what refreshes the controls. The view must be loaded before the controls are reached, and
 * create() sees to that.
 */
#pragma once

#include <memory>

#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

// Named only, as the header uses these types just through pointers and references; code that calls
// their methods includes their headers itself.
class UIButton;
class UIControl;
class UIImageView;
class UILabel;
class UISlider;
class UISwitch;

// What the reading-settings popover tells the reader screen. The reader applies
// every change; the popover keeps no setting of its own. The operations with a
// body are optional: a reader that leaves them alone is simply not told.
class EpubFontScaleDelegate {
 public:
  virtual ~EpubFontScaleDelegate() = default;
  // The number of text sizes, from which the ends of the step range are worked out; it is asked
  // again at each button update, so it may change.
  virtual int getFontSizeNum() = 0;
  // Receives 1 for on and 0 for off, and only when the state differs from the last one recorded.
  virtual void flipModeChanged(int on) = 0;
  // The font buttons and the switch are off when this or scaleFontSmall is called, and stay off
  // until changeZoomButtonState is called.
  virtual void scaleFontBig() {}
  virtual void scaleFontSmall() {}
  // Comes from the slider, so it lies between kMinimumLightness and 1.
  virtual void lightness_value_chanhed(float value) { (void)value; }
  virtual void setNightModeEnable(bool night) { (void)night; }
  virtual void updatePopoverSize(CGSize size) { (void)size; }
};

// The content of the reader's settings popover: bigger and smaller text, the
// brightness slider, the page-curl switch and the day and night list. Built in
// code (the layout below is ours).
class EpubFontScaleViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr CGFloat kWidth = 270;
  // Tied to the fixed positions in loadView, where the list starts at 154 and takes two rows. A
  // row height of 50 would end it at 254, past this height.
  static constexpr CGFloat kHeight = 248;
  static constexpr CGFloat kRowHeight = 44;
  static constexpr float kMinimumLightness = 0.2f;
  static constexpr const char* kDayTitle = "日间";
  static constexpr const char* kNightTitle = "夜间";
  static constexpr const char* kFlipModeTitle = "仿真翻页";
  static constexpr const char* kBiggerImage = "Folivant.bundle/epub_zoom_out.png";
  static constexpr const char* kSmallerImage = "Folivant.bundle/epub_zoom_in.png";
  static constexpr const char* kDarkerImage = "Folivant.bundle/epub_lum_dark_night.png";
  static constexpr const char* kLighterImage = "Folivant.bundle/epub_lum_light_night.png";
  static constexpr const char* kDayRowImage = "Folivant.bundle/epub_read_day.png";
  static constexpr const char* kNightRowImage = "Folivant.bundle/epub_read_night.png";
  static constexpr const char* kDayCheckImage = "Folivant.bundle/cell_selected.png";
  static constexpr const char* kNightCheckImage = "Folivant.bundle/cell_selected_night.png";

  static std::shared_ptr<EpubFontScaleViewController> create();

  void loadView() override;
  void viewDidLoad() override;

  void setM_lum_value(float value);
  float m_lum_value() const { return m_lum_value_; }
  // Only stores the step; the buttons follow at the next changeZoomButtonState or restyle.
  void setZoomRatio(int ratio) { _zoomRatio = ratio; }
  int zoomRatio() const { return _zoomRatio; }
  void setFlipMode(int mode);
  int flipMode() const { return _flipMode; }
  // Stores the mode without recolouring. Once the view is loaded, setNightModeEnable is the one
  // that shows it.
  void setNightMode(bool night) { _nightMode = night; }
  bool nightMode() const { return _nightMode; }
  // Held weakly, so the popover does not keep the reader alive; once the reader is gone, its
  // changes are reported to no one.
  void setDelegate(std::weak_ptr<EpubFontScaleDelegate> delegate) { delegate_ = std::move(delegate); }

  void changeZoomButtonState(int ratio);
  void setNightModeEnable(bool night);

  // The ends of the step range for n steps: (1 if n is even, else 0) − n / 2 … n / 2.
  static int minimumStep(int steps) { return (steps % 2 == 0 ? 1 : 0) - steps / 2; }
  // Eight steps run from -3 to 4 and seven from -3 to 3, so the range holds exactly n values, 0
  // among them. With no steps the ends are 1 and 0, and a ratio of 0 leaves both buttons off.
  static int maximumStep(int steps) { return steps / 2; }

  // These accessors dereference pointers that loadView fills, so they may be used only after it
  // has run.
  UIButton& btn_scale_big() const { return *btn_scale_big_; }
  UIButton& btn_scale_small() const { return *btn_scale_small_; }
  UISlider& m_lightness() const { return *m_lightness_; }
  UISwitch& flipModeSwitch() const { return *flipModeSwitch_; }
  UITableView& tableView() const { return *tableView_; }
  bool isTableviewOpen() const { return isTableviewOpen_; }

  // Fixed at day and night; the table's height in loadView and the row tests in the .cpp count on
  // these two rows.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 2; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

 private:
  void wire();
  void btn_clicked(UIControl& button);
  void lightness_value_chanhed();
  void flipSwitchStartMove();
  void flipSwitchChanged();
  void styleViews();
  void styleSwitch();
  void styleBox(UIView& view) const;
  void setControlsEnabled(bool enabled);
  // Gives a strong pointer, which keeps the delegate alive for the length of a call, or null when
  // it is gone; callers test it first.
  std::shared_ptr<EpubFontScaleDelegate> delegate() const { return delegate_.lock(); }
  int stepCount() const;

  int _zoomRatio = 0;
  float m_lum_value_ = 1;
  // Page curl counts as on until setFlipMode says otherwise.
  int _flipMode = 1;
  // Worked out again at each styling from the system version; while false, the switch is never
  // enabled.
  bool _versionFlipMode = true;
  bool _nightMode = false;
  bool isTableviewOpen_ = false;
  std::shared_ptr<UIButton> btn_scale_big_;
  std::shared_ptr<UIButton> btn_scale_small_;
  std::shared_ptr<UISlider> m_lightness_;
  std::shared_ptr<UISwitch> flipModeSwitch_;
  std::shared_ptr<UIView> bg_view;
  std::shared_ptr<UIView> flipModeBackgroundView;
  std::weak_ptr<EpubFontScaleDelegate> delegate_;
  std::shared_ptr<UIImageView> lumDarkerView;
  std::shared_ptr<UIImageView> lumLighterView;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UILabel> lab_title;
};
