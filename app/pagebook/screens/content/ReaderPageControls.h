#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class ReaderBookNotes;
class ReaderScaleView;
class UIScrollView;
class note_page;
class note_types;

// What the page reader's bars and taps do to the page on show: zooming it, the
// drawing mode (the pages stop scrolling while the user draws), the drawing tool,
// and its note layer's marks.
class ReaderPageControls {
 public:
  static constexpr int32_t kNoteEditMode = 1;

  struct Host {
    // The page view of a page, or nothing when its slot holds none.
    std::function<std::shared_ptr<ReaderScaleView>(int64_t page)> scaleViewOfPage;
    // The current page; -1 without a book.
    std::function<int64_t()> currentPage;
    std::function<UIScrollView*()> contentScrollView;
    std::shared_ptr<ReaderBookNotes> notes;
  };

  explicit ReaderPageControls(Host host) : host_(std::move(host)) {}

  // Between the smallest and the largest zoom.
  void doubleTouch();
  void changeNoteEditMode(int32_t mode);
  void noteTypeDidChange(const note_types& tool);
  // A page cleared on the contents panel: its layer, when it is the current page or a
  // neighbour, is cleared too.
  void clearNotePage(const note_page& page);
  bool annotationTagShow();
  // The current page's layer shows, unless the page has notes of its own.
  void setAnnotationViewDisplay();

 private:
  std::shared_ptr<ReaderScaleView> currentScaleView() const;

  Host host_;
};
