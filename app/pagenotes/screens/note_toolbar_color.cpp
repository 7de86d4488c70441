/*
 * Shows the note colours as a row of image segments and marks the chosen one by swapping its
 * picture. loadView builds the control, viewDidLoad connects its value change to toggle_colors,
 * and toggle_colors redraws the row and hands the index to the weakly held delegate.
 */
#include "app/pagenotes/screens/note_toolbar_color.h"

#include "app/foundation/state/VAVirOdezEd.h"
#include "app/pagenotes/screens/NoteStylePictures.h"
#include "app/pagenotes/screens/color_palette.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISegmentedControl.h"

void note_toolbar_color::loadView() {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, kPopoverSize.width, kPopoverSize.height));
  root->setBackgroundColor(UIColor::clearColor());
  // Leaves 5 points at the sides and 4 above and below, so a 250 × 43 popover holds a 240 × 35
  // control.
  color_ = std::make_shared<UISegmentedControl>(CGRectMake(5, 4, kPopoverSize.width - 10, kPopoverSize.height - 8));
  for (int64_t index = 0; index < color_palette::kCount; ++index) {
    color_->insertSegmentWithImage(UIImage::imageNamed(NoteStylePictures::colorImage(index, false)),
                                   static_cast<size_t>(index));
  }
  root->addSubview(color_);
  setView(root);
}

void note_toolbar_color::viewDidLoad() {
  color_->setTintColor(UIColor::clearColor());
  color_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentCenter);
  color_->setSelectedSegmentIndex(0);
  color_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  auto self = std::static_pointer_cast<note_toolbar_color>(sharedController());
  color_->addTarget(self, &note_toolbar_color::toggle_colors, UIControlEventValueChanged);
  // loadView gave each segment its unselected picture, so the one for segment 0 is swapped in
  // here.
  showSelection(0);
}

// Sets all the pictures again, so the earlier choice is unmarked without being remembered.
void note_toolbar_color::showSelection(int64_t selected) {
  for (int64_t index = 0; index < color_palette::kCount; ++index) {
    color_->setImage(UIImage::imageNamed(NoteStylePictures::colorImage(index, index == selected)),
                     static_cast<size_t>(index));
  }
}

void note_toolbar_color::toggle_colors() {
  VAVirOdezEd().logEventWithAppid("", "annochangecolor", "标注选颜色");
  const int64_t selected = color_->selectedSegmentIndex();
  showSelection(selected);
  if (auto delegate = m_delegate.lock()) delegate->setNoteColor(selected);
}
