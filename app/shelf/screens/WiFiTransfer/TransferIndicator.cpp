/*
 * Lays out a fixed row of dot layers at construction and animates them by giving each the same
 * endless shrinking animation with a staggered start. The number of dots follows from the initial
 * width and does not change afterwards.
 */
#include "app/shelf/screens/WiFiTransfer/TransferIndicator.h"

#include <cmath>

#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"

namespace transfer_indicator {
constexpr const char* kWaveKey = "wave";
}

TransferIndicator::TransferIndicator(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  const size_t count = dotCountForWidth(frame.size.width);
  for (size_t i = 0; i < count; ++i) {
    auto dot = std::make_shared<CALayer>();
    dot->setFrame(CGRectMake(1 + kDotPitch * static_cast<CGFloat>(i), (frame.size.height - kDotSize) / 2, kDotSize, kDotSize));
    dot->setCornerRadius(kDotSize / 2);
    dot->setBackgroundColor(UIColor::colorWithWhite(1, 0.7));
    layer().addSublayer(dot);
    dots_.push_back(std::move(dot));
  }
}

size_t TransferIndicator::dotCountForWidth(CGFloat width) {
  // Width 106 gives floor(116 / 14) = 8 dots, the last spanning 99 to 101. Below 4 the result is
  // zero or negative, which becomes no dots.
  const double count = std::floor((width + 10) / kDotPitch);
  return count > 0 ? static_cast<size_t>(count) : 0;
}

void TransferIndicator::startAnimating() {
  // Clears earlier waves, and also the flag, which is why the flag is set only after this call.
  stopAnimating();
  animating_ = true;
  const double count = static_cast<double>(dots_.size());
  const double now = CACurrentMediaTime();
  for (size_t i = 0; i < dots_.size(); ++i) {
    auto wave = CABasicAnimation::animationWithKeyPath("transform.scale");
    wave->fromValue = CAValue(3.0);
    wave->toValue = CAValue(1.0);
    wave->duration = 1;
    wave->repeatCount = INFINITY;
    wave->timingFunction = CAMediaTimingFunction::functionWithControlPoints(4 / count, 1, 0.5, 1);
    // The starts are spread over the one-second cycle, 0.125 s apart for 8 dots. Without dots the
    // loop never runs, so nothing is divided by zero.
    wave->beginTime = now + static_cast<double>(i) / count;
    dots_[i]->addAnimation(wave, transfer_indicator::kWaveKey);
  }
}

void TransferIndicator::stopAnimating() {
  animating_ = false;
  for (const auto& dot : dots_) dot->removeAllAnimations();
}
