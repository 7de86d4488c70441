/*
 * Builds a strip of three image buttons and a keyboard button, and passes taps to the host's
 * functions, either of which may be empty. The resting frames of the bar and the list are recorded
 * once, and followKeyboard works out each move from them, not from the current frames, so repeated
 * height reports do not add up. The list is held weakly and is left out once it is gone.
 */
#include "app/notes/screens/editor/NoteEditorBar.h"

#include "app/notes/screens/list/NoteScreenChrome.h"
#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

// The list's frame is recorded here, so it must already have its keyboard-free size when the bar
// is made.
NoteEditorBar::NoteEditorBar(CGRect area, UIView& list, Host host)
    : View(CGRectMake(0, area.size.height - kHeight, area.size.width, kHeight)),
      host_(std::move(host)),
      list_(list.sharedView()),
      restingListFrame_(list.frame()) {}

void NoteEditorBar::didCreate() {
  const double width = bounds().size.width;
  setBackgroundColor(UIColor::whiteColor());
  auto line = std::make_shared<UIView>(CGRectMake(0, 0, width, 0.5));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  addSubview(line);
  // n is the Item value, the tag's distance from kAlbumTag and the number in the image name, so
  // the enum, the tags and the images must keep the same order.
  for (int n = 0; n < 3; ++n) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setTag(kAlbumTag + n);
    button->setImage(UIImage::imageNamed(stringWithFormat(kItemFormat, n)), UIControlStateNormal);
    NoteScreenChrome::onTap(*button, guarded([n](NoteEditorBar& bar) {
      if (bar.host_.tapped) bar.host_.tapped(static_cast<Item>(n));
    }));
    buttons_.push_back(button);
    addSubview(button);
  }
  hideKeyboard_ = UIButton::buttonWithType(UIButtonTypeCustom);
  hideKeyboard_->setFrame(CGRectMake(width - 50, 0, 50, kHeight));
  hideKeyboard_->setImage(UIImage::imageNamed(kHideKeyboardImage), UIControlStateNormal);
  hideKeyboard_->setHidden(true);
  NoteScreenChrome::onTap(*hideKeyboard_, guarded([](NoteEditorBar& bar) {
    if (bar.host_.hideKeyboard) bar.host_.hideKeyboard();
  }));
  auto keyboardLine = std::make_shared<UIView>(CGRectMake(0, 0, 0.5, kHeight));
  keyboardLine->setBackgroundColor(UIColor::lightGrayColor());
  hideKeyboard_->addSubview(keyboardLine);
  addSubview(hideKeyboard_);
  layoutButtons(width);
  restingFrame_ = frame();
}

void NoteEditorBar::layoutButtons(double width) {
  // Each 30-point button is centred in a third of the width: 270 gives steps of 90 and left edges
  // at 30, 120 and 210, with the top at 7.
  const double step = width / 3;
  for (size_t n = 0; n < buttons_.size(); ++n)
    buttons_[n]->setFrame(CGRectMake(step * static_cast<double>(n) + (step - 30) / 2, (kHeight - 30) / 2, 30, 30));
}

void NoteEditorBar::followKeyboard(double height, double duration) {
  hideKeyboard_->setHidden(height == 0);
  std::weak_ptr<NoteEditorBar> weak = self();
  UIView::animateWithDuration(duration, [weak, height] {
    auto bar = weak.lock();
    if (!bar) return;
    CGRect frame = bar->restingFrame_;
    frame.origin.y -= height;
    bar->setFrame(frame);
    if (auto list = bar->list_.lock()) {
      CGRect listFrame = bar->restingListFrame_;
      listFrame.size.height -= height;
      list->setFrame(listFrame);
    }
    // Leaves 50 points at the right for the keyboard button while it shows: a bar 320 wide spreads
    // its three buttons over 270.
    bar->layoutButtons(bar->restingFrame_.size.width - (height > 0 ? 50 : 0));
  });
}
