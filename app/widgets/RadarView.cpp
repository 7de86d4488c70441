/*
 * Shows a round button and, on touch down, adds a container layer of three endlessly pulsing rings
 * behind it. A release inside takes the container away, as does the app becoming active again.
 * Press and release each also queue a delegate call on the main queue. The layer tree alone owns
 * the container, so animationLayer_ empties itself once the rings are removed.
 */
#include "app/widgets/RadarView.h"

#include <cmath>

#include "platform/core/DispatchQueue.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace radar_view_detail {

UIColor ringColor() { return UIColor::colorWithRGB255(92, 181, 217); }

}  // namespace radar_view_detail

// The private Passkey leaves this as the only way to build the view: the observer and the button's
// handlers need a shared owner, which a constructor does not have yet.
std::shared_ptr<::RadarView> RadarView::create(CGRect frame, const std::string& thumbnail) {
  auto view = std::make_shared<::RadarView>(Passkey{}, frame, thumbnail);
  NSNotificationCenter::defaultCenter().addObserver(view, UIApplication::kDidBecomeActiveNotification, nullptr,
                                                    [](::RadarView& self, const NSNotification&) { self.resume(); });
  view->setUpChildView();
  return view;
}

RadarView::RadarView(Passkey, CGRect frame, const std::string& thumbnail) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  thumbnailImage_ = UIImage::imageNamed(thumbnail);
}

RadarView::~RadarView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void RadarView::setUpChildView() {
  auto picture = UIImage::imageNamed(kButtonImageName);
  // A missing picture falls back to 100 by 100, so the button can still be touched. Half the width
  // as corner radius gives a circle only for a square picture.
  const CGSize size = picture ? picture->size() : CGSizeMake(100, 100);
  thumbnailLayer_ = std::make_shared<UIButton>(
      CGRectMake((bounds().size.width - size.width) / 2, 0, size.width, size.height));
  thumbnailLayer_->setBackgroundColor(UIColor::whiteColor());
  thumbnailLayer_->setImage(picture, UIControlStateNormal);
  thumbnailLayer_->layer().setCornerRadius(size.width / 2);
  thumbnailLayer_->layer().setBorderColor(UIColor::whiteColor());
  thumbnailLayer_->layer().setBorderWidth(1);
  thumbnailLayer_->setClipsToBounds(true);
  std::weak_ptr<UIView> weak = sharedView();
  thumbnailLayer_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = std::static_pointer_cast<::RadarView>(weak.lock())) self->longRegesure();
      },
      UIControlEventTouchDown);
  thumbnailLayer_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = std::static_pointer_cast<::RadarView>(weak.lock())) self->outSideRegesure();
      },
      UIControlEventTouchUpInside);
  addSubview(thumbnailLayer_);
}

void RadarView::setUpDrawRect(CGRect rect) {
  auto container = CALayer::layer();
  container->setFrame(rect);
  // Added after the button's layer, the container would cover it; the negative position puts it
  // behind.
  container->setZPosition(-1);
  const CGPoint centre = thumbnailLayer_->center();
  const double now = CACurrentMediaTime();
  for (int i = 0; i < kRingCount; ++i) {
    auto ring = CALayer::layer();
    // The button's centre is in view coordinates, so the container's origin is subtracted. With
    // the origin at 0 and a centre of (160, 50) the ring starts at (160 - 150, 50 - 150) = (10,
    // -100), reaching above the view.
    ring->setFrame(CGRectMake(centre.x - rect.origin.x - kRingSize / 2, centre.y - rect.origin.y - kRingSize / 2,
                              kRingSize, kRingSize));
    ring->setBackgroundColor(radar_view_detail::ringColor());
    ring->setBorderColor(radar_view_detail::ringColor());
    ring->setBorderWidth(1);
    ring->setCornerRadius(kRingSize / 2);

    auto grow = CABasicAnimation::animationWithKeyPath("transform.scale");
    grow->fromValue = 0.2;
    grow->toValue = 1.0;
    grow->autoreverses = false;
    auto fade = CAKeyframeAnimation::animationWithKeyPath("opacity");
    fade->values = {1.0, 0.5, 0.3, 0.0};
    fade->keyTimes = {0, 0.25, 0.5, 1};
    auto pulse = CAAnimationGroup::animation();
    pulse->animations = {grow, fade};
    // Rings waiting for their turn hold the first values, a scale of 0.2 or 60 points across,
    // instead of standing at full size.
    pulse->fillMode = CAAnimation::kCAFillModeBoth;
    // Spreads the three rings evenly over the two-second pulse: they start at 0, about 0.67 and
    // about 1.33 seconds.
    pulse->beginTime = now + 2.0 * i / 3;
    pulse->duration = kPulseDuration;
    pulse->repeatCount = INFINITY;
    pulse->timingFunction = CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kLinear);
    ring->addAnimation(pulse, kPulseAnimationKey);
    container->addSublayer(ring);
  }
  layer().addSublayer(container);
  // A weak reference: the superlayer keeps the container alive.
  animationLayer_ = container;
}

void RadarView::longRegesure() {
  setUpDrawRect(bounds());
  std::weak_ptr<UIView> weak = sharedView();
  // Queued so that the delegate runs after the touch handler has returned; the view may be gone by
  // then.
  DispatchQueue::main().async([weak] {
    auto self = std::static_pointer_cast<::RadarView>(weak.lock());
    if (!self) return;
    if (auto d = self->delegate()) d->RadarView(*self);
  });
}

void RadarView::outSideRegesure() {
  if (auto rings = animationLayer_.lock()) rings->removeFromSuperlayer();
  std::weak_ptr<UIView> weak = sharedView();
  DispatchQueue::main().async([weak] {
    auto self = std::static_pointer_cast<::RadarView>(weak.lock());
    if (!self) return;
    if (auto d = self->delegate()) d->RemoveRadarView(*self);
  });
}

void RadarView::resume() {
  // Core Animation drops running animations when the app goes to the background, which would leave
  // the rings as still, full-size discs.
  if (auto rings = animationLayer_.lock()) rings->removeFromSuperlayer();
}

std::shared_ptr<CALayer> RadarView::animationLayer() const { return animationLayer_.lock(); }
