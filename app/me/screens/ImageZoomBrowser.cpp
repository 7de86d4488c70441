/*
 * Lays a black view with a copy of the tapped picture over the key window and animates the copy
 * between its start rectangle and the full screen. showImage and hideImage share just that
 * rectangle; the window's view tree holds the rest until the closing animation ends.
 */
#include "app/me/screens/ImageZoomBrowser.h"

#include <memory>

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

namespace {

// One rectangle for the whole process: a further showImage overwrites it, and hideImage then
// shrinks to the newer one.
CGRect& imageZoomOldFrame() {
  static CGRect frame = CGRectZero;
  return frame;
}

}  // namespace

CGRect ImageZoomBrowser::oldFrame() { return imageZoomOldFrame(); }

void ImageZoomBrowser::showImage(const UIImageView& imageView) {
  UIApplication& application = UIApplication::sharedApplication();
  UIWindow* window = application.keyWindow();
  if (!window) return;
  application.setStatusBarHidden(true);
  auto background = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
  background->setBackgroundColor(UIColor::blackColor());
  background->setAlpha(1);
  imageZoomOldFrame() = imageView.frame();
  auto picture = std::make_shared<UIImageView>();
  picture->setFrame(imageZoomOldFrame());
  picture->setImage(imageView.image());
  picture->setContentMode(UIViewContentModeScaleAspectFit);
  // hideImage finds the picture again by this tag.
  picture->setTag(kZoomedImageTag);
  background->addSubview(picture);
  window->addSubview(background);
  background->addGestureRecognizer(
      std::make_shared<UITapGestureRecognizer>([](UIGestureRecognizer& tap) { ImageZoomBrowser::hideImage(tap); }));
  const CGRect full = background->frame();
  UIView::animateWithDuration(kZoomDuration, [picture, full] { picture->setFrame(full); });
}

void ImageZoomBrowser::hideImage(UIGestureRecognizer& tap) {
  // Comes before the view check, so the status bar returns even if the recognizer has no view.
  UIApplication::sharedApplication().setStatusBarHidden(false);
  UIView* background = tap.view();
  if (!background) return;
  // The completion block holds this handle, which keeps the background alive until the fade is
  // over while the animation block uses raw pointers.
  std::shared_ptr<UIView> kept = background->sharedView();
  UIView* picture = background->viewWithTag(kZoomedImageTag);
  const CGRect back = imageZoomOldFrame();
  UIView::animateWithDuration(
      kZoomDuration,
      [picture, background, back] {
        if (picture) picture->setFrame(back);
        background->setAlpha(0);
      },
      [kept](bool) { kept->removeFromSuperview(); });
}
