/*
 * Puts one picture at a time into the layer's contents: the still one, the highlighted one or a
 * frame of the animation. A non-null timer_ means an animation owns the layer, so the setters only
 * store their values and showCurrent() applies them once stopAnimating() has cleared the timer.
 */
#include "platform/ui/UIImageView.h"

UIImageView::UIImageView() : UIImageView(CGRectZero) {}

UIImageView::UIImageView(CGRect frame) : UIView(frame) { setUserInteractionEnabled(false); }

UIImageView::UIImageView(UIImagePtr image) : UIImageView(CGRect{{0, 0}, image ? image->size() : CGSize{}}) {
  setImage(std::move(image));
}

UIImageView::UIImageView(UIImagePtr image, UIImagePtr highlighted) : UIImageView(std::move(image)) {
  setHighlightedImage(std::move(highlighted));
}

UIImageView::~UIImageView() {
  if (timer_) timer_->invalidate();
}

void UIImageView::showCurrent() {
  if (timer_) return;
  layer().setContents(highlighted_ && highlightedImage_ ? highlightedImage_ : image_);
}

void UIImageView::setImage(UIImagePtr image) {
  image_ = std::move(image);
  showCurrent();
}

void UIImageView::replaceImage(UIImagePtr image, const std::vector<CGRect>& changed) {
  image_ = std::move(image);
  // The changed rectangles only hold against image_, so while something else is on screen the
  // usual path is taken.
  if (timer_ || (highlighted_ && highlightedImage_)) return showCurrent();
  layer().replaceContents(image_, changed);
}

void UIImageView::setHighlightedImage(UIImagePtr image) {
  highlightedImage_ = std::move(image);
  showCurrent();
}

void UIImageView::setHighlighted(bool h) {
  highlighted_ = h;
  showCurrent();
}

void UIImageView::setAnimationImages(std::vector<UIImagePtr> images) {
  // Stopping first keeps frame_ from indexing a list of another length; an empty new list leaves
  // the still picture up.
  bool was = isAnimating();
  stopAnimating();
  animationImages_ = std::move(images);
  if (was) startAnimating();
}

void UIImageView::startAnimating() {
  if (animationImages_.empty() || timer_) return;
  // 15 pictures with no duration set make a pass of 0.5 s, one every 1/30 s.
  double duration = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
  double interval = duration / animationImages_.size();
  frame_ = 0;
  framesShown_ = 1;
  layer().setContents(animationImages_[0]);
  // The timer's block holds the view weakly, so a running animation doesn't keep it alive.
  std::weak_ptr<UIView> weak = sharedView();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(interval, true, [weak](NSTimer& t) {
    auto self = std::static_pointer_cast<UIImageView>(weak.lock());
    if (!self) {
      t.invalidate();
      return;
    }
    self->advanceFrame();
  });
}

void UIImageView::advanceFrame() {
  size_t count = animationImages_.size();
  // Checked before advancing, so the last picture gets its full interval: 3 pictures played twice
  // stop on the sixth tick.
  if (animationRepeatCount_ > 0 && framesShown_ >= count * static_cast<size_t>(animationRepeatCount_)) {
    stopAnimating();
    return;
  }
  frame_ = (frame_ + 1) % count;
  ++framesShown_;
  layer().setContents(animationImages_[frame_]);
}

void UIImageView::stopAnimating() {
  if (!timer_) return;
  timer_->invalidate();
  // Must come before showCurrent(), which does nothing while a timer is set.
  timer_.reset();
  showCurrent();
}

CGSize UIImageView::sizeThatFits(CGSize) const {
  auto& img = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
  return img ? img->size() : CGSize{};
}
