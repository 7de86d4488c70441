/*
 * Gives the store's screens their shared parts by forwarding to ScreenParts, adding the store's
 * own back image and a common screen start.
 */
#include "app/bookstore/screens/StoreScreenParts.h"

#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UINavigationController.h"

bool StoreScreenParts::beforeSystem7() { return DeviceProfile::current().systemMajorVersion() < 7; }

CGFloat StoreScreenParts::barHeight() { return ScreenParts::barHeight(); }

std::shared_ptr<ToolbarWithTitle> StoreScreenParts::addTitleBar(UIView& root, const std::string& title,
                                                                std::function<void()> back) {
  return ScreenParts::addTitleBar(root, title, kBackImageName, std::move(back));
}

std::shared_ptr<ToolbarWithTitle> StoreScreenParts::startScreen(UIViewController& screen, const std::string& title) {
  // Store lists place their table under the bar themselves; automatic insets would push the rows
  // down a second time.
  screen.setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = *screen.view();
  root.setBackgroundColor(UIColor::whiteColor());
  // The bar lives in the screen's own view, so its callback holds the screen weakly to avoid a
  // cycle. A screen that is gone or has no navigation controller makes the tap do nothing.
  return addTitleBar(root, title, [weak = std::weak_ptr<UIViewController>(screen.sharedController())] {
    const auto shown = weak.lock();
    if (UINavigationController* navigation = shown ? shown->navigationController() : nullptr)
      navigation->popViewControllerAnimated(true);
  });
}

std::shared_ptr<MessageCenterView> StoreScreenParts::addHintBox(UIView& root) { return ScreenParts::addHintBox(root); }

void StoreScreenParts::showHint(MessageCenterView& box, const std::string& text) { ScreenParts::showHint(box, text); }

void StoreScreenParts::flashHint(MessageCenterView& box, const std::string& text) { ScreenParts::flashHint(box, text); }
