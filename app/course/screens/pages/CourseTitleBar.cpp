/*
 * Builds the bar with its back button and ties a tap on the button to the caller's function. The
 * bar holds the button as a subview, and a caller that wants to reach the button later can ask for
 * a second handle to it.
 */
#include "app/course/screens/pages/CourseTitleBar.h"

#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"

std::shared_ptr<ToolbarWithTitle> CourseTitleBar::make(CGFloat width, const std::string& title,
                                                       std::function<void()> onBack,
                                                       std::shared_ptr<UIButton>* backButton) {
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, kHeight));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->setTitle(title);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 22, 65, 40));
  back->setImage(UIImage::imageNamed(kBackImageName), UIControlStateNormal);
  // The function is moved into the handler and so lives on after make returns; an empty one makes
  // the tap do nothing.
  back->addTarget([onBack = std::move(onBack)](UIControl&, UIEvent*) {
    if (onBack) onBack();
  }, UIControlEventTouchUpInside);
  bar->addSubview(back);
  if (backButton) *backButton = back;
  return bar;
}
