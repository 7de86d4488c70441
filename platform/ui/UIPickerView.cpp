#include "platform/ui/UIPickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"

UIPickerView::UIPickerView()
    : UIPickerView(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kDefaultHeight)) {}

UIPickerView::UIPickerView(CGRect frame) : UIView(frame) { setBackgroundColor(UIColor::whiteColor()); }

void UIPickerView::reloadAllComponents() {
  auto ds = dataSource();
  const long n = ds ? std::max(0L, ds->numberOfComponentsInPickerView(*this)) : 0;
  rows_.assign(static_cast<size_t>(n), 0);
  selected_.resize(static_cast<size_t>(n), 0);
  for (long c = 0; c < n; ++c) reloadComponent(c);
  setNeedsDisplay();
}

void UIPickerView::reloadComponent(long c) {
  auto ds = dataSource();
  if (!ds || c < 0 || c >= numberOfComponents()) return;
  rows_[c] = std::max(0L, ds->numberOfRowsInComponent(*this, c));
  selected_[c] = rows_[c] == 0 ? 0 : std::clamp(selected_[c], 0L, rows_[c] - 1);
  setNeedsDisplay();
}

long UIPickerView::numberOfRowsInComponent(long c) const {
  return c >= 0 && c < numberOfComponents() ? rows_[c] : 0;
}

long UIPickerView::selectedRowInComponent(long c) const {
  if (c < 0 || c >= numberOfComponents() || rows_[c] == 0) return -1;
  return selected_[c];
}

void UIPickerView::selectRow(long row, long c, bool) {
  if (c < 0 || c >= numberOfComponents() || rows_[c] == 0) return;
  selected_[c] = std::clamp(row, 0L, rows_[c] - 1);
  setNeedsDisplay();
}

CGFloat UIPickerView::rowHeight(long c) const {
  auto d = delegate();
  CGFloat h = d ? d->rowHeightForComponent(const_cast<UIPickerView&>(*this), c) : 32;
  return h > 0 ? h : 32;
}

std::vector<CGRect> UIPickerView::componentFrames() const {
  std::vector<CGRect> frames;
  const CGRect b = bounds();
  auto d = delegate();
  CGFloat fixed = 0;
  int shares = 0;
  std::vector<CGFloat> widths;
  for (long c = 0; c < numberOfComponents(); ++c) {
    CGFloat w = d ? d->widthForComponent(const_cast<UIPickerView&>(*this), c) : 0;
    widths.push_back(w);
    if (w > 0) fixed += w;
    else ++shares;
  }
  const CGFloat share = shares ? std::max<CGFloat>(0, b.size.width - fixed) / shares : 0;
  CGFloat x = std::max<CGFloat>(0, (b.size.width - fixed - share * shares) / 2);
  for (CGFloat w : widths) {
    CGFloat width = w > 0 ? w : share;
    frames.push_back(CGRectMake(x, 0, width, b.size.height));
    x += width;
  }
  return frames;
}

long UIPickerView::componentAtPoint(CGPoint p) const {
  auto frames = componentFrames();
  for (size_t i = 0; i < frames.size(); ++i) {
    if (CGRectContainsPoint(frames[i], p)) return static_cast<long>(i);
  }
  return -1;
}

void UIPickerView::touchesBegan(const UITouchSet& touches, UIEvent*) {
  if (touches.empty()) return;
  CGPoint p = touches.front()->locationInView(this);
  dragComponent_ = componentAtPoint(p);
  dragStartY_ = p.y;
  dragStartRow_ = dragComponent_ >= 0 ? selected_[dragComponent_] : 0;
}

void UIPickerView::touchesMoved(const UITouchSet& touches, UIEvent*) {
  if (touches.empty() || dragComponent_ < 0) return;
  const CGFloat moved = touches.front()->locationInView(this).y - dragStartY_;
  selectRow(dragStartRow_ - static_cast<long>(std::lround(moved / rowHeight(dragComponent_))), dragComponent_);
}

void UIPickerView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  const long c = dragComponent_;
  if (c < 0 || touches.empty()) return;
  touchesMoved(touches, event);
  // A tap above or below the middle band moves one row that way.
  const CGFloat y = touches.front()->locationInView(this).y;
  if (std::fabs(y - dragStartY_) < 4) {
    const CGFloat mid = bounds().size.height / 2, h = rowHeight(c);
    if (y < mid - h / 2) selectRow(selected_[c] - 1, c);
    else if (y > mid + h / 2) selectRow(selected_[c] + 1, c);
  }
  dragComponent_ = -1;
  if (rows_[c] > 0) {
    auto keep = sharedView();
    if (auto d = delegate()) d->didSelectRow(*this, selected_[c], c);
  }
}

void UIPickerView::drawRect(CGRect) {
  auto* ctx = UIGraphicsGetCurrentContext();
  auto d = delegate();
  if (!ctx || !d) return;
  auto frames = componentFrames();
  auto font = UIFont::systemFontOfSize(21);
  const CGFloat mid = bounds().size.height / 2;
  for (long c = 0; c < numberOfComponents(); ++c) {
    const CGFloat h = rowHeight(c);
    for (long offset = -3; offset <= 3; ++offset) {
      long row = selected_[c] + offset;
      if (row < 0 || row >= rows_[c]) continue;
      std::string title = d->titleForRow(*this, row, c);
      CGRect r = CGRectMake(frames[c].origin.x, mid - h / 2 + offset * h, frames[c].size.width, h);
      CGSize size = sizeWithFont(title, font);
      r.origin.y += (h - size.height) / 2;
      r.size.height = size.height;
      drawTextInRect(title, r, font, offset == 0 ? UIColor::blackColor() : UIColor::colorWithWhite(0.6),
                     NSLineBreakByTruncatingTail, NSTextAlignmentCenter);
    }
  }
  if (showsIndicator_ && numberOfComponents() > 0) {
    ctx->setStrokeColor(UIColor::colorWithWhite(0.8));
    const CGFloat h = rowHeight(0), w = bounds().size.width;
    ctx->strokeLineSegments({{0, mid - h / 2}, {w, mid - h / 2}, {0, mid + h / 2}, {w, mid + h / 2}});
  }
}

std::string UIPickerView::displayedText() const {
  auto d = delegate();
  if (!d) return "";
  std::string out;
  for (long c = 0; c < numberOfComponents(); ++c) {
    if (rows_[c] == 0) continue;
    out += (out.empty() ? "" : " ") + d->titleForRow(const_cast<UIPickerView&>(*this), selected_[c], c);
  }
  return out;
}
