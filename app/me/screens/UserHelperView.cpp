/*
 * Dims a host view, shows one picture over it and fades away on a tap unless the delegate objects.
 * showOnce ties the steps together: it checks the stored flag, fades the overlay in, places the
 * picture and then sets the flag. Removal goes through dismiss, which informs the delegate and
 * drops the view when the fade ends.
 */
#include "app/me/screens/UserHelperView.h"

#include "platform/core/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"

std::shared_ptr<UserHelperView> UserHelperView::create(CGRect frame) { return std::make_shared<UserHelperView>(frame); }

UserHelperView::UserHelperView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  imageView_ = std::make_shared<UIImageView>(CGRectZero);
  // Centre mode draws the picture at its own size, without scaling it to the frame.
  imageView_->setContentMode(UIViewContentModeCenter);
  addSubview(imageView_);
}

UserHelperView::~UserHelperView() = default;

std::shared_ptr<UserHelperView> UserHelperView::showOnce(UIView& host, const UIImagePtr& picture,
                                                         const std::string& key) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  if (defaults.boolForKey(key)) return nullptr;
  auto overlay = create(host.bounds());
  overlay->showInView(host);
  // A null picture gives an empty rectangle, yet the backdrop still appears and the key is still
  // set. A 200 by 100 picture in a 320 by 568 host lands at (60, 234).
  const CGSize size = picture ? picture->size() : CGSizeMake(0, 0);
  const CGRect bounds = host.bounds();
  overlay->presentImage(picture, CGRectMake((bounds.size.width - size.width) / 2, (bounds.size.height - size.height) / 2,
                                            size.width, size.height));
  defaults.setBool(true, key);
  return overlay;
}

void UserHelperView::showInView(UIView& host) {
  setFrame(host.bounds());
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  setAlpha(0);
  // Alpha is already 0 here, so the overlay fades in instead of flashing at full strength.
  host.addSubview(sharedView());
  auto self = sharedView();
  UIView::animateWithDuration(0.15, [self] { self->setAlpha(1); });
}

void UserHelperView::presentImage(const UIImagePtr& picture, CGRect rect) {
  imageView_->setFrame(rect);
  imageView_->setImage(picture);
}

void UserHelperView::dismiss() {
  if (dismissing_) return;
  // Set before the delegate is told, so a delegate that calls dismiss again returns at once. The
  // message goes out as the fade starts, not when it ends.
  dismissing_ = true;
  if (auto delegate = delegate_.lock()) delegate->didDismiss();
  auto self = sharedView();
  UIView::animateWithDuration(0.3, [self] { self->setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}

void UserHelperView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  UIView::touchesEnded(touches, event);
  auto delegate = delegate_.lock();
  // Only an explicit false keeps the overlay; no delegate or an empty answer lets the tap through
  // to dismiss.
  if (delegate && delegate->shouldDismiss() == std::optional<bool>(false)) return;
  dismiss();
}
