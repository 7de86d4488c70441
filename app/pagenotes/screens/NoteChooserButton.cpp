/*
 * Makes the buttons of a chooser row and marks the chosen one by swapping pictures. Both are
 * stateless helpers: the row keeps the buttons and supplies the function that names a picture for
 * an index and state.
 */
#include "app/pagenotes/screens/NoteChooserButton.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<UIButton> NoteChooserButton::make(CGRect frame, const char* plainImage, const std::string& name,
                                                  CGFloat labelTop) {
  auto button = std::make_shared<UIButton>(frame);
  button->setImage(UIImage::imageNamed(plainImage), UIControlStateNormal);
  button->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 15, 0));
  auto label = std::make_shared<UILabel>(CGRectMake(0, labelTop, frame.size.width, 30));
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  label->setFont(getDefaultFontWithSize(14));
  label->setText(name);
  button->addSubview(label);
  return button;
}

void NoteChooserButton::showChoice(const std::shared_ptr<UIButton>* buttons, int64_t count, int64_t selected,
                                   const char* (*image)(int64_t, bool)) {
  // Each button is set again, not just the chosen one, which clears the earlier mark without
  // remembering it. With a selected index of -1 no comparison matches, so all get the plain
  // picture.
  for (int64_t index = 0; index < count; ++index) {
    buttons[index]->setImage(UIImage::imageNamed(image(index, index == selected)), UIControlStateNormal);
  }
}
