/*
 * Lays a web view with one picture, and a separate close button, over a root view and takes both
 * down again. The member imageViewer_ doubles as the "shown" flag: showImage returns early while
 * it is set. closeImgView empties it before the shrinking starts, so another picture can open
 * while the old one still fades.
 */
#include "app/news/screens/NewsPictureViewer.h"

#include "app/webapp/screens/QMJSBridge.h"
#include "app/widgets/Guarded.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIWebView.h"

void NewsPictureViewer::showImage(UIView& root, const std::string& address) {
  if (imageViewer_) return;
  const CGRect bounds = root.bounds();
  imageViewer_ = std::make_shared<UIWebView>(bounds);
  imageViewer_->setTag(kImageViewerTag);
  imageViewer_->setBackgroundColor(UIColor::blackColor());
  imageViewer_->setOpaque(false);
  imageViewer_->setScalesPageToFit(true);
  const std::string page =
      "<html><head><meta name=\"viewport\" content=\"width=device-width,minimum-scale=0.5\"/>"
      "<style>html,body{margin:0;padding:0;height:100%;background:#000;}"
      "img{max-width:100%;max-height:100%;position:absolute;top:0;bottom:0;left:0;right:0;margin:auto;}"
      "</style></head><body><img src=" +
      QMJSBridge::scriptString(address) + "/></body></html>";
  imageViewer_->loadHTMLString(page, "");
  imageViewer_->setTransform(CGAffineTransformMakeScale(0.2, 0.2));
  root.addSubview(imageViewer_);
  UIView::animateWithDuration(0.3, [viewer = imageViewer_] { viewer->setTransform(CGAffineTransformIdentity); });
  closeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // On a root 320 wide the button spans x 280 to 320, flush with the right edge.
  closeButton_->setFrame(CGRectMake(bounds.size.width - 40, 10, 40, 40));
  closeButton_->setImage(UIImage::imageNamed("closeButton.png"), UIControlStateNormal);
  // The handler holds this object weakly, so the button it owns forms no ownership cycle;
  // weak_from_this is empty unless a shared_ptr owns the viewer.
  closeButton_->addTarget(guardedBy(weak_from_this(), [](NewsPictureViewer& viewer) { viewer.closeImgView(); }),
                          UIControlEventTouchUpInside);
  root.addSubview(closeButton_);
}

void NewsPictureViewer::closeImgView() {
  if (closeButton_) closeButton_->removeFromSuperview();
  closeButton_.reset();
  auto viewer = std::move(imageViewer_);
  if (!viewer) return;
  // Both lambdas share ownership of the view, since the member no longer holds it.
  UIView::animateWithDuration(
      0.3,
      [viewer] {
        viewer->setTransform(CGAffineTransformMakeScale(0.2, 0.2));
        viewer->setAlpha(0);
      },
      [viewer](bool) { viewer->removeFromSuperview(); });
}
