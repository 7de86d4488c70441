#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class NSTimer;
class UIPickerView;

class UIPickerViewDataSource {
 public:
  virtual ~UIPickerViewDataSource() = default;
  virtual int64_t numberOfComponentsInPickerView(UIPickerView&) = 0;
  virtual int64_t numberOfRowsInComponent(UIPickerView&, int64_t component) = 0;
};

// Rows show the delegate's view when it gives one, otherwise its title in a label.
class UIPickerViewDelegate {
 public:
  virtual ~UIPickerViewDelegate() = default;
  virtual std::optional<CGFloat> widthForComponent(UIPickerView&, int64_t) { return std::nullopt; }
  virtual std::optional<CGFloat> rowHeightForComponent(UIPickerView&, int64_t) { return std::nullopt; }
  virtual std::optional<std::string> titleForRow(UIPickerView&, int64_t, int64_t) { return std::nullopt; }
  // `reusing` is a view this component showed before and no longer needs.
  virtual std::shared_ptr<UIView> viewForRow(UIPickerView&, int64_t, int64_t, std::shared_ptr<UIView> reusing) {
    (void)reusing;
    return nullptr;
  }
  virtual void didSelectRow(UIPickerView&, int64_t, int64_t) {}
};

// Wheels of rows, one per component, that turn under the finger and settle with
// the chosen row in the middle band. A drag turns a wheel (a quick one keeps it
// turning a little); a tap on a row above or below the band turns it to that row.
// When a wheel comes to rest on another row the delegate hears didSelectRow; rows
// chosen in code (selectRow) are not reported.
class UIPickerView : public UIView {
 public:
  static constexpr CGFloat kDefaultHeight = 216;
  static constexpr CGFloat kDefaultRowHeight = 32;
  static constexpr CGFloat kComponentGap = 5;
  static constexpr double kSettleDuration = 0.25;
  static constexpr double kFlingTime = 0.3;  // how far a quick drag carries: velocity × this
  static constexpr double kFrameInterval = 1.0 / 60;
  static constexpr CGFloat kTapSlop = 5;

  explicit UIPickerView(CGRect frame = CGRectMake(0, 0, 320, kDefaultHeight));
  ~UIPickerView() override;

  std::shared_ptr<UIPickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UIPickerViewDataSource> source);
  std::shared_ptr<UIPickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate);

  int64_t numberOfComponents() const;
  int64_t numberOfRowsInComponent(int64_t component) const;
  CGSize rowSizeForComponent(int64_t component) const;
  void reloadAllComponents();
  void reloadComponent(int64_t component);

  // -1 when the component has no rows.
  int64_t selectedRowInComponent(int64_t component) const;
  void selectRow(int64_t row, int64_t component, bool animated);
  // The view shown for a row, nullptr when it is off the wheel.
  std::shared_ptr<UIView> viewForRow(int64_t row, int64_t component) const;
  bool isSettling(int64_t component) const;

  bool showsSelectionIndicator() const { return showsIndicator_; }
  void setShowsSelectionIndicator(bool on) { showsIndicator_ = on; setNeedsLayout(); }
  // The colour of the labels made from titles.
  void setTextColor(const UIColor& color);
  UIColor textColor() const { return textColor_; }

  void layoutSubviews() override;
  CGSize sizeThatFits(CGSize size) const override { return {size.width, kDefaultHeight}; }
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
  bool isPreventingAncestorTaps() const override { return true; }

 private:
  struct Wheel;
  struct Drag {
    int64_t component = -1;
    CGFloat startY = 0;
    double startOffset = 0;
    bool moved = false;
    CGFloat lastY = 0;
    double lastTime = 0;
    double velocity = 0;  // points per second, downwards
  };
  void rebuildWheels();
  void loadWheel(int64_t component);
  void placeWheels();
  void layoutRows(Wheel& wheel, int64_t component);
  CGRect componentRect(int64_t component) const;
  int64_t componentAt(CGPoint point) const;
  CGFloat bandCenterY() const { return bounds().size.height / 2; }
  void settle(int64_t component, int64_t row, double duration, bool notify);
  void stopSettling(Wheel& wheel);
  void step(int64_t component);
  void cameToRest(int64_t component, bool notify);

  std::weak_ptr<UIPickerViewDataSource> dataSource_;
  std::weak_ptr<UIPickerViewDelegate> delegate_;
  std::vector<std::unique_ptr<Wheel>> wheels_;
  std::vector<std::shared_ptr<UIView>> indicator_;
  Drag drag_;
  bool showsIndicator_ = true;
  bool loaded_ = false;
  UIColor textColor_ = UIColor::blackColor();
};
