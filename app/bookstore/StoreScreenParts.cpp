/*
 * Gives the store screens a title bar, hint boxes and a system check by passing the calls on to
 * ScreenParts and DeviceProfile, adding only the store's own back image.
 */
#include "app/bookstore/StoreScreenParts.h"

#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DeviceProfile.h"

// True up to major version 6. Callers choose offsets by it, such as 2 instead of 22 for the search
// button.
bool StoreScreenParts::beforeSystem7() { return DeviceProfile::current().systemMajorVersion() < 7; }

CGFloat StoreScreenParts::barHeight() { return ScreenParts::barHeight(); }

std::shared_ptr<ToolbarWithTitle> StoreScreenParts::addTitleBar(UIView& root, const std::string& title,
                                                                std::function<void()> back) {
  return ScreenParts::addTitleBar(root, title, kBackImageName, std::move(back));
}

std::shared_ptr<MessageCenterView> StoreScreenParts::addHintBox(UIView& root) { return ScreenParts::addHintBox(root); }

void StoreScreenParts::showHint(MessageCenterView& box, const std::string& text) { ScreenParts::showHint(box, text); }

void StoreScreenParts::flashHint(MessageCenterView& box, const std::string& text) { ScreenParts::flashHint(box, text); }
