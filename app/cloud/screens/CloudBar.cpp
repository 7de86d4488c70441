/*
 * Builds the title bar with its back button for the cloud screens, and takes a screen away again
 * when it is left. The bar knows no screen: a tap runs the callback given to `make`, and `leave`
 * chooses between popping and dismissing from the state the screen is in at that moment.
 */
#include "app/cloud/screens/CloudBar.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace cloud_bar_detail {

constexpr const char* kBackTitle = "返回";
constexpr const char* kBackImage = "goback_button_background.png";

}  // namespace cloud_bar_detail

std::shared_ptr<ToolbarWithTitle> CloudBar::make(CGFloat width, const std::string& title, std::function<void()> back) {
  const CGFloat barHeight = ScreenParts::barHeight();
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->setTitle(title);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // Placed from the bar's lower edge, so the button keeps 10 points below it at any bar height: in
  // a bar 64 high it runs from y 29 to 54.
  button->setFrame(CGRectMake(0, barHeight - 35, 65, 25));
  button->setImage(UIImage::imageNamed(cloud_bar_detail::kBackImage), UIControlStateNormal);
  button->setTitle(std::string(cloud_bar_detail::kBackTitle), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithWhite(0.298, 1), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(15));
  // `back` must hold a callable, since an empty std::function throws when the button is tapped.
  button->addTarget([back = std::move(back)](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  bar->addSubview(button);
  return bar;
}

void CloudBar::leave(UIViewController& screen) {
  UINavigationController* navigation = screen.navigationController();
  // The first screen of a stack cannot be popped, so a stack of one goes on to the dismissal
  // check. A screen that is neither above the first nor presented stays where it is.
  if (navigation && navigation->viewControllers().size() > 1) {
    navigation->popViewControllerAnimated(true);
  } else if (screen.presentingViewController()) {
    screen.dismissViewControllerAnimated(true);
  }
}
