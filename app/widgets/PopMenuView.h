#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIButton;
class UIControl;
class UIWindow;

// A small floating menu of text entries with an arrow on its top edge pointing up at
// a rectangle of the window (the button that opened it). It sizes itself to its
// widest title, stands below the rectangle inside the window, and closes when an
// entry is chosen or the user touches anywhere outside it.
class PopMenuView : public UIView {
 public:
  using ClickBlock = std::function<void(int64_t index)>;

  static constexpr CGFloat kEntryHeight = 44;
  static constexpr CGFloat kArrowBand = 7;  // the box begins at y 7
  static constexpr CGFloat kExtraWidth = 40;
  static constexpr CGFloat kArrowHalfBase = 6;
  static constexpr CGFloat kCornerRun = 4;
  static constexpr CGFloat kCornerControl = 1.8;
  static constexpr CGFloat kTargetGap = 5;
  static constexpr CGFloat kWindowMargin = 5;
  static constexpr CGFloat kArrowInset = 49.5;
  static constexpr CGFloat kFontSize = 16;
  static constexpr CGFloat kMeasureWidth = 100;
  static constexpr CGFloat kMeasureHeight = 50;
  static constexpr long kEntryTagBase = 5000;

  // initWithTitleAry:WithShowFrame:ClickBlock: the whole menu, placed for
  // `showRect` (window coordinates), not yet shown.
  static std::shared_ptr<PopMenuView> create(std::vector<std::string> titles, CGRect showRect, ClickBlock block);
  // initWithFrame: the plain view, without entries or colours.
  explicit PopMenuView(CGRect frame);
  ~PopMenuView() override;

  void show();
  void hidden();
  bool isShowing() const { return superview() != nullptr; }

  // Every entry back to black (pressed: RGB 0, 156, 250), then `color` for the
  // entry at `index`.
  void setMenuTextColor(const UIColor& color, int64_t index);
  const UIColor& menuBackgroundColor() const { return menuBackgroundColor_; }
  void setMenuBackgroundColor(const UIColor& color);
  const UIColor& borderColor() const { return borderColor_; }
  void setBorderColor(const UIColor& color);
  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width);
  const UIColor& separatorColor() const { return separatorColor_; }
  // Stores the colour and builds the entries again from the current titles.
  void setSeparatorColor(const UIColor& color);

  const std::vector<std::string>& titleAry() const { return titleAry_; }
  void setTitleAry(std::vector<std::string> titles) { titleAry_ = std::move(titles); }
  const ClickBlock& clickBlock() const { return clickBlock_; }
  void setClickBlock(ClickBlock block) { clickBlock_ = std::move(block); }
  UIControl* overControl() const { return overControl_.get(); }
  CGRect showRect() const { return showRect_; }
  CGPoint arrowPoint() const { return arrowPoint_; }
  CGFloat buttonWidth() const { return buttonWidth_; }

  // The key window, else the first window of the application.
  static UIWindow* findCurrentWindow();
  // Whether the screen under the menu sits in a navigation stack.
  static bool IsNavigationbar();

  void drawRect(CGRect rect) override;

 private:
  void buildEntries();
  void place();
  void entryPressed(UIButton& entry);
  std::shared_ptr<class UIBezierPath> outline() const;

  std::vector<std::string> titleAry_;
  ClickBlock clickBlock_;
  UIColor menuBackgroundColor_ = UIColor::colorWithRGB255(253, 253, 253);
  UIColor borderColor_ = UIColor::colorWithRGB255(204, 204, 204);
  CGFloat borderWidth_ = 1;
  UIColor separatorColor_ = UIColor::colorWithRGB255(204, 204, 204);
  std::shared_ptr<UIControl> overControl_;
  CGRect showRect_;
  CGPoint arrowPoint_;
  CGFloat buttonWidth_ = 0;
};
