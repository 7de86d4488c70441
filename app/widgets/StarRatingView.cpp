/*
 * Draws a rating with one image view per star and lets touches change it. refreshStars chooses
 * each star's picture and width from rating_, and layoutSubviews then places the stars and
 * recognises the cut one by its narrower frame, so a refresh must be followed by a layout;
 * refreshAndLayout does both in order. The plain setters for pictures, sizes and margins only
 * store their value, which shows after the next refresh and layout.
 */
#include "app/widgets/StarRatingView.h"

#include "platform/core/Format.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITouch.h"

namespace star_rating_view_detail {
UIImagePtr starPicture(const char* name) {
  return UIImage::imageNamed(stringWithFormat(StarRatingView::kImageFolderFormat, name));
}
}  // namespace star_rating_view_detail

StarRatingView::StarRatingView(CGRect frame) : UIView(frame) {
  notSelectedStar_ = star_rating_view_detail::starPicture(kNotSelectedImageName);
  selectedStar_ = star_rating_view_detail::starPicture(kSelectedImageName);
  // The cut star uses the full picture; refreshStars narrows its frame to the fraction.
  halfSelectedStar_ = selectedStar_;
  halfSelectedStarBg_ = std::make_shared<UIImageView>(notSelectedStar_);
  halfSelectedStarBg_->setContentMode(UIViewContentModeScaleAspectFit);
  halfSelectedStarBg_->setHidden(true);
  addSubview(halfSelectedStarBg_);
  // Behind the stars, so the empty picture shows through beside the cut one.
  sendSubviewToBack(halfSelectedStarBg_.get());
  // Without the picture a star is 12 points wide; the height copies the width, so stars start
  // square.
  imageWidth_ = selectedStar_ ? selectedStar_->size().width : kMissingImageWidth;
  imageHeight_ = imageWidth_;
  setupView();
}

StarRatingView::~StarRatingView() = default;

// Appends to starViews_ without emptying it, so a caller must remove the old stars first, as
// setMaxRating does.
void StarRatingView::setupView() {
  halfSelectedStarBg_->setHidden(true);
  for (int64_t i = 0; i < maxRating_; ++i) {
    auto star = std::make_shared<UIImageView>(CGRectMake(0, 0, imageWidth_, imageHeight_));
    star->setContentMode(UIViewContentModeScaleAspectFit);
    starViews_.push_back(star);
    addSubview(star);
  }
  refreshStars();
}

void StarRatingView::refreshStars() {
  halfSelectedStarBg_->setHidden(true);
  halfSelectedStarBg_->setImage(notSelectedStar_);
  for (size_t i = 0; i < starViews_.size(); ++i) {
    UIImageView& star = *starViews_[i];
    const double position = static_cast<double>(i);
    // Undoes an earlier cut, and also puts x back to 0 until the next layout.
    star.setFrame(CGRectMake(0, 0, imageWidth_, imageHeight_));
    star.setContentMode(UIViewContentModeScaleAspectFit);
    star.setClipsToBounds(false);
    // Rating 3.5 with 12-point stars: indexes 0 to 2 are full, index 3 is cut to 6 points, index 4
    // is empty.
    if (rating_ >= position + 1) {
      star.setImage(selectedStar_);
    } else if (rating_ > position) {
      star.setImage(halfSelectedStar_);
      CGRect f = star.frame();
      f.size.width = static_cast<CGFloat>((rating_ - position) * imageWidth_);
      star.setFrame(f);
      // Aspect fit would shrink the whole picture into the narrow frame; left alignment with
      // clipping cuts off its right side.
      star.setContentMode(UIViewContentModeLeft);
      star.setClipsToBounds(true);
      halfSelectedStarBg_->setFrame(CGRectMake(0, 0, imageWidth_, imageHeight_));
    } else {
      star.setImage(showNoSelectedStar_ ? notSelectedStar_ : nullptr);
    }
  }
}

void StarRatingView::layoutSubviews() {
  for (size_t i = 0; i < starViews_.size(); ++i) {
    UIImageView& star = *starViews_[i];
    CGRect f = star.frame();
    // With the default margins and 12-point stars, index 2 lands at 5 + 2 * (2 + 12) = 33.
    f.origin.x = leftMargin_ + static_cast<CGFloat>(i) * (midMargin_ + imageWidth_);
    star.setFrame(f);
    // Only a cut star is narrower than imageWidth_; the empty star moves under it and is shown,
    // having been hidden by the refresh.
    if (f.size.width < imageWidth_) {
      CGRect bg = halfSelectedStarBg_->frame();
      bg.origin.x = f.origin.x;
      halfSelectedStarBg_->setFrame(bg);
      halfSelectedStarBg_->setHidden(false);
    }
  }
}

void StarRatingView::refreshAndLayout() {
  refreshStars();
  setNeedsLayout();
  layoutIfNeeded();
}

void StarRatingView::setRating(double rating) {
  rating_ = rating;
  refreshAndLayout();
}

void StarRatingView::setShowNoSelectedStar(bool show) {
  showNoSelectedStar_ = show;
  refreshAndLayout();
}

void StarRatingView::setMaxRating(int64_t count) {
  // Must run before maxRating_ changes, since it compares with the old count. Going from 5 to 10
  // stars lifts an allowed maximum of 5 to 10 but leaves one of 3.
  if (maxAllowedRating_ == static_cast<double>(maxRating_)) maxAllowedRating_ = static_cast<double>(count);
  maxRating_ = count;
  for (const auto& star : starViews_) star->removeFromSuperview();
  starViews_.clear();
  setupView();
  refreshAndLayout();
}

void StarRatingView::handleTouchAtLocation(CGPoint location) {
  if (!canEdit_) return;
  layoutIfNeeded();  // the stars' places decide
  double next = 0;
  // Searches from the right for the first star starting left of the finger, so a gap counts for
  // the star before it. With left edges 5, 19, 33, 47 and 61, x 40 gives 3 and x 4 gives 0.
  for (size_t i = starViews_.size(); i-- > 0;) {
    if (starViews_[i]->frame().origin.x < location.x) {
      next = static_cast<double>(i + 1);
      break;
    }
  }
  if (next < minAllowedRating_) next = minAllowedRating_;
  // Applied last, so the maximum wins if the two limits cross.
  if (next > maxAllowedRating_) next = maxAllowedRating_;
  rating_ = next;
  refreshAndLayout();
}

void StarRatingView::touchesBegan(const UITouchSet& touches, UIEvent*) {
  if (!touches.empty()) handleTouchAtLocation(touches.front()->locationInView(this));
}

void StarRatingView::touchesMoved(const UITouchSet& touches, UIEvent*) {
  if (!touches.empty()) handleTouchAtLocation(touches.front()->locationInView(this));
}
