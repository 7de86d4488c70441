/*
 * Keeps a row of segments, each with a title or a picture, and one selected index. segmentRect
 * works out the geometry on demand, and both drawing and hit testing use it, so what is seen and
 * what is touched agree. A touch sets pressed_ when it goes down and moves the selection when it
 * is let go over the same segment, which sends the value-changed event. Changes made through the
 * setters just ask for a redraw and send no event.
 */
#include "platform/ui/UISegmentedControl.h"

#include <algorithm>

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

namespace {
constexpr CGFloat kTitlePadding = 10;
}

UISegmentedControl::UISegmentedControl() : UISegmentedControl(CGRectZero) {}

UISegmentedControl::UISegmentedControl(CGRect frame) : UIControl(frame) { setBackgroundColor(UIColor::clearColor()); }

UISegmentedControl::UISegmentedControl(const std::vector<std::string>& items) : UISegmentedControl(CGRectZero) {
  for (const auto& item : items) insert({item, nullptr}, segments_.size());
  // Measured after all items are in, since the widest title decides the width of every flexible
  // segment.
  CGSize size = sizeThatFits({0, 0});
  setFrame(CGRectMake(0, 0, size.width, size.height));
}

// An index past the end appends. The selection follows its segment: with 1 selected, inserting at
// 0 or 1 moves it to 2, while inserting at 2 leaves it at 1.
void UISegmentedControl::insert(Segment segment, size_t index) {
  index = std::min(index, segments_.size());
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index), std::move(segment));
  if (selected_ != kNoSegment && static_cast<size_t>(selected_) >= index) ++selected_;
  setNeedsDisplay();
}

void UISegmentedControl::insertSegmentWithTitle(const std::string& title, size_t index, bool) {
  insert({title, nullptr}, index);
}

void UISegmentedControl::insertSegmentWithImage(UIImagePtr image, size_t index, bool) {
  insert({std::nullopt, std::move(image)}, index);
}

void UISegmentedControl::removeSegmentAtIndex(size_t index, bool) {
  if (index >= segments_.size()) return;
  segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(index));
  // Removing the selected segment clears the selection, and removing an earlier one shifts it:
  // with 2 selected, removing 0 gives 1. The comparison relies on kNoSegment being lower than any
  // valid index.
  if (selected_ == static_cast<int64_t>(index)) selected_ = kNoSegment;
  else if (selected_ > static_cast<int64_t>(index)) --selected_;
  setNeedsDisplay();
}

void UISegmentedControl::removeAllSegments() {
  segments_.clear();
  selected_ = kNoSegment;
  setNeedsDisplay();
}

std::optional<std::string> UISegmentedControl::titleForSegmentAtIndex(size_t index) const {
  return index < segments_.size() ? segments_[index].title : std::nullopt;
}

void UISegmentedControl::setTitle(const std::string& title, size_t index) {
  if (index >= segments_.size()) return;
  segments_[index].title = title;
  // A segment shows a title or a picture, not both, so setting one drops the other; setImage does
  // the reverse.
  segments_[index].image = nullptr;
  setNeedsDisplay();
}

UIImagePtr UISegmentedControl::imageForSegmentAtIndex(size_t index) const {
  return index < segments_.size() ? segments_[index].image : nullptr;
}

void UISegmentedControl::setImage(UIImagePtr image, size_t index) {
  if (index >= segments_.size()) return;
  segments_[index].image = std::move(image);
  segments_[index].title.reset();
  setNeedsDisplay();
}

bool UISegmentedControl::isEnabledForSegmentAtIndex(size_t index) const {
  return index < segments_.size() && segments_[index].enabled;
}

void UISegmentedControl::setEnabled(bool enabled, size_t index) {
  if (index >= segments_.size()) return;
  segments_[index].enabled = enabled;
  setNeedsDisplay();
}

CGFloat UISegmentedControl::widthForSegmentAtIndex(size_t index) const {
  return index < segments_.size() ? segments_[index].width : 0;
}

void UISegmentedControl::setWidth(CGFloat width, size_t index) {
  if (index >= segments_.size()) return;
  // Zero marks a flexible segment that shares the leftover width, and a negative width is turned
  // into that.
  segments_[index].width = std::max<CGFloat>(0, width);
  setNeedsDisplay();
}

