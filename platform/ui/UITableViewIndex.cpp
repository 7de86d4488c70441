/*
 * Draws the section titles as a centred column and turns a finger's height on the bar into a title
 * index for the enclosing table. Drawing and hit testing both start from firstTop and step by
 * kTitleHeight, so they must change together. Touches go through report, which uses lastIndex_ to
 * pass on a title only when it differs from the last one reported.
 */
#include "platform/ui/UITableViewIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouch.h"

UITableViewIndex::UITableViewIndex() {
  setOpaque(false);
  setBackgroundColor(UIColor::clearColor());
}

void UITableViewIndex::setTitles(const std::vector<std::string>& titles) {
  if (titles == titles_) return;
  titles_ = titles;
  setNeedsDisplay();
}

void UITableViewIndex::setIndexColor(const UIColor& color) {
  color_ = color;
  setNeedsDisplay();
}

// The titles sit as one block in the middle of the bar.
CGFloat UITableViewIndex::firstTop() const {
  // Five titles in a bar 200 high make a block of 70 starting at 65. A block taller than the bar
  // starts at 0 and runs past the bottom.
  CGFloat block = kTitleHeight * static_cast<CGFloat>(titles_.size());
  return std::max<CGFloat>(0, (bounds().size.height - block) / 2);
}

long UITableViewIndex::indexAtY(CGFloat y) const {
  // Must come before the clamp, whose upper bound would be -1 with no titles.
  if (titles_.empty()) return -1;
  long i = static_cast<long>(std::floor((y - firstTop()) / kTitleHeight));
  // Heights above or below the block give the first or last title. With the block at 65, y 100
  // gives 35 / 14 = 2.5, so index 2.
  return std::clamp<long>(i, 0, static_cast<long>(titles_.size()) - 1);
}

void UITableViewIndex::drawRect(CGRect rect) {
  auto font = UIFont::boldSystemFontOfSize(11);
  CGFloat y = firstTop();
  for (auto& title : titles_) {
    drawTextInRect(title, {{rect.origin.x, y}, {rect.size.width, kTitleHeight}}, font, color_, NSLineBreakByClipping,
                   NSTextAlignmentCenter);
    y += kTitleHeight;
  }
}

void UITableViewIndex::report(const UITouchSet& touches) {
  if (touches.empty()) return;
  CGPoint p = touches.front()->locationInView(this);
  long i = indexAtY(p.y);
  if (i < 0 || i == lastIndex_) return;
  lastIndex_ = i;
  // Climbs the ancestors, so the bar need not be a direct subview of the table.
  for (UIView* v = superview(); v; v = v->superview()) {
    if (auto* table = dynamic_cast<UITableView*>(v)) {
      table->sectionIndexTouched(i, titles_[static_cast<size_t>(i)]);
      return;
    }
  }
}

void UITableViewIndex::touchesBegan(const UITouchSet& touches, UIEvent*) {
  // Forgetting the last index lets a new touch on the same title report it again.
  lastIndex_ = -1;
  report(touches);
}

void UITableViewIndex::touchesMoved(const UITouchSet& touches, UIEvent*) { report(touches); }
void UITableViewIndex::touchesEnded(const UITouchSet&, UIEvent*) { lastIndex_ = -1; }
void UITableViewIndex::touchesCancelled(const UITouchSet&, UIEvent*) { lastIndex_ = -1; }
