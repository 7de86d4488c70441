#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/ui/CalendarDay.h"
#include "platform/ui/UIView.h"

class UILabel;
class UIMonthState;

class UIMonthGridDelegate {
 public:
  virtual ~UIMonthGridDelegate() = default;
  // The selected day changed: `turnCal` when it lies in another month (counting the
  // year) than the day selected before, `isUserSelected` once the user has touched
  // a day of the grid.
  virtual void didSelectDate(double date, bool turnCal, bool isUserSelected) = 0;
};

// The weeks of the month a month state shows, one tile per day, seven to a row.
// Marked days of the shown month are the only ones a touch selects; the grid slides
// to the month the state holds now (up to go forward, down to go back) and then
// selects that month's first day. Its height follows the number of weeks.
class UIMonthGridView : public UIView {
 public:
  static constexpr double kSlideDuration = 0.5;
  static constexpr CGFloat kTileHeight = 44;

  UIMonthGridView(CGRect frame, std::shared_ptr<UIMonthState> state, std::weak_ptr<UIMonthGridDelegate> delegate);
  ~UIMonthGridView() override;

  void slideUp();
  void slideDown();
  // Shows the selected day's month without animation.
  void jumpToSelectedMonth();
  void selectDate(double date);
  // Marks those of `dates` that fall in the shown month.
  void markTilesForDates(const std::vector<double>& dates);
  std::optional<double> selectedDate() const;
  bool isSliding() const { return sliding_; }
  // Height the shown month's weeks take.
  CGFloat gridHeight() const;

  // The tile of a shown day (tests, screenshots); nullptr when the day is not shown.
  UILabel* tileForDay(const CalendarDay& day) const;
  bool isMarked(const CalendarDay& day) const { return marked_.count(day) > 0; }
  // The centre of a shown day's tile in the grid's coordinates.
  std::optional<CGPoint> centerOfDay(const CalendarDay& day) const;

  void touchesBegan(const UITouchSet&, UIEvent*) override {}
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

 private:
  struct Tile {
    CalendarDay day;
    bool inShownMonth = false;
    std::shared_ptr<UILabel> label;
  };
  std::shared_ptr<UIView> buildPage(std::vector<Tile>& tiles);
  void restyle(Tile& tile) const;
  void restyleAll();
  void slide(bool forward);
  void select(const CalendarDay& day, bool byUser);
  const Tile* tileAt(CGPoint point) const;

  std::shared_ptr<UIMonthState> state_;
  std::weak_ptr<UIMonthGridDelegate> delegate_;
  std::shared_ptr<UIView> page_;
  std::vector<Tile> tiles_;
  std::set<CalendarDay> marked_;
  std::optional<CalendarDay> selected_;
  bool sliding_ = false;
  bool userTouched_ = false;
};
