/*
 * Draws a month as a page of day labels and slides between pages when the month changes. The month
 * comes from the shared state_, which the caller moves before asking for a slide; buildPage() then
 * reads it to lay out new tiles. tiles_ describes the current page, while marked_ and selected_
 * are kept apart from it and applied by restyle(). Touches, slides and selectDate() all end in
 * select(), the one place that changes the selection and tells the delegate.
 */
#include "platform/ui/UIMonthGridView.h"

#include <cmath>

#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMonthState.h"
#include "platform/ui/UITouch.h"

namespace {

UIColor monthGridBlue() { return UIColor::colorWithRed(0, 160.0 / 255, 222.0 / 255); }
UIColor monthGridMarkFill() { return UIColor::colorWithRed(214.0 / 255, 238.0 / 255, 250.0 / 255); }
UIColor monthGridLine() { return UIColor::colorWithWhite(0.85, 1); }

}  // namespace

UIMonthGridView::UIMonthGridView(CGRect frame, std::shared_ptr<UIMonthState> state,
                                 std::weak_ptr<UIMonthGridDelegate> delegate)
    : UIView(frame), state_(std::move(state)), delegate_(std::move(delegate)) {
  setClipsToBounds(true);
  setBackgroundColor(UIColor::whiteColor());
  page_ = buildPage(tiles_);
  addSubview(page_);
  CGRect f = this->frame();
  // The weeks decide the height, so the height given in the frame is replaced.
  f.size.height = gridHeight();
  setFrame(f);
}

UIMonthGridView::~UIMonthGridView() = default;

CGFloat UIMonthGridView::gridHeight() const { return state_->weeksShown() * kTileHeight; }

std::shared_ptr<UIView> UIMonthGridView::buildPage(std::vector<Tile>& tiles) {
  tiles.clear();
  // Days of the neighbouring months fill the first and last week, so the tile count is a multiple
  // of 7 and an index gives its column by i % 7 and its row by i / 7.
  for (const auto& day : state_->daysInPreviousMonthShown()) tiles.push_back({day, false, nullptr});
  for (const auto& day : state_->daysInShownMonth()) tiles.push_back({day, true, nullptr});
  for (const auto& day : state_->daysInFollowingMonthShown()) tiles.push_back({day, false, nullptr});
  const CGFloat w = bounds().size.width, tileWidth = w / 7;
  auto page = std::make_shared<UIView>(CGRectMake(0, 0, w, gridHeight()));
  // Lets touches reach the grid itself, which finds the tile by position.
  page->setUserInteractionEnabled(false);
  page->setBackgroundColor(monthGridLine());
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Both edges are floored, so columns meet without gaps or overlap when the width does not
    // divide by 7: at 320 they start at 0, 45, 91 and so on. Each label is one point short of its
    // cell, and the page's background shows through as the grid line.
    const CGFloat x = std::floor(static_cast<CGFloat>(i % 7) * tileWidth);
    const CGFloat right = std::floor(static_cast<CGFloat>(i % 7 + 1) * tileWidth);
    auto label = std::make_shared<UILabel>(
        CGRectMake(x, static_cast<CGFloat>(i / 7) * kTileHeight, right - x - 1, kTileHeight - 1));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setText(std::to_string(tiles[i].day.day));
    tiles[i].label = label;
    restyle(tiles[i]);
    page->addSubview(label);
  }
  return page;
}

void UIMonthGridView::restyle(Tile& tile) const {
  const bool marked = tile.inShownMonth && marked_.count(tile.day);
  // A selected day that appears only as filler from a neighbouring month is not highlighted.
  const bool selected = tile.inShownMonth && selected_ && *selected_ == tile.day;
  UILabel& label = *tile.label;
  label.setFont(marked ? UIFont::boldSystemFontOfSize(17) : UIFont::systemFontOfSize(16));
  if (selected) {
    label.setBackgroundColor(monthGridBlue());
    label.setTextColor(UIColor::whiteColor());
  } else if (marked) {
    label.setBackgroundColor(monthGridMarkFill());
    label.setTextColor(monthGridBlue());
  } else {
    label.setBackgroundColor(UIColor::whiteColor());
    label.setTextColor(tile.inShownMonth ? UIColor::darkGrayColor() : UIColor::lightGrayColor());
  }
}

void UIMonthGridView::restyleAll() {
  for (Tile& tile : tiles_) restyle(tile);
}

void UIMonthGridView::slideUp() { slide(true); }
void UIMonthGridView::slideDown() { slide(false); }

