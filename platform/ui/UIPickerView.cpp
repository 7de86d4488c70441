#include "platform/ui/UIPickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"

// One component: a clipping strip whose row views are placed by the wheel's offset
// (in rows: 2.5 means the band lies half-way between rows 2 and 3).
struct UIPickerView::Wheel {
  std::shared_ptr<UIView> strip = std::make_shared<UIView>(CGRectZero);
  int64_t rows = 0;
  CGFloat rowHeight = kDefaultRowHeight;
  double offset = 0;
  int64_t selected = -1;
  std::vector<std::pair<int64_t, std::shared_ptr<UIView>>> shown;  // row, view
  // Settling.
  std::shared_ptr<NSTimer> timer;
  double from = 0, to = 0, startTime = 0, duration = 0;
  bool notify = false;
};

namespace {
double easeOut(double t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
}  // namespace

UIPickerView::UIPickerView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  setClipsToBounds(true);
  for (int i = 0; i < 2; ++i) {
    auto line = std::make_shared<UIView>(CGRectZero);
    line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
    line->setUserInteractionEnabled(false);
    indicator_.push_back(line);
  }
}

UIPickerView::~UIPickerView() {
  for (auto& w : wheels_)
    if (w->timer) w->timer->invalidate();
}

void UIPickerView::setDataSource(std::weak_ptr<UIPickerViewDataSource> source) {
  dataSource_ = std::move(source);
  reloadAllComponents();
}

void UIPickerView::setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  reloadAllComponents();
}

void UIPickerView::setTextColor(const UIColor& color) {
  textColor_ = color;
  reloadAllComponents();
}

int64_t UIPickerView::numberOfComponents() const { return static_cast<int64_t>(wheels_.size()); }

int64_t UIPickerView::numberOfRowsInComponent(int64_t component) const {
  if (component < 0 || component >= numberOfComponents()) return 0;
  return wheels_[static_cast<size_t>(component)]->rows;
}

CGSize UIPickerView::rowSizeForComponent(int64_t component) const {
  if (component < 0 || component >= numberOfComponents()) return {0, 0};
  return {componentRect(component).size.width, wheels_[static_cast<size_t>(component)]->rowHeight};
}

void UIPickerView::reloadAllComponents() {
  rebuildWheels();
  for (int64_t c = 0; c < numberOfComponents(); ++c) loadWheel(c);
  placeWheels();
}

void UIPickerView::reloadComponent(int64_t component) {
  if (component < 0 || component >= numberOfComponents()) return;
  loadWheel(component);
  placeWheels();
}

void UIPickerView::rebuildWheels() {
  auto source = dataSource();
  int64_t count = source ? std::max<int64_t>(0, source->numberOfComponentsInPickerView(*this)) : 0;
  while (numberOfComponents() > count) {
    auto& w = wheels_.back();
    if (w->timer) w->timer->invalidate();
    w->strip->removeFromSuperview();
    wheels_.pop_back();
  }
  while (numberOfComponents() < count) {
    auto w = std::make_unique<Wheel>();
    w->strip->setUserInteractionEnabled(false);
    w->strip->setClipsToBounds(true);
    addSubview(w->strip);
    wheels_.push_back(std::move(w));
  }
  for (auto& line : indicator_) bringSubviewToFront(line.get());
}

void UIPickerView::loadWheel(int64_t component) {
  Wheel& w = *wheels_[static_cast<size_t>(component)];
  auto source = dataSource();
  auto d = delegate();
  w.rows = source ? std::max<int64_t>(0, source->numberOfRowsInComponent(*this, component)) : 0;
  w.rowHeight = d ? d->rowHeightForComponent(*this, component).value_or(kDefaultRowHeight) : kDefaultRowHeight;
  if (w.rowHeight <= 0) w.rowHeight = kDefaultRowHeight;
  for (auto& [row, view] : w.shown) view->removeFromSuperview();
  w.shown.clear();
  stopSettling(w);
  w.selected = w.rows == 0 ? -1 : std::clamp<int64_t>(w.selected, 0, w.rows - 1);
  w.offset = static_cast<double>(std::max<int64_t>(0, w.selected));
}

