#pragma once

#include <memory>

#include "app/pagenotes/note_view.h"
#include "platform/ui/UIViewController.h"

class book_info;
class note_notepaper;
class note_page;
class note_types;

// The page view's note layer adopts the note layer's delegate and adds nothing.
using note_control_delegate = note_delegate;

// The controller that owns one page's note layer for the page view `pdgView`.
// STAND-IN until the note layer controller is built: it makes the note layer on
// first access to its view and passes the page view's calls to it.
class note_controller : public UIViewController {
 public:
  void loadView() override;

  note_view* m_note_view();
  void setM_book_info(std::shared_ptr<book_info> book) { book_ = std::move(book); }
  void setM_note_page(std::shared_ptr<note_page> page) { page_ = std::move(page); }
  const std::shared_ptr<note_page>& m_note_page() const { return page_; }
  void setM_note_type(std::shared_ptr<note_types> tool) { tool_ = std::move(tool); }
  void setDelegate(std::weak_ptr<note_control_delegate> delegate) { delegate_ = std::move(delegate); }

  void add_note_paper(const std::shared_ptr<note_notepaper>& note);
  void modify_note_paper(int32_t id, const std::shared_ptr<note_notepaper>& note, int32_t action);
  void reLayoutNoteView();
  void set_note_view_screen_mode(bool mode) { screenMode_ = mode; }
  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) const override;
  bool shouldAutorotate() const override { return true; }

 private:
  std::shared_ptr<note_view> noteView_;
  std::shared_ptr<book_info> book_;
  std::shared_ptr<note_page> page_;
  std::shared_ptr<note_types> tool_;
  std::weak_ptr<note_control_delegate> delegate_;
  bool screenMode_ = false;
};
