/*
 * Swaps a toolbar's title for a "receiving" text with a spinner, and back. The constructor builds
 * and places both views but leaves them off the bar; the start and stop methods add and remove
 * them. There is no separate flag: whether a view's superview is this bar is the state, so
 * repeated calls change nothing.
 */
#include "app/me/screens/ToolbarWithNetwork.h"

#include <cstdlib>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"

namespace toolbar_with_network_detail {

constexpr CGFloat kTextWidth = 70;
constexpr CGFloat kTextHeight = 34;
constexpr CGFloat kGap = 10;
constexpr CGFloat kSpinnerSide = 15;

// From system 7 on the bar reaches under the 20-point status bar.
CGFloat usableHeight(CGFloat height) {
  // The version is compared as a number, since as text "10" would sort before "7". A 44-point bar
  // counts as 64 from system 7 on, which puts the 34-point label at y 15 instead of 5.
  return std::atof(DeviceProfile::current().systemVersion.c_str()) >= 7 ? height + 20 : height;
}

constexpr unsigned kAllMargins = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                 UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;

}  // namespace toolbar_with_network_detail

ToolbarWithNetwork::ToolbarWithNetwork(CGRect frame) : ToolbarWithTitle(frame) {
  namespace d = toolbar_with_network_detail;
  const CGFloat width = frame.size.width;
  const CGFloat usable = d::usableHeight(frame.size.height);
  // Centres label, gap and spinner as one block of 95 points. At width 320 the label starts at
  // 112.5 and the spinner at 192.5, leaving 112.5 free at the right too.
  const CGFloat textX = (width - d::kTextWidth - d::kGap - d::kSpinnerSide) / 2;
  networkLable_ = std::make_shared<UILabel>(CGRectMake(textX, (usable - d::kTextHeight) / 2, d::kTextWidth, d::kTextHeight));
  networkLable_->setText(kReceivingText);
  networkLable_->setTextAlignment(NSTextAlignmentRight);
  networkLable_->setFont(getDefaultFontWithSize(16));
  networkLable_->setBackgroundColor(UIColor::clearColor());
  networkLable_->setAutoresizingMask(d::kAllMargins);

  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityIndicator_->setFrame(CGRectMake(textX + d::kTextWidth + d::kGap, (usable - d::kSpinnerSide) / 2,
                                          d::kSpinnerSide, d::kSpinnerSide));
  activityIndicator_->setHidesWhenStopped(true);
  activityIndicator_->setAutoresizingMask(d::kAllMargins);
}

ToolbarWithNetwork::~ToolbarWithNetwork() = default;

bool ToolbarWithNetwork::isReceiving() const { return networkLable_->superview() == this; }

// Puts the text and the spinner on the bar and takes the title off, as they share the middle.
void ToolbarWithNetwork::startNetworkIndicator() {
  if (networkLable_->superview() != this) addSubview(networkLable_);
  // The animation starts together with the adding, so a second call does not start it again.
  if (activityIndicator_->superview() != this) {
    addSubview(activityIndicator_);
    activityIndicator_->startAnimating();
  }
  if (titleLable().superview() == this) titleLable().removeFromSuperview();
}

// The reverse of startNetworkIndicator(); without a start before it, it finds nothing to remove
// and just makes sure the title is on the bar.
void ToolbarWithNetwork::stopNetworkIndicator() {
  if (networkLable_->superview() == this) networkLable_->removeFromSuperview();
  if (activityIndicator_->superview() == this) {
    activityIndicator_->stopAnimating();
    activityIndicator_->removeFromSuperview();
  }
  if (titleLable().superview() != this) addSubview(titleLable().sharedView());
}