CGRect UIPickerView::componentRect(int64_t component) const {
  CGRect b = bounds();
  auto d = delegate();
  int64_t n = numberOfComponents();
  std::vector<CGFloat> widths(static_cast<size_t>(n), 0);
  CGFloat fixed = 0;
  int64_t flexible = 0;
  for (int64_t c = 0; c < n; ++c) {
    auto w = d ? d->widthForComponent(const_cast<UIPickerView&>(*this), c) : std::nullopt;
    if (w && *w > 0) {
      widths[static_cast<size_t>(c)] = *w;
      fixed += *w;
    } else {
      ++flexible;
    }
  }
  CGFloat free = b.size.width - fixed - kComponentGap * static_cast<CGFloat>(std::max<int64_t>(0, n - 1));
  CGFloat share = flexible ? std::max<CGFloat>(0, free) / static_cast<CGFloat>(flexible) : 0;
  CGFloat total = fixed + share * static_cast<CGFloat>(flexible) + kComponentGap * static_cast<CGFloat>(std::max<int64_t>(0, n - 1));
  CGFloat x = (b.size.width - total) / 2;  // fixed widths that leave room are centred
  for (int64_t c = 0; c < component; ++c) {
    CGFloat w = widths[static_cast<size_t>(c)];
    x += (w > 0 ? w : share) + kComponentGap;
  }
  CGFloat w = widths[static_cast<size_t>(component)];
  return CGRectMake(x, 0, w > 0 ? w : share, b.size.height);
}

int64_t UIPickerView::componentAt(CGPoint p) const {
  for (int64_t c = 0; c < numberOfComponents(); ++c) {
    CGRect r = componentRect(c);
    if (p.x >= CGRectGetMinX(r) - kComponentGap / 2 && p.x < CGRectGetMaxX(r) + kComponentGap / 2) return c;
  }
  return -1;
}

void UIPickerView::placeWheels() {
  UIView::performWithoutAnimation([this] {
    for (int64_t c = 0; c < numberOfComponents(); ++c) {
      Wheel& w = *wheels_[static_cast<size_t>(c)];
      w.strip->setFrame(componentRect(c));
      layoutRows(w, c);
    }
    CGFloat rowHeight = numberOfComponents() ? wheels_[0]->rowHeight : kDefaultRowHeight;
    CGFloat top = bandCenterY() - rowHeight / 2;
    for (size_t i = 0; i < indicator_.size(); ++i) {
      auto& line = indicator_[i];
      if (!showsIndicator_ || wheels_.empty()) {
        line->removeFromSuperview();
        continue;
      }
      if (line->superview() != this) addSubview(line);
      line->setFrame(CGRectMake(0, i == 0 ? top : top + rowHeight - 0.5, bounds().size.width, 0.5));
    }
  });
}

