#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"

// A row of segments with titles (or pictures) in a tinted outline; the selected one
// is filled with the tint. A tap on another segment selects it and sends
// value-changed; a momentary control highlights the segment only while pressed.
class UISegmentedControl : public UIControl {
 public:
  static constexpr int64_t kNoSegment = -1;  // UISegmentedControlNoSegment
  static constexpr CGFloat kHeight = 29;
  static constexpr CGFloat kCornerRadius = 4;
  static constexpr CGFloat kFontSize = 13;

  UISegmentedControl();
  explicit UISegmentedControl(const std::vector<std::string>& items);
  explicit UISegmentedControl(CGRect frame);

  size_t numberOfSegments() const { return segments_.size(); }
  void insertSegmentWithTitle(const std::string& title, size_t index, bool animated = false);
  void insertSegmentWithImage(UIImagePtr image, size_t index, bool animated = false);
  void removeSegmentAtIndex(size_t index, bool animated = false);
  void removeAllSegments();

  std::optional<std::string> titleForSegmentAtIndex(size_t index) const;
  void setTitle(const std::string& title, size_t index);
  UIImagePtr imageForSegmentAtIndex(size_t index) const;
  void setImage(UIImagePtr image, size_t index);
  bool isEnabledForSegmentAtIndex(size_t index) const;
  void setEnabled(bool enabled, size_t index);
  using UIControl::setEnabled;
  // 0 means "share the free width equally".
  CGFloat widthForSegmentAtIndex(size_t index) const;
  void setWidth(CGFloat width, size_t index);

  int64_t selectedSegmentIndex() const { return selected_; }
  void setSelectedSegmentIndex(int64_t index);
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool on) { momentary_ = on; }

  // Title looks per state: a font and a colour (the keys the screens set).
  void setTitleTextAttributes(std::optional<UIFontPtr> font, std::optional<UIColor> color, unsigned state);

  // The segment's rectangle in the control's bounds.
  CGRect segmentRect(size_t index) const;
  // The segment under a point of the bounds, or kNoSegment.
  int64_t segmentAtPoint(CGPoint point) const;

  CGSize sizeThatFits(CGSize size) const override;
  void drawRect(CGRect rect) override;
  void tintColorDidChange() override { setNeedsDisplay(); }
  std::string displayedText() const override;

  bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
  void cancelTrackingWithEvent(UIEvent* event) override;

 private:
  struct Segment {
    std::optional<std::string> title;
    UIImagePtr image;
    bool enabled = true;
    CGFloat width = 0;
  };
  struct TitleLook {
    std::optional<UIFontPtr> font;
    std::optional<UIColor> color;
  };
  void insert(Segment segment, size_t index);
  UIFontPtr titleFont(unsigned state) const;
  UIColor titleColor(unsigned state, const UIColor& tint) const;

  std::vector<Segment> segments_;
  std::map<unsigned, TitleLook> looks_;
  int64_t selected_ = kNoSegment;
  int64_t pressed_ = kNoSegment;
  bool momentary_ = false;
};
