/*
 * Draws a sticky note's icon as a coloured square and takes its title from the start of the note's
 * text.
 */
#include "app/pagenotes/note_paper_icon_view.h"

#include "app/pagenotes/base_note_object.h"
#include "platform/core/Strings.h"

std::shared_ptr<note_paper_icon_view> note_paper_icon_view::initWithCustomFrame() {
  return std::make_shared<note_paper_icon_view>(CGRectMake(50, 60, kSide, kSide));
}

note_paper_icon_view::note_paper_icon_view(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(250, 214, 90));
  setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                      UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
}

void note_paper_icon_view::chage_note_icon_title() {
  // The title is worked out only here, so this must be called again after the note or its text
  // changes.
  title_ = note_ && !note_->m_text.empty() ? Strings::prefixUtf16(note_->m_text, 6) : kNoTextTitle;
}
