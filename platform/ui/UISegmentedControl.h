#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"

// Side-by-side segments with titles or images; a tap selects one (or, when
// momentary, flashes it) and sends value-changed.
class UISegmentedControl : public UIControl {
 public:
  static constexpr long kNoSegment = -1;

  UISegmentedControl();
  explicit UISegmentedControl(std::vector<std::string> titles);

  long numberOfSegments() const { return static_cast<long>(segments_.size()); }
  long selectedSegmentIndex() const { return selected_; }
  void setSelectedSegmentIndex(long index);
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool on) { momentary_ = on; }
  void insertSegmentWithTitle(const std::string& title, long index, bool animated = false);
  void removeSegmentAtIndex(long index, bool animated = false);
  void removeAllSegments();
  std::string titleForSegmentAtIndex(long index) const;
  void setTitle(const std::string& title, long index);
  void setImage(UIImagePtr image, long index);
  void setEnabledForSegmentAtIndex(bool enabled, long index);
  bool isEnabledForSegmentAtIndex(long index) const;
  void setWidth(CGFloat width, long index);
  // The segment under a point of the control, kNoSegment outside.
  long segmentAtPoint(CGPoint point) const;

  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
  void drawRect(CGRect rect) override;
  std::string displayedText() const override;

 private:
  struct Segment {
    std::string title;
    UIImagePtr image;
    bool enabled = true;
    CGFloat width = 0;  // 0: an equal share
  };
  std::vector<CGRect> segmentFrames() const;

  std::vector<Segment> segments_;
  long selected_ = kNoSegment;
  bool momentary_ = false;
};
