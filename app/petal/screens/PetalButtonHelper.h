#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/petal/screens/PetalImageButton.h"
#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class PetalInfo;
class PetalResultView;
class PetalResultViewDelegate;
class UIView;
class UIViewController;

// The person badge and the person pop-up, for the many lists that show a person
// with petals: the badge's set-up, defaults and ranges; the pop-up's titles,
// values, tags and pictures built from the person's counts; the fades of pop-ups
// laid over the window while their screen is covered. Class operations only.
class PetalButtonHelper {
 public:
  // --- the person badge ---
  // A 31 × 31 five-petal badge: petals of 12 × 12 over blanks of 2 × 2, no split,
  // the red centre dot, blank mode 3, the personal ranges of the configuration or,
  // without one, the default ranges (and a refresh is asked for).
  static std::shared_ptr<PetalImageButton> getDefaultPetalImageButton();
  static std::vector<std::string> getDefaultPetalImageArray();
  // Five plain lists, which leave every petal at size 0.
  static FlowerConfigInfo::RangeLists getDefaultPetalSizeRange();

  // --- the person pop-up ---
  static std::vector<std::string> getDefaultPetalImageArrayWithPetalInfo(const PetalInfo* info);
  static std::vector<std::string> getDefaultCellTitleWithPetalInfo(const PetalInfo* info);
  static std::vector<double> getDefaultCellDataWithPetalInfo(const PetalInfo* info);
  static std::vector<long> getDefaultCellTagWithPetalInfo(const PetalInfo* info);
  // The personal pop-up over the view (else the key window, else the first
  // window), not shown yet.
  static std::shared_ptr<PetalResultView> personalPetalResultView(std::shared_ptr<PetalInfo> info, UIView* parentView);
  static std::shared_ptr<PetalResultView> showDefaultPetalResultViewWithInfo(
      std::shared_ptr<PetalInfo> info, UIView* parentView, std::weak_ptr<PetalResultViewDelegate> delegate = {});
  static std::shared_ptr<PetalResultView> showPetalResultView(std::shared_ptr<PetalInfo> info, const Json& userInfo,
                                                              UIView* parentView,
                                                              std::weak_ptr<UIViewController> parentController);
  static std::shared_ptr<PetalResultView> showPetalResultView(std::shared_ptr<PetalInfo> info, const Json& userInfo,
                                                              std::weak_ptr<UIViewController> parentController) {
    return showPetalResultView(std::move(info), userInfo, nullptr, std::move(parentController));
  }

  // Pop-ups on the key window with the tag fade in (show) or out (hidden) in 0.16 s.
  static void showTabBarCoverViewFormWindow(int32_t tag);
  static void hiddenTabBarCoverViewFormWindow(int32_t tag);
  // --- for lists that hold the badge as a plain view (the contacts' person rows) ---
  // A `PetalStarView` of the frame whose tap runs `tapped`.
  static std::shared_ptr<UIView> makePersonBadge(CGRect frame, std::function<void()> tapped);
  // `PetalStarView::showPersonCounts` and `takePersonalRanges` on a badge
  // `makePersonBadge` made.
  static bool showPersonCounts(UIView& badge, const std::shared_ptr<PetalInfo>& counts, bool shown);
  static void takePersonalRanges(UIView& badge);
  // `showPetalResultView` over the screen, as a view.
  static std::shared_ptr<UIView> openPersonPopUp(std::shared_ptr<PetalInfo> info, const Json& userInfo,
                                                 std::weak_ptr<UIViewController> screen);
  // `showTabBarCoverViewFormWindow` when `shown`, else `hiddenTabBarCoverViewFormWindow`.
  static void fadePersonPopUps(int32_t tag, bool shown);

  // The same for the course score pop-ups (`NewPetalResult`).
  static void showTabBarCoverNewPetalViewFormWindow(int32_t tag);
  static void hiddenTabBarCoverNewPetalViewFormWindow(int32_t tag);
};
