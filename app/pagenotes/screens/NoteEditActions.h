#pragma once

#include <cstdint>
#include <memory>

#include "app/pagenotes/screens/note_type_info.h"
#include "platform/ui/UIViewController.h"

class note_notepaper;

// What the colour row of the note edit popover reports.
class NoteEditChangeColorViewControllerDelegate {
 public:
  virtual ~NoteEditChangeColorViewControllerDelegate() = default;
  // The stroke's records after their colour changed.
  virtual void change_color(const note_stroke& actions) = 0;
};

// What the width row of the note edit popover reports.
class NoteEditChangeWidthViewControllerDelegate {
 public:
  virtual ~NoteEditChangeWidthViewControllerDelegate() = default;
  // The stroke's records after their width changed.
  virtual void change_line_width(const note_stroke& actions) = 0;
};

// What the edit popover reports: the clear button (action 0, with the popover's edit
// type), the choosers' changes of the stroke, and a new content size.
class NoteEditActionViewControllerDelegate : public NoteEditChangeColorViewControllerDelegate,
                                             public NoteEditChangeWidthViewControllerDelegate {
 public:
  virtual void annotationDidChanged(int32_t action, int64_t editType) = 0;
  virtual void resize_popover_view(CGSize size) = 0;
  void change_color(const note_stroke& stroke) override { (void)stroke; }
  void change_line_width(const note_stroke& stroke) override { (void)stroke; }
};

// The note edit popover's content (the page notes' NoteEditActionViewController) as
// the page views of other subsystems open it in a popover.
class NoteEditActions {
 public:
  static constexpr int32_t kClearAction = 0;
  // Edit types: which rows the popover shows.
  static constexpr int64_t kEditLine = 0;
  static constexpr int64_t kEditArea = 1;
  static constexpr int64_t kEditNotePaper = 2;

  // The popover's content for a sticky note, reporting to the delegate.
  static std::shared_ptr<UIViewController> make(std::shared_ptr<note_notepaper> note,
                                                std::weak_ptr<NoteEditActionViewControllerDelegate> delegate);
};
