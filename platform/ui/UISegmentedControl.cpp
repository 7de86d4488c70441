#include "platform/ui/UISegmentedControl.h"

#include <algorithm>

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

UISegmentedControl::UISegmentedControl() : UISegmentedControl(std::vector<std::string>{}) {}

UISegmentedControl::UISegmentedControl(std::vector<std::string> titles) : UIControl(CGRectMake(0, 0, 0, 29)) {
  for (auto& t : titles) segments_.push_back(Segment{t, nullptr, true, 0});
  setFrame(CGRectMake(0, 0, 60 * static_cast<CGFloat>(std::max<size_t>(1, segments_.size())), 29));
  setBackgroundColor(UIColor::clearColor());
}

void UISegmentedControl::setSelectedSegmentIndex(long index) {
  selected_ = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
  setNeedsDisplay();
}

void UISegmentedControl::insertSegmentWithTitle(const std::string& title, long index, bool) {
  index = std::clamp(index, 0L, numberOfSegments());
  segments_.insert(segments_.begin() + index, Segment{title, nullptr, true, 0});
  if (selected_ >= index) ++selected_;
  setNeedsDisplay();
}

void UISegmentedControl::removeSegmentAtIndex(long index, bool) {
  if (index < 0 || index >= numberOfSegments()) return;
  segments_.erase(segments_.begin() + index);
  if (selected_ == index) selected_ = kNoSegment;
  else if (selected_ > index) --selected_;
  setNeedsDisplay();
}

void UISegmentedControl::removeAllSegments() {
  segments_.clear();
  selected_ = kNoSegment;
  setNeedsDisplay();
}

std::string UISegmentedControl::titleForSegmentAtIndex(long index) const {
  return index >= 0 && index < numberOfSegments() ? segments_[index].title : "";
}

void UISegmentedControl::setTitle(const std::string& title, long index) {
  if (index >= 0 && index < numberOfSegments()) segments_[index].title = title;
  setNeedsDisplay();
}

void UISegmentedControl::setImage(UIImagePtr image, long index) {
  if (index >= 0 && index < numberOfSegments()) segments_[index].image = std::move(image);
  setNeedsDisplay();
}

void UISegmentedControl::setEnabledForSegmentAtIndex(bool enabled, long index) {
  if (index >= 0 && index < numberOfSegments()) segments_[index].enabled = enabled;
  setNeedsDisplay();
}

bool UISegmentedControl::isEnabledForSegmentAtIndex(long index) const {
  return index >= 0 && index < numberOfSegments() && segments_[index].enabled;
}

void UISegmentedControl::setWidth(CGFloat width, long index) {
  if (index >= 0 && index < numberOfSegments()) segments_[index].width = std::max<CGFloat>(0, width);
  setNeedsDisplay();
}

std::vector<CGRect> UISegmentedControl::segmentFrames() const {
  std::vector<CGRect> frames;
  const CGRect b = bounds();
  CGFloat fixed = 0;
  int shares = 0;
  for (auto& s : segments_) {
    if (s.width > 0) fixed += s.width;
    else ++shares;
  }
  const CGFloat share = shares ? std::max<CGFloat>(0, b.size.width - fixed) / shares : 0;
  CGFloat x = 0;
  for (auto& s : segments_) {
    CGFloat w = s.width > 0 ? s.width : share;
    frames.push_back(CGRectMake(x, 0, w, b.size.height));
    x += w;
  }
  return frames;
}

long UISegmentedControl::segmentAtPoint(CGPoint p) const {
  auto frames = segmentFrames();
  for (size_t i = 0; i < frames.size(); ++i) {
    if (CGRectContainsPoint(frames[i], p)) return static_cast<long>(i);
  }
  return kNoSegment;
}

void UISegmentedControl::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  if (!touch || !isTouchInside()) return;
  long index = segmentAtPoint(touch->locationInView(this));
  if (!isEnabledForSegmentAtIndex(index)) return;
  if (momentary_) {
    sendActionsForControlEvents(UIControlEventValueChanged);
    return;
  }
  if (index == selected_) return;
  setSelectedSegmentIndex(index);
  sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISegmentedControl::drawRect(CGRect) {
  auto* ctx = UIGraphicsGetCurrentContext();
  if (!ctx) return;
  const UIColor tint = tintColor().value_or(UIColor::systemBlueColor());
  auto frames = segmentFrames();
  auto font = UIFont::systemFontOfSize(13);
  for (size_t i = 0; i < frames.size(); ++i) {
    const bool selected = static_cast<long>(i) == selected_;
    if (selected) {
      ctx->setFillColor(tint);
      ctx->fillRect(frames[i]);
    }
    const UIColor color = !segments_[i].enabled ? UIColor::lightGrayColor() : selected ? UIColor::whiteColor() : tint;
    CGSize size = sizeWithFont(segments_[i].title, font);
    drawTextInRect(segments_[i].title,
                   CGRectMake(frames[i].origin.x, (frames[i].size.height - size.height) / 2, frames[i].size.width,
                              size.height),
                   font, color, NSLineBreakByTruncatingTail, NSTextAlignmentCenter);
  }
  ctx->setStrokeColor(tint);
  ctx->strokeRect(CGRectInset(bounds(), 0.5, 0.5));
  for (size_t i = 1; i < frames.size(); ++i) {
    ctx->strokeLineSegments({{frames[i].origin.x, 0}, {frames[i].origin.x, frames[i].size.height}});
  }
}

std::string UISegmentedControl::displayedText() const {
  std::string out;
  for (auto& s : segments_) out += (out.empty() ? "" : " | ") + s.title;
  return out;
}