void UIMonthGridView::slide(bool forward) {
  // Cleared before the page is built, because buildPage() styles its tiles from marked_. The
  // caller marks the new month again.
  marked_.clear();
  auto old = page_;
  std::vector<Tile> tiles;
  auto next = buildPage(tiles);
  const CGFloat oldHeight = old->frame().size.height, newHeight = next->frame().size.height;
  // The new page starts just outside the old one. Going from 5 weeks (220) to 6 (264), forward
  // starts it at 220 and back at -264.
  next->setFrame(CGRectMake(0, forward ? oldHeight : -newHeight, bounds().size.width, newHeight));
  addSubview(next);
  page_ = next;
  tiles_ = std::move(tiles);
  sliding_ = true;
  CGRect f = frame();
  // The taller of the two heights keeps both pages from being cut short while they move; the
  // completion sets the final one.
  f.size.height = std::max(oldHeight, newHeight);
  setFrame(f);
  UIView::animateWithDuration(
      kSlideDuration,
      [old, next, forward, oldHeight, newHeight] {
        CGRect o = old->frame();
        o.origin.y = forward ? -oldHeight : newHeight;
        old->setFrame(o);
        CGRect n = next->frame();
        n.origin.y = 0;
        next->setFrame(n);
      },
      [weak = std::weak_ptr<UIView>(sharedView()), old](bool) {
        old->removeFromSuperview();
        auto self = std::static_pointer_cast<UIMonthGridView>(weak.lock());
        if (!self) return;
        self->sliding_ = false;
        CGRect g = self->frame();
        g.size.height = self->gridHeight();
        self->setFrame(g);
        self->select({self->state_->year(), self->state_->month(), 1}, false);
      });
}

void UIMonthGridView::jumpToSelectedMonth() {
  if (!selected_) return;
  // The state must move first, since buildPage() and gridHeight() read the month from it.
  state_->moveToMonthOfDate(selected_->date());
  marked_.clear();
  page_->removeFromSuperview();
  page_ = buildPage(tiles_);
  addSubview(page_);
  CGRect f = frame();
  f.size.height = gridHeight();
  setFrame(f);
}

void UIMonthGridView::selectDate(double date) { select(CalendarDay::fromDate(date), false); }

void UIMonthGridView::select(const CalendarDay& day, bool byUser) {
  if (selected_ && *selected_ == day) return;
  // Compared before selected_ is overwritten; a first selection counts as a turn.
  const bool turn = !selected_ || !selected_->sameMonthAs(day);
  selected_ = day;
  // Never set back to false, so later selections made by code also report true to the delegate.
  if (byUser) userTouched_ = true;
  restyleAll();
  if (auto delegate = delegate_.lock()) delegate->didSelectDate(day.date(), turn, userTouched_);
}

void UIMonthGridView::markTilesForDates(const std::vector<double>& dates) {
  marked_.clear();
  for (double date : dates) {
    const CalendarDay day = CalendarDay::fromDate(date);
    if (day.year == state_->year() && day.month == state_->month()) marked_.insert(day);
  }
  restyleAll();
}

std::optional<double> UIMonthGridView::selectedDate() const {
  if (!selected_) return std::nullopt;
  return selected_->date();
}

UILabel* UIMonthGridView::tileForDay(const CalendarDay& day) const {
  for (const Tile& tile : tiles_)
    if (tile.day == day) return tile.label.get();
  return nullptr;
}

std::optional<CGPoint> UIMonthGridView::centerOfDay(const CalendarDay& day) const {
  UILabel* tile = tileForDay(day);
  if (!tile) return std::nullopt;
  const CGRect f = tile->frame();
  return CGPointMake(f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2);
}

const UIMonthGridView::Tile* UIMonthGridView::tileAt(CGPoint point) const {
  for (const Tile& tile : tiles_) {
    const CGRect f = tile.label->frame();
    // The extra point gives the grid line to the tile before it, and the open upper bounds keep a
    // point on an edge from matching two tiles.
    if (point.x >= f.origin.x && point.x < f.origin.x + f.size.width + 1 && point.y >= f.origin.y &&
        point.y < f.origin.y + f.size.height + 1)
      return &tile;
  }
  return nullptr;
}

void UIMonthGridView::touchesEnded(const UITouchSet& touches, UIEvent*) {
  // During a slide tiles_ already belongs to the incoming page, whose tile frames do not match
  // grid coordinates until it rests at the origin.
  if (sliding_ || touches.empty()) return;
  const Tile* tile = tileAt(touches.front()->locationInView(this));
  if (!tile || !tile->inShownMonth || !marked_.count(tile->day)) return;
  select(tile->day, true);
}
