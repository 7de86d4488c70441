#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UIViewController.h"

class note_notepaper;

class NoteEditActionViewControllerDelegate {
 public:
  virtual ~NoteEditActionViewControllerDelegate() = default;
  // Action 0 clears (deletes) the note.
  virtual void excute_actions(int32_t action) = 0;
  virtual void resize_popover_view(CGSize size) { (void)size; }
};

// The edit popover's content for a sticky note. STAND-IN until the note edit
// popover is built: a 280 × 216 view that keeps its note and answers a clear.
class NoteEditActionViewController : public UIViewController {
 public:
  static constexpr CGFloat kWidth = 280;
  static constexpr CGFloat kHeight = 216;
  static constexpr int32_t kClearAction = 0;

  NoteEditActionViewController(std::weak_ptr<NoteEditActionViewControllerDelegate> delegate,
                               std::shared_ptr<note_notepaper> note)
      : delegate_(std::move(delegate)), note_(std::move(note)) {}

  void loadView() override;
  const std::shared_ptr<note_notepaper>& note() const { return note_; }
  // What the clear button does.
  void clear();

 private:
  std::weak_ptr<NoteEditActionViewControllerDelegate> delegate_;
  std::shared_ptr<note_notepaper> note_;
};