void UIPickerView::layoutRows(Wheel& w, int64_t component) {
  CGFloat h = w.rowHeight;
  CGFloat mid = bandCenterY();
  int64_t reach = static_cast<int64_t>(std::ceil(mid / h)) + 1;
  int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(w.offset)) - reach);
  int64_t last = std::min<int64_t>(w.rows - 1, static_cast<int64_t>(std::ceil(w.offset)) + reach);
  // Views of rows that left the wheel are offered back to the delegate.
  std::vector<std::shared_ptr<UIView>> spare;
  std::vector<std::pair<int64_t, std::shared_ptr<UIView>>> kept;
  for (auto& entry : w.shown) {
    if (entry.first >= first && entry.first <= last) kept.push_back(entry);
    else spare.push_back(entry.second);
  }
  w.shown = std::move(kept);
  auto d = delegate();
  CGFloat width = w.strip->bounds().size.width;
  for (int64_t row = first; row <= last; ++row) {
    auto it = std::find_if(w.shown.begin(), w.shown.end(), [row](const auto& e) { return e.first == row; });
    std::shared_ptr<UIView> view = it != w.shown.end() ? it->second : nullptr;
    if (!view) {
      std::shared_ptr<UIView> reusing;
      if (!spare.empty()) {
        reusing = spare.back();
        spare.pop_back();
      }
      view = d ? d->viewForRow(*this, row, component, reusing) : nullptr;
      if (!view) {
        auto label = std::dynamic_pointer_cast<UILabel>(reusing);
        if (!label) label = std::make_shared<UILabel>(CGRectZero);
        label->setText(d ? d->titleForRow(*this, row, component).value_or("") : "");
        label->setTextAlignment(NSTextAlignmentCenter);
        label->setFont(UIFont::systemFontOfSize(21));
        label->setTextColor(textColor_);
        label->setBackgroundColor(UIColor::clearColor());
        view = label;
      }
      if (reusing && reusing != view) reusing->removeFromSuperview();
      view->setUserInteractionEnabled(false);
      if (view->superview() != w.strip.get()) w.strip->addSubview(view);
      w.shown.emplace_back(row, view);
    }
    CGFloat y = mid - h / 2 + static_cast<CGFloat>(row - w.offset) * h;
    CGSize size = view->frame().size;
    CGFloat vw = size.width > 0 && size.width < width ? size.width : width;
    CGFloat vh = size.height > 0 && size.height < h ? size.height : h;
    view->setFrame(CGRectMake((width - vw) / 2, y + (h - vh) / 2, vw, vh));
    // Rows fade towards the wheel's rims.
    double distance = std::abs(y + h / 2 - mid) / std::max<CGFloat>(1, mid);
    view->setAlpha(static_cast<CGFloat>(std::clamp(1.0 - 0.7 * distance, 0.15, 1.0)));
  }
  for (auto& view : spare) view->removeFromSuperview();
}

void UIPickerView::layoutSubviews() { placeWheels(); }

int64_t UIPickerView::selectedRowInComponent(int64_t component) const {
  if (component < 0 || component >= numberOfComponents()) return -1;
  return wheels_[static_cast<size_t>(component)]->selected;
}

bool UIPickerView::isSettling(int64_t component) const {
  if (component < 0 || component >= numberOfComponents()) return false;
  return wheels_[static_cast<size_t>(component)]->timer != nullptr;
}

std::shared_ptr<UIView> UIPickerView::viewForRow(int64_t row, int64_t component) const {
  if (component < 0 || component >= numberOfComponents()) return nullptr;
  for (auto& [r, view] : wheels_[static_cast<size_t>(component)]->shown)
    if (r == row) return view;
  return nullptr;
}

void UIPickerView::selectRow(int64_t row, int64_t component, bool animated) {
  if (component < 0 || component >= numberOfComponents()) return;
  Wheel& w = *wheels_[static_cast<size_t>(component)];
  if (w.rows == 0) return;
  row = std::clamp<int64_t>(row, 0, w.rows - 1);
  if (animated) {
    w.selected = row;
    settle(component, row, kSettleDuration, false);
    return;
  }
  stopSettling(w);
  w.selected = row;
  w.offset = static_cast<double>(row);
  UIView::performWithoutAnimation([&] { layoutRows(w, component); });
}

void UIPickerView::stopSettling(Wheel& w) {
  if (w.timer) w.timer->invalidate();
  w.timer = nullptr;
}

void UIPickerView::settle(int64_t component, int64_t row, double duration, bool notify) {
  Wheel& w = *wheels_[static_cast<size_t>(component)];
  stopSettling(w);
  w.from = w.offset;
  w.to = static_cast<double>(row);
  w.startTime = Clock::nowSeconds();
  w.duration = duration;
  w.notify = notify;
  std::weak_ptr<UIView> weak = sharedView();
  w.timer = NSTimer::scheduledTimerWithTimeInterval(kFrameInterval, true, [weak, component](NSTimer&) {
    auto self = std::static_pointer_cast<UIPickerView>(weak.lock());
    if (self) self->step(component);
  });
}

