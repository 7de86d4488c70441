#pragma once

#include <memory>
#include <vector>

#include "platform/core/NSTimer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

// Shows a picture (as its layer's contents, fitted by the content mode), a second
// one while highlighted, or a sequence of pictures played once, several times or
// for ever. Takes no touches unless enabled.
class UIImageView : public UIView {
 public:
  UIImageView();
  explicit UIImageView(CGRect frame);
  explicit UIImageView(UIImagePtr image);
  UIImageView(UIImagePtr image, UIImagePtr highlightedImage);
  ~UIImageView() override;

  const UIImagePtr& image() const { return image_; }
  void setImage(UIImagePtr image);
  // A new picture of the shown one's size that differs from it only inside `changed`
  // (rectangles in the picture's points): the screen is drawn again only there.
  void replaceImage(UIImagePtr image, const std::vector<CGRect>& changed);
  const UIImagePtr& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(UIImagePtr image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  const std::vector<UIImagePtr>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<UIImagePtr> images);
  // Seconds for one pass; 0: 30 pictures a second.
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
  // 0: for ever.
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return timer_ != nullptr; }
  // The picture shown now.
  UIImagePtr displayedImage() const { return layer().contents(); }

  CGSize sizeThatFits(CGSize size) const override;

 private:
  void showCurrent();
  void advanceFrame();

  UIImagePtr image_;
  UIImagePtr highlightedImage_;
  bool highlighted_ = false;
  std::vector<UIImagePtr> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  std::shared_ptr<NSTimer> timer_;
  size_t frame_ = 0;
  size_t framesShown_ = 0;
};
