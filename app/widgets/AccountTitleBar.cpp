/*
 * Builds the bar that stands in for the navigation bar on account screens and works out the area
 * left under it. Both take their vertical measures from one version check, so the bar's lower edge
 * and the content's upper edge meet at the same line.
 */
#include "app/widgets/AccountTitleBar.h"

#include <cstdlib>

#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

// atof reads just the leading number: "6.1.3" gives 6.1, "10.2" gives 10.2, and text without a
// number gives 0 and so the older measures.
bool AccountTitleBar::systemAtLeast7() { return std::atof(DeviceProfile::current().systemVersion.c_str()) >= 7.0; }
CGFloat AccountTitleBar::height() { return systemAtLeast7() ? 64 : 44; }
CGFloat AccountTitleBar::buttonTop() { return systemAtLeast7() ? 29 : 9; }

CGRect AccountTitleBar::prepareScreen(UIViewController& screen) {
  UIView& root = *screen.view();
  root.setBackgroundColor(UIColor::whiteColor());
  screen.setAutomaticallyAdjustsScrollViewInsets(false);
  if (auto* nav = screen.navigationController()) nav->setNavigationBarHidden(true, false);
  const CGRect bounds = root.bounds();
  const CGFloat top = height();
  // From iOS 7 on, a view of 320 by 568 gives (0, 64, 320, 504).
  return CGRectMake(0, top, bounds.size.width, bounds.size.height - top);
}

std::shared_ptr<ToolbarWithTitle> AccountTitleBar::make(CGFloat width, const std::string& title,
                                                        std::function<void()> onBack,
                                                        std::shared_ptr<UIButton>* backButton) {
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, height()));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->setTitle(title);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, buttonTop(), 65, 25));
  back->setImage(UIImage::imageNamed(kBackImageName), UIControlStateNormal);
  // The inset leaves 65 - 37 = 28 points of width for the image, while the full 65 points take the
  // tap.
  back->setImageEdgeInsets(UIEdgeInsets{0, 0, 0, 37});
  back->addTarget([onBack = std::move(onBack)](UIControl&, UIEvent*) {
    if (onBack) onBack();
  }, UIControlEventTouchUpInside, bar.get());
  bar->addSubview(back);
  if (backButton) *backButton = back;
  return bar;
}
