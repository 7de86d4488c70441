/*
 * Shows a rating by laying a clipped foreground image over a background image and setting the
 * foreground's width to the rating's share of the strip.
 */
#include "app/widgets/RatingView.h"

#include <cmath>

#include "platform/ui/UIImageView.h"

RatingView::RatingView(CGRect frame) : UIView(frame) { commonInit(); }

void RatingView::commonInit() {
  const CGRect whole = CGRectMake(0, 0, bounds().size.width, bounds().size.height);
  backgroundImageView_ = std::make_shared<UIImageView>(whole);
  backgroundImageView_->setImage(UIImage::imageNamed(kBackgroundImageName));
  backgroundImageView_->setContentMode(UIViewContentModeLeft);
  addSubview(backgroundImageView_);
  foregroundImageView_ = std::make_shared<UIImageView>(whole);
  foregroundImageView_->setImage(UIImage::imageNamed(kForegroundImageName));
  foregroundImageView_->setContentMode(UIViewContentModeLeft);
  foregroundImageView_->setClipsToBounds(true);
  addSubview(foregroundImageView_);
}

void RatingView::setRating(float rating) {
  rating_ = rating;
  const CGRect f = foregroundImageView_->frame();
  // Five is the full strip, so 2.5 gives floor(0.5 * kStripWidth). The left content mode keeps the
  // image unscaled, so a narrower frame cuts it from the right.
  foregroundImageView_->setFrame(
      CGRectMake(0, 0, std::floor(rating / 5 * kStripWidth), std::floor(f.size.height)));
}
