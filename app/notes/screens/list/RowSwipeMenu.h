#pragma once

#include <functional>
#include <memory>

#include "platform/core/CGGeometry.h"

class UIButton;
class UIColor;
class UITableViewCell;
class UIView;

// The two-button menu of a notes list row that a left swipe uncovers: the buttons
// (white titles on their colours, `width` wide together) at the row's right under a
// white front layer that holds the row's own parts and slides over them. The swipes
// are the table's: the row opens and closes the menu from its openSwipeActions and
// closeSwipeActions; the owner acts on the buttons. Main thread; the cell owns the menu.
class RowSwipeMenu {
 public:
  static constexpr double kSlideDuration = 0.3;

  struct Button {
    const char* title;
    const UIColor& colour;
    std::function<void()> tapped;
  };
  // Adds the buttons' strip and then the front layer to the cell's content.
  RowSwipeMenu(UITableViewCell& cell, CGFloat width, Button first, Button second);

  // The strip and its buttons at the right of `area`, the front over all of it at
  // its present offset.
  void layout(const CGRect& area);
  // The front slides to `x` (0 closed, minus the menu's width open).
  void slide(CGFloat x) { slide(front_, x); }
  // A row's front layer `front` slides to `x` over kSlideDuration (rows with other menus).
  static void slide(const std::shared_ptr<UIView>& front, CGFloat x);
  void open() { slide(-width_); }
  bool isOpen() const;
  // The front at rest, closed (a reused row).
  void closeAtOnce();

  UIView& front() const { return *front_; }
  UIView& strip() const { return *strip_; }
  UIButton& first() const { return *first_; }
  UIButton& second() const { return *second_; }

 private:
  CGFloat width_;
  std::shared_ptr<UIView> strip_, front_;
  std::shared_ptr<UIButton> first_, second_;
};
