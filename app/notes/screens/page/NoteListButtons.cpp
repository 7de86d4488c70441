/*
 * Puts two 44-by-44 image buttons at the right edge of a root view, both hidden at first, and
 * switches them as the list scrolls.
 */
#include "app/notes/screens/page/NoteListButtons.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITableView.h"

// Frames are worked out once, from the bounds `root` has now: at a width of 375 both get x = 375 -
// 15 - 44 = 316.
NoteListButtons::NoteListButtons(UIView& root, double listBottom, std::function<void()> loadAll,
                                 std::function<void()> toTop) {
  const CGRect area = root.bounds();
  loadAll_ = UIButton::buttonWithType(UIButtonTypeCustom);
  loadAll_->setFrame(CGRectMake(area.size.width - 15 - 44, area.size.height - 108 - 44, 44, 44));
  loadAll_->setImage(UIImage::imageNamed("reply_load_all_reply.png"), UIControlStateNormal);
  loadAll_->setHidden(true);
  loadAll_->addTarget([loadAll = std::move(loadAll)](UIControl&, UIEvent*) {
    if (loadAll) loadAll();
  }, UIControlEventTouchUpInside);
  root.addSubview(loadAll_);
  top_ = UIButton::buttonWithType(UIButtonTypeCustom);
  top_->setFrame(CGRectMake(area.size.width - 15 - 44, listBottom - 64 - 44, 44, 44));
  top_->setImage(UIImage::imageNamed("scrollToTop.png"), UIControlStateNormal);
  top_->setHidden(true);
  top_->addTarget([toTop = std::move(toTop)](UIControl&, UIEvent*) {
    if (toTop) toTop();
  }, UIControlEventTouchUpInside);
  root.addSubview(top_);
}

void NoteListButtons::scrolled(UITableView& table, bool partial, double screenHeight) {
  loadAll_->setHidden(!partial);
  // The top button is re-evaluated only while "load all" is hidden. With a screen height of 667 it
  // shows from offset 4669 on, that value included.
  if (loadAll_->isHidden()) top_->setHidden(!(table.contentOffset().y >= 7 * screenHeight));
}

// The next scrolled() with `partial` still true shows the button again.
void NoteListButtons::hideLoadAll() { loadAll_->setHidden(true); }
