#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/pagenotes/screens/NoteLayer.h"
#include "platform/ui/UIViewController.h"

class book_info;
class note_notepaper;
class note_page;
class note_types;

// The controller of one page's note layer for a page view: it makes the note view
// (its own view) with the book, page record and tool it holds when the view is first
// asked for, passes the view's calls on to its delegate and the owner's sticky-note
// changes and rotations to the view. Other subsystems' page views hold it as a NoteLayer.
class note_controller : public UIViewController, public NoteLayer, public note_delegate {
 public:
  void setM_book_info(std::shared_ptr<book_info> book) { book_ = std::move(book); }
  const std::shared_ptr<book_info>& m_book_info() const { return book_; }
  void setM_note_page(std::shared_ptr<note_page> page) override { page_ = std::move(page); }
  const std::shared_ptr<note_page>& m_note_page() const { return page_; }
  void setM_note_type(std::shared_ptr<note_types> tool) { tool_ = std::move(tool); }
  const std::shared_ptr<note_types>& m_note_type() const { return tool_; }
  void setDelegate(std::weak_ptr<note_control_delegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<note_control_delegate> delegate() const { return delegate_.lock(); }
  bool m_screen_mode() const { return screenMode_; }

  // The note view, made on first access.
  note_view* m_note_view() override;
  std::shared_ptr<UIView> layerView() override;

  void loadView() override;
  void set_note_view_screen_mode(bool mode);
  // Gives the note view the current page record and lays it out at once.
  void reLayoutNoteView() override;
  void add_note_paper(const std::shared_ptr<note_notepaper>& note) override;
  void modify_note_paper(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) override;

  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const override;
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskAll; }
  void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;

  // note_delegate: passed on to the delegate, saves and the undo state on the main
  // thread. The controller answers screen mode 0 and no base size, so the note view
  // draws unscaled.
  void note_page_change(int64_t page, const std::shared_ptr<note_page>& info) override;
  void note_undobutton_state_changed(bool enabled) override;
  void disappear_notepaper_content_view() override;
  void note_page_display_note_paper(
      const std::vector<std::vector<std::shared_ptr<base_note_object>>>& shapes) override;
  void note_view_new_note_paper(CGPoint point) override;

 private:
  std::shared_ptr<note_view> noteView_;
  std::shared_ptr<book_info> book_;
  std::shared_ptr<note_page> page_;
  std::shared_ptr<note_types> tool_;
  std::weak_ptr<note_control_delegate> delegate_;
  bool screenMode_ = false;
};
