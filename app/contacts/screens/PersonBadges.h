#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class PetalInfo;
class UIView;
class UIViewController;

// What the person rows and lists need of the petal badges, which stand above the
// contacts (their pop-up asks the contacts about friends): the badge beside a name,
// and the pop-up its tap opens with its fade while the screen is covered. The program
// sets the entries at start; without them a row's badge is an empty hidden view and a
// tap opens nothing. Set before the first row; main thread.
struct PersonBadges {
  // A badge of the frame whose tap runs `tapped`.
  std::function<std::shared_ptr<UIView>(CGRect frame, std::function<void()> tapped)> make;
  // Shows a person's counts and stars on a badge `make` made, sized for its stars and
  // hidden unless `shown`; false, and the badge as it was, without counts.
  std::function<bool(UIView& badge, const std::shared_ptr<PetalInfo>& counts, bool shown)> show;
  // Gives a badge `make` made the personal ranges of the loaded flower configuration.
  std::function<void(UIView& badge)> takeRanges;
  // The person pop-up of the counts over the screen, shown; nothing when none opens.
  std::function<std::shared_ptr<UIView>(std::shared_ptr<PetalInfo> counts, const Json& person,
                                        std::weak_ptr<UIViewController> screen)>
      open;
  // Fades the pop-ups of the tag on the key window in (`shown`) or out.
  std::function<void(int32_t tag, bool shown)> fade;

  static void set(PersonBadges entries);
  static const PersonBadges& entries();
};
