/*
 * Lays out a row of line-width buttons and reports which was tapped. loadView fills buttons_,
 * which viewDidLoad then wires to toggleLinewidth, so the view must be loaded first; the tap
 * handler marks the button and calls the weakly held delegate.
 */
#include "app/pagenotes/screens/note_toolbar_linewidth.h"

#include "app/foundation/state/VAVirOdezEd.h"
#include "app/pagenotes/screens/NoteStylePictures.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

void note_toolbar_linewidth::loadView() {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, kPopoverSize.width, kPopoverSize.height));
  root->setBackgroundColor(UIColor::clearColor());
  // Equal shares of the popover: with three widths each button is 222 / 3 = 74 points wide and the
  // last starts at x = 148.
  const CGFloat width = kPopoverSize.width / NoteStylePictures::kWidthCount;
  for (int64_t index = 0; index < NoteStylePictures::kWidthCount; ++index) {
    auto button = std::make_shared<UIButton>(CGRectMake(width * index, 0, width, kPopoverSize.height));
    button->setTag(index);
    button->setImage(UIImage::imageNamed(NoteStylePictures::widthImage(index, false)), UIControlStateNormal);
    root->addSubview(button);
    buttons_[index] = button;
  }
  setView(root);
}

void note_toolbar_linewidth::viewDidLoad() {
  auto self = std::static_pointer_cast<note_toolbar_linewidth>(sharedController());
  for (int64_t index = 0; index < NoteStylePictures::kWidthCount; ++index) {
    // The pressed state shows the chosen picture, so a button looks marked before the finger
    // lifts.
    buttons_[index]->setImage(UIImage::imageNamed(NoteStylePictures::widthImage(index, true)),
                              UIControlStateHighlighted);
    buttons_[index]->addTarget(self, &note_toolbar_linewidth::toggleLinewidth, UIControlEventTouchUpInside);
  }
}

void note_toolbar_linewidth::toggleLinewidth(UIControl& sender) {
  VAVirOdezEd().logEventWithAppid("", "annochangeline", "标注选则线宽");
  int64_t tapped = -1;
  for (int64_t index = 0; index < NoteStylePictures::kWidthCount; ++index) {
    // The sender is matched by address, and the position found is the width index; any other
    // control leaves -1 and reports nothing.
    if (buttons_[index].get() == &sender) tapped = index;
  }
  if (tapped < 0) return;
  for (int64_t index = 0; index < NoteStylePictures::kWidthCount; ++index) {
    buttons_[index]->setImage(UIImage::imageNamed(NoteStylePictures::widthImage(index, index == tapped)),
                              UIControlStateNormal);
  }
  if (auto delegate = m_delegate.lock()) delegate->setNoteLineWidth(tapped);
}
