#include "app/shell/AppBadgeCanvas.h"

#include <cmath>

#include "app/widgets/Enlarge.h"
#include "app/widgets/RedMetaBallCanvas.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"

namespace app_badge_detail {

// Hands the canvas's burst on.
class BadgeBurstRelay : public RedMetaBallCanvasDelegate {
 public:
  void tabBar(RedMetaBallCanvas&) override { AppBadgeCanvas::tabBar(); }
};

}  // namespace app_badge_detail

AppBadgeCanvas::AppBadgeCanvas() = default;
AppBadgeCanvas::~AppBadgeCanvas() = default;

std::shared_ptr<UIView> AppBadgeCanvas::redMetaBallView() {
  if (!canvas_) {
    const CGRect screen = UIScreen::mainScreen().bounds();
    canvas_ = std::make_shared<RedMetaBallCanvas>(CGRectMake(0, 64, screen.size.width, screen.size.height - 64));
    canvas_->setUserInteractionEnabled(false);
    canvas_->setBackgroundColor(UIColor::clearColor());
    burstRelay_ = std::make_shared<app_badge_detail::BadgeBurstRelay>();
    canvas_->setDelegate(burstRelay_);
  }
  return canvas_;
}

void AppBadgeCanvas::tabBar() {
  NSNotificationCenter::defaultCenter().postNotificationName(kRedMetalBallNsNotification);
}

void AppBadgeCanvas::redMetalBallStatusChanged(const NSNotification& notification, UITabBar* bar) {
  const Json& info = notification.userInfo;
  const bool show = info.is_object() && info.contains("status") && info["status"].is_string() &&
                    info["status"].get<std::string>() == "true";
  if (!show) {
    if (badge_) badge_->removeFromSuperview();
    badge_.reset();
    return;
  }
  redMetaBallView();
  if (!bar || badge_) return;
  const CGSize size = bar->bounds().size;
  badge_ = std::make_shared<RedMetaBallBadgeView>(
      CGRectMake(std::ceil(size.width * 0.88), std::ceil(size.height * 0.08), 10, 10));
  badge_->layer().setCornerRadius(5);
  setEnlargedEdgeWithTop(*badge_, 20, 20, 30, 10);
  bar->addSubview(badge_);
  canvas_->attach(*badge_);
}

void AppBadgeCanvas::revortInViewNotification(UIView& rootView) {
  if (!canvas_) return;
  // Added again only when something covers it: every addition lays the root out
  // again, and every layout of the root asks for this.
  if (!rootView.subviews().empty() && rootView.subviews().back() == canvas_) return;
  rootView.addSubview(canvas_);
}
