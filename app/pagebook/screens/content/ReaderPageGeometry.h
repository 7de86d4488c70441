#pragma once

#include <cstdint>
#include <optional>

#include "app/pagebook/data/SectionRange.h"
#include "platform/core/CGGeometry.h"

// Where the content area lays its pages: in portrait side by side, one page per
// screen; in landscape one under the other at full width with a gap between them,
// the page height following the base page size. With a reading window only the
// window's pages have places. Pure arithmetic, for the content controller.
class ReaderPageGeometry {
 public:
  static constexpr CGFloat kLandscapeGap = 8;
  static constexpr CGFloat kDefaultAspect = 1.5;  // page height per width without a base size

  ReaderPageGeometry(CGSize view, CGSize landscapeBase, int64_t pages, std::optional<SectionRange> section)
      : view_(view), base_(landscapeBase), pages_(pages), section_(section) {}

  // 1 landscape (wider than high), 0 portrait.
  int32_t screenMode() const { return view_.width > view_.height ? 1 : 0; }
  bool isLandscape() const { return screenMode() == 1; }
  CGSize pageSize() const;
  // Page places in the scroll content.
  int64_t positions() const;
  CGSize contentSize() const;
  // The place of page p (p itself outside the window).
  int64_t positionOfPage(int64_t page) const;
  CGRect frameAtPosition(int64_t position) const;
  CGRect frameOfPage(int64_t page) const { return frameAtPosition(positionOfPage(page)); }
  // The page a scroll offset shows (the half rounds up); -1 outside the book.
  int64_t currentPage(CGPoint offset) const;

  // The window a book opens with around centre `centre`: kept inside the book, and
  // shrunk to the whole book when the book is smaller than the window.
  static SectionRange clampedWindow(int64_t centre, int64_t range, int64_t pages);

 private:
  CGSize view_;
  CGSize base_;
  int64_t pages_;
  std::optional<SectionRange> section_;
};
