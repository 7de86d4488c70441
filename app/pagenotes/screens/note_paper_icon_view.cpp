/*
 * Shows the note picture over the view's whole bounds and works out a short title for the note.
 * The title lives in a hidden label, which serves as its store: chage_note_icon_title writes it
 * and title reads it back.
 */
#include "app/pagenotes/screens/note_paper_icon_view.h"

#include "app/pagenotes/screens/base_note_object.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<note_paper_icon_view> note_paper_icon_view::initWithCustomFrame() {
  return std::make_shared<note_paper_icon_view>(CGRectMake(50, 60, kSide, kSide));
}

note_paper_icon_view::note_paper_icon_view(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                      UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  m_icon_image_view = std::make_shared<UIImageView>(UIImage::imageNamed("Folivant.bundle/pdg_note_icon.png"));
  m_icon_image_view->setFrame(bounds());
  m_icon_image_view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(m_icon_image_view);
  m_title_label = std::make_shared<UILabel>(CGRectZero);
  m_title_label->setHidden(true);
  addSubview(m_title_label);
}

// Has to be called again after the note or its text changes, since setting a note leaves the title
// alone. The limit counts UTF-16 units: "Buy milk" becomes "Buy mi", and most emoji use up two.
void note_paper_icon_view::chage_note_icon_title() {
  m_title_label->setText(note_ && !note_->m_text.empty() ? Strings::prefixUtf16(note_->m_text, 6) : kNoTextTitle);
}

std::string note_paper_icon_view::title() const { return m_title_label->text(); }

void note_paper_icon_view::layoutSubviews() { m_icon_image_view->setFrame(bounds()); }
