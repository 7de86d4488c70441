/*
 * Supplies the foot bar shared by the detail pages and keeps a favourite button's picture in step
 * with the page's own flag. The functions hold no state: the page owns the bar, the button and the
 * flag, and passes them in.
 */
#include "app/academic/screens/detail/AcademicDetailBar.h"

#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/news/data/FavoriteController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

std::shared_ptr<UIView> AcademicDetailBar::make(const UIView& root, std::function<void()> back) {
  return AcademicBrowseParts::bottomBar(root, kHeight, CGRectMake(0, 2, 60, 40), std::move(back));
}

std::shared_ptr<UIButton> AcademicDetailBar::addFavoriteButton(UIView& bar, std::function<void()> tap) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // The right edge lies 3 points inside the bar: on a 320-point bar the button spans 272 to 317.
  button->setFrame(CGRectMake(bar.bounds().size.width - 48, 2, 45, 40));
  button->addTarget([tap = std::move(tap)](UIControl&, UIEvent*) { tap(); }, UIControlEventTouchUpInside);
  bar.addSubview(button);
  return button;
}

void AcademicDetailBar::showFavorite(UIButton& button, bool favorite) {
  button.setImage(UIImage::imageNamed(favorite ? kFavoriteImage : kNoFavoriteImage), UIControlStateNormal);
}

std::string AcademicDetailBar::applyFavoriteAnswer(UIButton& button, int32_t result, bool& favorite) {
  // Any unknown answer counts as a failure, and returning here leaves the flag and picture
  // unchanged.
  if (result != FavoriteController::kAdded && result != FavoriteController::kRemoved) return kFailedText;
  favorite = result == FavoriteController::kAdded;
  showFavorite(button, favorite);
  return favorite ? kAddedText : kRemovedText;
}
