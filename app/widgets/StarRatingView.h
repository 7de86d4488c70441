#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

class UIImageView;

// A rating as a row of star pictures: full stars for the whole part, a star cut to
// the fraction, then empty stars (or nothing). While editing is allowed a touch or
// drag sets the rating to the star under the finger, within the allowed range.
class StarRatingView : public UIView {
 public:
  static constexpr const char* kImageFolderFormat = "StarRating.Bundle/Images/%@";
  static constexpr const char* kNotSelectedImageName = "stars_background.png";
  static constexpr const char* kSelectedImageName = "stars_foreground.png";
  static constexpr CGFloat kMissingImageWidth = 12;

  explicit StarRatingView(CGRect frame);
  ~StarRatingView() override;

  double rating() const { return rating_; }
  // Kept as given (no bounds); the stars are refreshed and laid out again.
  void setRating(double rating);
  bool showNoSelectedStar() const { return showNoSelectedStar_; }
  void setShowNoSelectedStar(bool show);
  int64_t maxRating() const { return maxRating_; }
  // Builds the stars again; the allowed maximum follows when it was the old count.
  void setMaxRating(int64_t count);

  const UIImagePtr& notSelectedStar() const { return notSelectedStar_; }
  void setNotSelectedStar(UIImagePtr image) { notSelectedStar_ = std::move(image); }
  const UIImagePtr& selectedStar() const { return selectedStar_; }
  void setSelectedStar(UIImagePtr image) { selectedStar_ = std::move(image); }
  const UIImagePtr& halfSelectedStar() const { return halfSelectedStar_; }
  void setHalfSelectedStar(UIImagePtr image) { halfSelectedStar_ = std::move(image); }
  CGFloat imageWidth() const { return imageWidth_; }
  void setImageWidth(CGFloat w) { imageWidth_ = w; }
  CGFloat imageHeight() const { return imageHeight_; }
  void setImageHeight(CGFloat h) { imageHeight_ = h; }
  CGFloat leftMargin() const { return leftMargin_; }
  void setLeftMargin(CGFloat m) { leftMargin_ = m; }
  CGFloat midMargin() const { return midMargin_; }
  void setMidMargin(CGFloat m) { midMargin_ = m; }
  bool canEdit() const { return canEdit_; }
  void setCanEdit(bool on) { canEdit_ = on; }
  double minAllowedRating() const { return minAllowedRating_; }
  void setMinAllowedRating(double r) { minAllowedRating_ = r; }
  double maxAllowedRating() const { return maxAllowedRating_; }
  void setMaxAllowedRating(double r) { maxAllowedRating_ = r; }

  const std::vector<std::shared_ptr<UIImageView>>& starViews() const { return starViews_; }
  UIImageView& halfSelectedStarBg() const { return *halfSelectedStarBg_; }

  void setupView();
  void refreshStars();
  void handleTouchAtLocation(CGPoint location);

  void layoutSubviews() override;
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet&, UIEvent*) override {}

 private:
  void refreshAndLayout();

  UIImagePtr notSelectedStar_, selectedStar_, halfSelectedStar_;
  std::shared_ptr<UIImageView> halfSelectedStarBg_;
  CGFloat imageWidth_ = kMissingImageWidth;
  CGFloat imageHeight_ = kMissingImageWidth;
  std::vector<std::shared_ptr<UIImageView>> starViews_;
  int64_t maxRating_ = 5;
  CGFloat leftMargin_ = 5;
  CGFloat midMargin_ = 2;
  double rating_ = 0;
  double minAllowedRating_ = 0;
  double maxAllowedRating_ = 5;
  bool canEdit_ = true;
  bool showNoSelectedStar_ = true;
};
