/*
 * Declares the calendar view and the delegate through which it asks its owner to change month. The
 * view decides nothing about which months exist: the owner answers the delegate calls, moves the
 * shared month state, calls a slide and sets the marks and button states.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UIMonthGridView.h"
#include "platform/ui/UIView.h"

class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UIMonthState;

// Extends the grid's delegate, so one object receives both the header's touches and the grid's day
// selections.
class IssueCalendarViewDelegate : public UIMonthGridDelegate {
 public:
  virtual void showPreviousMonth() = 0;
  virtual void showFollowingMonth() = 0;
  virtual void didSelectYearMonth() = 0;
};

// The newspaper issue calendar's month view: a header with the arrows, the month
// title (which opens the year and month picker) and the weekday names, the month
// grid below it and the grid's shadow.
class IssueCalendarView : public UIView {
 public:
  // Leaves a free band above the header, in which the calendar screen shows its hint line.
  static constexpr CGFloat kHeaderTop = 45;
  // Holds the arrows and title from 6 to 36 and the weekday names from 44 to 64.
  static constexpr CGFloat kHeaderHeight = 64;
  static constexpr CGFloat kSideMargin = 16;

  static std::shared_ptr<IssueCalendarView> create(CGRect frame, std::weak_ptr<IssueCalendarViewDelegate> delegate,
                                                   std::shared_ptr<UIMonthState> logic);
  // Leaves the subviews null; use create(), which also builds them.
  IssueCalendarView(CGRect frame, std::weak_ptr<IssueCalendarViewDelegate> delegate, std::shared_ptr<UIMonthState> logic);
  ~IssueCalendarView() override;

  void slideUp();
  void slideDown();
  // Unlike the slides, this and selectDate() also put the shadow back under the grid.
  void jumpToSelectedMonth();
  void selectDate(double date);
  void markTilesForDates(const std::vector<double>& dates);
  std::optional<double> selectedDate() const;
  bool isSliding() const;
  // true: the next side, false: the previous side.
  void startIndicator(bool next);
  void stopIndicator(bool next);
  void setPrevMonthButtonState(bool enabled);
  void setNextMonthButtonState(bool enabled);
  void setHeaderTitleText(const std::string& text);

  // These references come from pointers filled by build(), so they are valid only on a view made
  // by create().
  UIMonthGridView& gridView() const { return *grid_; }
  UIButton& previousButton() const { return *previous_; }
  UIButton& nextButton() const { return *next_; }
  UIButton& titleButton() const { return *title_; }
  UIActivityIndicatorView& previousSpinner() const { return *previousSpinner_; }
  UIActivityIndicatorView& nextSpinner() const { return *nextSpinner_; }

 private:
  void build();
  void followGridHeight();

  // Weak, as the delegate may be the owner of this view and a strong pointer would make a cycle.
  std::weak_ptr<IssueCalendarViewDelegate> delegate_;
  // Shared with grid_ and with the caller of create(); must not be null when build() runs.
  std::shared_ptr<UIMonthState> logic_;
  std::shared_ptr<UIMonthGridView> grid_;
  std::shared_ptr<UIButton> previous_;
  std::shared_ptr<UIButton> next_;
  std::shared_ptr<UIButton> title_;
  std::shared_ptr<UIImageView> titleArrow_;
  std::shared_ptr<UIImageView> shadow_;
  std::shared_ptr<UIActivityIndicatorView> previousSpinner_;
  std::shared_ptr<UIActivityIndicatorView> nextSpinner_;
};
