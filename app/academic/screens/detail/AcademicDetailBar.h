#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class UIButton;
class UIView;

// The bar along the foot of the detail pages: the toolbar picture, the back button
// at the left and, on the pages that keep favourites, the favourite button at the
// right, whose picture says whether the page's item is a favourite.
class AcademicDetailBar {
 public:
  static constexpr CGFloat kHeight = 44;
  static constexpr const char* kFavoriteImage = "rss_favarite.png";
  static constexpr const char* kNoFavoriteImage = "rss_add_to_favarite.png";
  static constexpr const char* kAddedText = "收藏成功";
  static constexpr const char* kRemovedText = "移除收藏";
  static constexpr const char* kFailedText = "操作失败";

  // The bar for the foot of `root` (the caller adds it) with the back button, which
  // runs `back`.
  static std::shared_ptr<UIView> make(const UIView& root, std::function<void()> back);
  // The favourite button at the bar's right edge, which runs `tap`.
  static std::shared_ptr<UIButton> addFavoriteButton(UIView& bar, std::function<void()> tap);
  static void showFavorite(UIButton& button, bool favorite);
  // Applies the favourites store's answer to a tap (`FavoriteController::kAdded`,
  // `kRemoved` or `kFailed`): `favorite` and the button follow an added or removed
  // item, a failure leaves both. Gives the hint to show.
  static std::string applyFavoriteAnswer(UIButton& button, int32_t result, bool& favorite);
};
