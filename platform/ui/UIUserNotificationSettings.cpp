/*
 * Builds notification settings out of copies of the caller's categories and actions, so that
 * lookups and restricted versions work on objects the caller no longer changes.
 */
#include "platform/ui/UIUserNotificationSettings.h"

#include <algorithm>

UIUserNotificationActionList UIUserNotificationCategory::actionsForContext(
    UIUserNotificationActionContext context) const {
  if (context == UIUserNotificationActionContextDefault) return defaultActions_;
  if (minimalSet_) return minimalActions_;
  // Four default actions give the first two, one gives that one, and none gives an empty list.
  const size_t n = std::min<size_t>(2, defaultActions_.size());
  return UIUserNotificationActionList(defaultActions_.begin(), defaultActions_.begin() + static_cast<long>(n));
}

void UIMutableUserNotificationCategory::setActions(
    const std::vector<std::shared_ptr<UIMutableUserNotificationAction>>& actions,
    UIUserNotificationActionContext context) {
  UIUserNotificationActionList copies;
  for (const auto& action : actions) {
    if (action) copies.push_back(std::make_shared<UIUserNotificationAction>(*action));
  }
  if (context == UIUserNotificationActionContextDefault) {
    defaultActions_ = std::move(copies);
  } else {
    minimalActions_ = std::move(copies);
    // The flag decides, not the list's size: an empty minimal list that was set on purpose stays
    // empty instead of falling back.
    minimalSet_ = true;
  }
}

std::shared_ptr<UIUserNotificationSettings> UIUserNotificationSettings::settingsForTypes(
    unsigned types, const std::vector<std::shared_ptr<UIMutableUserNotificationCategory>>& categories) {
  auto settings = std::make_shared<UIUserNotificationSettings>();
  // Bits outside the three kinds are dropped, so 13 (binary 1101) is stored as 5.
  settings->types_ = types & (UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert);
  for (const auto& category : categories) {
    if (!category) continue;
    // A later category of the same identifier replaces the earlier one.
    auto& list = settings->categories_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& c) { return c->identifier() == category->identifier(); }),
               list.end());
    // The copy shares its action objects with the original, which setActions had already copied. A
    // replacing category goes to the end of the list.
    list.push_back(std::make_shared<UIUserNotificationCategory>(*category));
  }
  return settings;
}

const UIUserNotificationCategory* UIUserNotificationSettings::categoryWithIdentifier(
    const std::string& identifier) const {
  for (const auto& category : categories_) {
    // The settings keep ownership, so the pointer is good only while they hold the category.
    if (category->identifier() == identifier) return category.get();
  }
  return nullptr;
}

std::shared_ptr<UIUserNotificationSettings> UIUserNotificationSettings::restrictedTo(unsigned allowedTypes) const {
  auto settings = std::make_shared<UIUserNotificationSettings>(*this);
  // An intersection can only take kinds away: 7 restricted to 5 gives 5, and 1 restricted to 6
  // gives 0.
  settings->types_ = types_ & allowedTypes;
  return settings;
}