void UISegmentedControl::setSelectedSegmentIndex(int64_t index) {
  // An index out of range clears the selection.
  selected_ = index >= 0 && static_cast<size_t>(index) < segments_.size() ? index : kNoSegment;
  setNeedsDisplay();
}

void UISegmentedControl::setTitleTextAttributes(std::optional<UIFontPtr> font, std::optional<UIColor> color,
                                                unsigned state) {
  // Replaces the whole entry for the state: passing just a colour drops a font set earlier for it.
  looks_[state] = {std::move(font), color};
  setNeedsDisplay();
}

// Tries the asked state, then the normal state, then the system font. An entry with no font, or
// with a null one, is passed over.
UIFontPtr UISegmentedControl::titleFont(unsigned state) const {
  for (unsigned s : {state, static_cast<unsigned>(UIControlStateNormal)}) {
    auto it = looks_.find(s);
    if (it != looks_.end() && it->second.font && *it->second.font) return *it->second.font;
  }
  return UIFont::systemFontOfSize(kFontSize);
}

UIColor UISegmentedControl::titleColor(unsigned state, const UIColor& tint) const {
  auto it = looks_.find(state);
  if (it != looks_.end() && it->second.color) return *it->second.color;
  // White comes before the normal state's colour, because a selected segment is filled with the
  // tint and a tint-coloured title would vanish on it.
  if (state == UIControlStateSelected) return UIColor::whiteColor();
  it = looks_.find(UIControlStateNormal);
  if (it != looks_.end() && it->second.color) return *it->second.color;
  return tint;
}

// Fixed widths are taken first and the flexible segments split the rest evenly. In a 320-point
// control with widths 0, 80 and 0, the share is 120 and the segments start at 0, 120 and 200.
CGRect UISegmentedControl::segmentRect(size_t index) const {
  CGRect b = bounds();
  if (index >= segments_.size()) return CGRectZero;
  CGFloat fixed = 0;
  size_t flexible = 0;
  for (const auto& s : segments_) {
    if (s.width > 0) fixed += s.width;
    else ++flexible;
  }
  // The share stops at 0 when the fixed widths use up the control, and the test on flexible avoids
  // dividing by zero.
  CGFloat share = flexible ? std::max<CGFloat>(0, b.size.width - fixed) / flexible : 0;
  CGFloat x = b.origin.x;
  for (size_t i = 0; i < index; ++i) x += segments_[i].width > 0 ? segments_[i].width : share;
  CGFloat w = segments_[index].width > 0 ? segments_[index].width : share;
  return CGRectMake(x, b.origin.y, w, b.size.height);
}

int64_t UISegmentedControl::segmentAtPoint(CGPoint point) const {
  for (size_t i = 0; i < segments_.size(); ++i) {
    CGRect r = segmentRect(i);
    // The right edge is excluded, so a point on a shared border belongs to the segment on its
    // right. Just x is compared, and a segment of zero width cannot be hit.
    if (point.x >= CGRectGetMinX(r) && point.x < CGRectGetMaxX(r)) return static_cast<int64_t>(i);
  }
  return kNoSegment;
}

// The proposed size is ignored. With one fixed width of 80 and two titles measuring 30 and 50, the
// widest need is 50 + 20 = 70 and the result is 80 + 2 * 70 = 220.
CGSize UISegmentedControl::sizeThatFits(CGSize) const {
  // Every flexible segment is as wide as the widest title needs.
  CGFloat widest = 0, fixed = 0;
  size_t flexible = 0;
  for (const auto& s : segments_) {
    if (s.width > 0) {
      fixed += s.width;
      continue;
    }
    ++flexible;
    CGFloat need = s.title ? sizeWithFont(*s.title, titleFont(UIControlStateNormal)).width
                           : (s.image ? s.image->size().width : 0);
    widest = std::max(widest, need + 2 * kTitlePadding);
  }
  return {fixed + widest * flexible, kHeight};
}

