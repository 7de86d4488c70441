#pragma once

#include <memory>

#include "platform/ui/UIView.h"

class UIImageView;

// A rating of 0 to 5 as a strip of five stars: the filled strip over the empty one,
// cut at the rating's share of its 65 points.
class RatingView : public UIView {
 public:
  static constexpr const char* kBackgroundImageName = "online_resource_rating_background.png";
  static constexpr const char* kForegroundImageName = "online_resource_rating_foreground.png";
  static constexpr CGFloat kStripWidth = 65;

  explicit RatingView(CGRect frame);

  float rating() const { return rating_; }
  void setRating(float rating);

  UIImageView& backgroundImageView() const { return *backgroundImageView_; }
  UIImageView& foregroundImageView() const { return *foregroundImageView_; }

 private:
  void commonInit();

  float rating_ = 0;
  std::shared_ptr<UIImageView> backgroundImageView_;
  std::shared_ptr<UIImageView> foregroundImageView_;
};
