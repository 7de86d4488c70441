#pragma once

#include <optional>

#include "platform/ui/UIControl.h"

// A row of dots, one per page, the current one highlighted. A tap right of the
// current dot moves to the next page, left of it to the previous one, and sends
// value-changed.
class UIPageControl : public UIControl {
 public:
  static constexpr CGFloat kDotDiameter = 7;
  static constexpr CGFloat kDotSpacing = 9;
  static constexpr CGFloat kHeight = 37;

  explicit UIPageControl(CGRect frame = CGRectZero);

  int64_t numberOfPages() const { return pages_; }
  void setNumberOfPages(int64_t pages);
  int64_t currentPage() const { return current_; }
  void setCurrentPage(int64_t page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool on);
  bool defersCurrentPageDisplay() const { return defers_; }
  void setDefersCurrentPageDisplay(bool on) { defers_ = on; }
  // With defersCurrentPageDisplay, a tap changes currentPage but the dots show the
  // old page until this is called.
  void updateCurrentPageDisplay();

  std::optional<UIColor> pageIndicatorTintColor() const { return dotTint_; }
  void setPageIndicatorTintColor(std::optional<UIColor> color);
  std::optional<UIColor> currentPageIndicatorTintColor() const { return currentTint_; }
  void setCurrentPageIndicatorTintColor(std::optional<UIColor> color);

  CGSize sizeForNumberOfPages(int64_t pages) const;
  CGSize sizeThatFits(CGSize) const override { return sizeForNumberOfPages(pages_); }
  void drawRect(CGRect rect) override;
  // The dot's rectangle in the control's bounds.
  CGRect dotRect(int64_t page) const;

  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

 private:
  void applyHidden();

  int64_t pages_ = 0;
  int64_t current_ = 0;
  int64_t displayed_ = 0;
  bool hidesForSinglePage_ = false;
  bool defers_ = false;
  std::optional<UIColor> dotTint_;
  std::optional<UIColor> currentTint_;
};
