#include "app/notes/screens/list/NoteScreenChrome.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

void NoteScreenChrome::onTap(UIButton& button, std::function<void()> action) {
  button.addTarget([action = std::move(action)](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside,
                   &button);
}

std::shared_ptr<ToolbarWithTitle> NoteScreenChrome::titleBar(double width, const std::string& title) {
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, kBarHeight));
  if (!title.empty()) bar->setTitle(title);
  return bar;
}

std::shared_ptr<UIButton> NoteScreenChrome::backButton(std::function<void()> action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, 29, 65, 25));
  button->setImage(UIImage::imageNamed(kBackImage), UIControlStateNormal);
  onTap(*button, std::move(action));
  return button;
}

std::shared_ptr<UIButton> NoteScreenChrome::imageButton(const char* image, double right, std::function<void()> action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(right - 45, 29, 45, 25));
  button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  onTap(*button, std::move(action));
  return button;
}

std::shared_ptr<UIButton> NoteScreenChrome::textButton(const char* title, double barWidth, std::function<void()> action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(barWidth - 10 - 45, 29, 45, 25));
  button->setTitle(std::string(title), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  onTap(*button, std::move(action));
  return button;
}

void NoteScreenChrome::pop(UIViewController& screen) {
  if (UINavigationController* nav = screen.navigationController(); nav && nav->viewControllers().size() > 1)
    nav->popViewControllerAnimated(true);
}