void UISegmentedControl::drawRect(CGRect) {
  CGContext* cg = UIGraphicsGetCurrentContext();
  if (!cg || segments_.empty()) return;
  UIColor tint = tintColor().value_or(UIColor::systemBlueColor());
  if (!isEnabled()) tint = tint.colorWithAlphaComponent(0.4);
  // A 1-point stroke is centred on its path, so the half-point inset keeps it within the bounds:
  // on a 320-point width it covers 0 to 320.
  CGRect box = CGRectInset(bounds(), 0.5, 0.5);
  auto outline = UIBezierPath::bezierPathWithRoundedRect(box, kCornerRadius);
  // The clip keeps the fills of the end segments inside the rounded corners. It is lifted before
  // the outline is stroked, as it would cut off the outer half of that line.
  cg->saveGState();
  outline->addClip();
  for (size_t i = 0; i < segments_.size(); ++i) {
    const Segment& s = segments_[i];
    CGRect r = segmentRect(i);
    // A momentary control stores the last choice in selected_ but does not draw it as selected.
    bool selected = !momentary_ && static_cast<int64_t>(i) == selected_;
    bool pressed = static_cast<int64_t>(i) == pressed_;
    if (selected) {
      cg->setFillColor(tint);
      cg->fillRect(r);
    } else if (pressed) {
      cg->setFillColor(tint.colorWithAlphaComponent(0.2));
      cg->fillRect(r);
    }
    // Titles are drawn with the selected or the normal look; a pressed segment uses the normal
    // one, and a disabled one is shown by fading its colour.
    unsigned state = selected ? UIControlStateSelected : UIControlStateNormal;
    UIColor color = titleColor(state, tint);
    if (!s.enabled) color = color.colorWithAlphaComponent(0.3);
    if (s.title) {
      UIFontPtr font = titleFont(state);
      CGSize size = sizeWithFont(*s.title, font);
      // Leaves 2 points free at each side and centres the line vertically; a title too long for
      // the rest ends in an ellipsis.
      CGRect text = CGRectMake(r.origin.x + 2, r.origin.y + (r.size.height - size.height) / 2, r.size.width - 4,
                               size.height);
      drawTextInRect(*s.title, text, font, color, NSLineBreakByTruncatingTail, NSTextAlignmentCenter);
    } else if (s.image) {
      CGSize size = s.image->size();
      // The picture keeps its own size and is centred in the segment, not scaled to it.
      cg->drawImage(CGRectMake(CGRectGetMidX(r) - size.width / 2, CGRectGetMidY(r) - size.height / 2, size.width,
                               size.height),
                    *s.image);
    }
  }
  cg->restoreGState();
  cg->setStrokeColor(tint);
  cg->setLineWidth(1);
  cg->addPath(*outline);
  cg->strokePath();
  for (size_t i = 1; i < segments_.size(); ++i) {
    // Starts at segment 1, because the left edge of segment 0 is the outline. Rounding and adding
    // a half puts the line on whole points: an edge at 106.67 gives x 107.5, covering 107 to 108.
    CGFloat x = std::round(CGRectGetMinX(segmentRect(i))) + 0.5;
    cg->strokeLineSegments({{x, box.origin.y}, {x, CGRectGetMaxY(box)}});
  }
}

std::string UISegmentedControl::displayedText() const {
  std::string text;
  for (const auto& s : segments_) {
    if (!s.title) continue;
    // Pictures are skipped, so the titles "A" and "B" around a picture give "A | B".
    if (!text.empty()) text += " | ";
    text += *s.title;
  }
  return text;
}

bool UISegmentedControl::beginTrackingWithTouch(UITouch& touch, UIEvent*) {
  int64_t index = segmentAtPoint(touch.locationInView(this));
  // Returning false declines the touch, so a disabled segment is neither highlighted nor selected.
  if (index == kNoSegment || !segments_[static_cast<size_t>(index)].enabled) return false;
  pressed_ = index;
  setNeedsDisplay();
  return true;
}

void UISegmentedControl::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  // The pressed index is copied and cleared first, so the highlight goes away on every path below,
  // including a release elsewhere.
  int64_t pressed = pressed_;
  pressed_ = kNoSegment;
  setNeedsDisplay();
  if (!touch || pressed == kNoSegment) return;
  CGPoint p = touch->locationInView(this);
  // The finger must be let go over the segment it went down on.
  if (!CGRectContainsPoint(segmentRect(static_cast<size_t>(pressed)), p)) return;
  // Tapping the segment already selected sends nothing, unless the control is momentary, where
  // each tap counts. The new index is stored before the event so that targets read the right
  // value.
  if (momentary_ || pressed != selected_) {
    selected_ = pressed;
    sendActionsForControlEvents(UIControlEventValueChanged);
  }
}

// Drops the highlight and leaves the selection as it was, with no event sent.
void UISegmentedControl::cancelTrackingWithEvent(UIEvent*) {
  pressed_ = kNoSegment;
  setNeedsDisplay();
}
