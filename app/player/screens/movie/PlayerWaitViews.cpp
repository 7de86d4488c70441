/*
 * Stacks three waiting views over the player's view: the loading view lowest, then the buffering
 * spinner, then the play overlay. The constructor adds them once, and the methods afterwards only
 * change visibility and animation. `bufferUnlessLoading` reads the loading view's hidden flag, so
 * that flag decides whether a stall shows the second spinner.
 */
#include "app/player/screens/movie/PlayerWaitViews.h"

#include <utility>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/player/screens/bar/MediaPauseOverlay.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

PlayerWaitViews::PlayerWaitViews(UIView& view, std::function<void()> playTapped) {
  const CGRect bounds = view.bounds();
  const unsigned fill = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
  // Four flexible margins with a fixed size keep a view centred when the parent is resized.
  const unsigned centred = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                           UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;
  loadingView_ = std::make_shared<UIView>(bounds);
  loadingView_->setAutoresizingMask(fill);
  loadingView_->setBackgroundColor(UIColor::clearColor());
  // Touches pass through the loading view, so the controls beneath it can still be used.
  loadingView_->setUserInteractionEnabled(false);
  auto box = std::make_shared<UIView>(CGRectMake((bounds.size.width - 115) / 2, (bounds.size.height - 40) / 2, 115, 40));
  box->setAutoresizingMask(centred);
  const UIColor grey = UIColor::colorWithRGB255(116, 119, 121);
  auto spinner = std::make_shared<DOVezuruZevoduvIred>(CGRectMake(5, 10, 20, 20));
  spinner->setLineColor(grey);
  spinner->startAnimating();
  box->addSubview(spinner);
  auto label = std::make_shared<UILabel>(CGRectMake(32, 10, 83, 20));
  label->setText("正在加载...");
  label->setFont(getDefaultFontWithSize(14));
  label->setTextColor(grey);
  label->setBackgroundColor(UIColor::clearColor());
  box->addSubview(label);
  loadingView_->addSubview(box);
  view.addSubview(loadingView_);

  bufferingSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  bufferingSpinner_->setCenter(CGPointMake(bounds.size.width / 2, bounds.size.height / 2));
  bufferingSpinner_->setAutoresizingMask(centred);
  bufferingSpinner_->setHidden(true);
  view.addSubview(bufferingSpinner_);

  // Added last, so the overlay lies above the other two and receives the tap first.
  playOverlay_ = MediaPauseOverlay::create(bounds, std::move(playTapped));
  view.addSubview(playOverlay_);
}

void PlayerWaitViews::showLoading(bool shown) { loadingView_->setHidden(!shown); }

void PlayerWaitViews::bufferUnlessLoading() {
  // The loading view has a spinner of its own, so a second one is not started over it.
  if (loadingView_->isHidden()) setBuffering(true);
}

void PlayerWaitViews::setBuffering(bool shown) {
  bufferingSpinner_->setHidden(!shown);
  // Animation follows visibility, so a hidden spinner does not keep turning.
  if (shown) {
    bufferingSpinner_->startAnimating();
  } else {
    bufferingSpinner_->stopAnimating();
  }
}