void UIPickerView::step(int64_t component) {
  if (component >= numberOfComponents()) return;
  Wheel& w = *wheels_[static_cast<size_t>(component)];
  double t = w.duration > 0 ? (Clock::nowSeconds() - w.startTime) / w.duration : 1;
  bool done = t >= 1;
  w.offset = done ? w.to : w.from + (w.to - w.from) * easeOut(t);
  if (done) stopSettling(w);
  UIView::performWithoutAnimation([&] { layoutRows(w, component); });
  // Last: the delegate may reload or rebuild the wheels.
  if (done) cameToRest(component, w.notify);
}

void UIPickerView::cameToRest(int64_t component, bool notify) {
  Wheel& w = *wheels_[static_cast<size_t>(component)];
  int64_t row = std::clamp<int64_t>(std::llround(w.offset), 0, std::max<int64_t>(0, w.rows - 1));
  bool changed = row != w.selected;
  w.selected = row;
  auto d = delegate();
  if (notify && changed && d) d->didSelectRow(*this, row, component);
}

void UIPickerView::touchesBegan(const UITouchSet& touches, UIEvent*) {
  if (touches.empty()) return;
  const UITouch& touch = *touches.front();
  CGPoint p = touch.locationInView(this);
  drag_ = Drag{};
  drag_.component = componentAt(p);
  if (drag_.component < 0) return;
  Wheel& w = *wheels_[static_cast<size_t>(drag_.component)];
  if (w.rows == 0) {
    drag_.component = -1;
    return;
  }
  stopSettling(w);  // a finger stops a turning wheel where it is
  drag_.startY = drag_.lastY = p.y;
  drag_.startOffset = w.offset;
  drag_.lastTime = touch.timestamp();
}

void UIPickerView::touchesMoved(const UITouchSet& touches, UIEvent*) {
  if (touches.empty() || drag_.component < 0) return;
  const UITouch& touch = *touches.front();
  CGPoint p = touch.locationInView(this);
  Wheel& w = *wheels_[static_cast<size_t>(drag_.component)];
  if (std::abs(p.y - drag_.startY) >= kTapSlop) drag_.moved = true;
  if (!drag_.moved) return;
  double dt = touch.timestamp() - drag_.lastTime;
  if (dt > 0) drag_.velocity = (p.y - drag_.lastY) / dt;
  drag_.lastY = p.y;
  drag_.lastTime = touch.timestamp();
  // Pulling a finger down brings earlier rows into the band. Past the ends the wheel
  // gives at half the rate.
  double offset = drag_.startOffset - (p.y - drag_.startY) / w.rowHeight;
  double maxOffset = static_cast<double>(w.rows - 1);
  if (offset < 0) offset /= 2;
  if (offset > maxOffset) offset = maxOffset + (offset - maxOffset) / 2;
  w.offset = offset;
  UIView::performWithoutAnimation([&] { layoutRows(w, drag_.component); });
}

void UIPickerView::touchesEnded(const UITouchSet& touches, UIEvent*) {
  if (touches.empty() || drag_.component < 0) return;
  int64_t component = drag_.component;
  Wheel& w = *wheels_[static_cast<size_t>(component)];
  drag_.component = -1;
  double target;
  if (!drag_.moved) {
    // A tap turns the wheel to the row under the finger.
    CGFloat y = touches.front()->locationInView(this).y;
    target = w.offset + (y - bandCenterY()) / w.rowHeight;
  } else {
    // A drag that was still moving when let go carries on for a while.
    bool stillMoving = touches.front()->timestamp() - drag_.lastTime < 0.1;
    double carry = stillMoving ? -drag_.velocity * kFlingTime / w.rowHeight : 0;
    target = w.offset + carry;
  }
  int64_t row = std::clamp<int64_t>(std::llround(target), 0, w.rows - 1);
  double distance = std::abs(static_cast<double>(row) - w.offset);
  settle(component, row, std::min(1.0, kSettleDuration + 0.05 * distance), true);
}

void UIPickerView::touchesCancelled(const UITouchSet&, UIEvent*) {
  if (drag_.component < 0) return;
  int64_t component = drag_.component;
  Wheel& w = *wheels_[static_cast<size_t>(component)];
  drag_.component = -1;
  int64_t row = std::clamp<int64_t>(std::llround(w.offset), 0, w.rows - 1);
  settle(component, row, kSettleDuration, true);
}
