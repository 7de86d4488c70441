/*
 * Makes the label, avatar and badge of a friend row with their fixed looks; the caller adds them
 * to its cell, then fills in text, picture and visibility.
 */
#include "app/friends/screens/FriendRowParts.h"

#include "app/contacts/screens/PersonRowParts.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/petal/screens/PetalStarView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace FriendRowParts {

std::shared_ptr<UILabel> label(CGRect frame, double fontSize, const UIColor& color) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(getDefaultFontWithSize(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

std::shared_ptr<UIImageView> avatar(CGFloat borderWidth) {
  auto view = std::make_shared<UIImageView>(CGRectMake(10, 10, 40, 40));
  view->layer().setCornerRadius(6);
  // Without clipping, the picture's square corners would show over the rounded edge.
  view->layer().setMasksToBounds(true);
  view->layer().setBorderWidth(borderWidth);
  view->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  // Set at once so that the row has a picture while the person's own is loading.
  view->setImage(UIImage::imageNamed(PersonRowParts::kPlaceholderAvatar));
  return view;
}

std::shared_ptr<PetalStarView> badge(std::function<void()> tapped) {
  auto view = std::make_shared<PetalStarView>(CGRectMake(0, 0, PersonRowParts::kBadgeBaseWidth, PersonRowParts::kBadgeHeight));
  // Starts hidden, so a row has to show it explicitly once it knows there is something to show.
  view->setHidden(true);
  view->setPetalStarViewBack(std::move(tapped));
  return view;
}

}  // namespace FriendRowParts
