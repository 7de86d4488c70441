/*
 * Builds two hidden buttons on the same spot and later switches their visibility from the list's
 * scroll state. build has to run before update, which uses both buttons without a null check.
 */
#include "app/group/screens/topic/TopicFloatingButtons.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace {

std::shared_ptr<UIButton> topicFloatingButton(UIView& root, CGRect place, const char* image,
                                              std::function<void()> tapped) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(place);
  button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  button->setHidden(true);
  button->addTarget([tapped = std::move(tapped)](UIControl&, UIEvent*) {
    if (tapped) tapped();
  }, UIControlEventTouchUpInside);
  root.addSubview(button);
  return button;
}

}  // namespace

void TopicFloatingButtons::build(UIView& root, CGRect list, std::function<void()> loadAll,
                                 std::function<void()> toTop) {
  // The offset counts from the list's right and bottom edges: a list 375 wide, 603 high at y 64
  // gives x 316 and y 603.
  const CGRect place = CGRectMake(list.size.width - 15 - 44, list.origin.y + list.size.height - 20 - 44, 44, 44);
  loadAll_ = topicFloatingButton(root, place, "reply_load_all_reply.png", std::move(loadAll));
  toTop_ = topicFloatingButton(root, place, "scrollToTop.png", std::move(toTop));
}

void TopicFloatingButtons::update(bool floating, double offset, double height) {
  loadAll_->setHidden(!floating);
  if (floating) return;
  // With a height of 600 the button appears at offset 4200 exactly.
  toTop_->setHidden(offset < 7 * height);
}
