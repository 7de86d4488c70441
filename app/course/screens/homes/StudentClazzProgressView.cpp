#include "app/course/screens/homes/StudentClazzProgressView.h"

#include <cmath>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphics.h"

namespace student_progress_bar_detail {

// A rounded rectangle from x 0 to `right`, its corners of radius `r` centred at
// (r, centreTop), (right − r, centreTop), (right − r, centreBottom) and (r, centreBottom).
void progressBarCapsule(CGContext& c, CGFloat right, CGFloat r, CGFloat centreTop, CGFloat centreBottom) {
  const CGFloat top = centreTop - r;
  const CGFloat bottom = centreBottom + r;
  c.beginPath();
  c.moveToPoint(r, top);
  c.addLineToPoint(right - r, top);
  c.addArc(right - r, centreTop, r, -M_PI / 2, 0, true);
  c.addLineToPoint(right, centreBottom);
  c.addArc(right - r, centreBottom, r, 0, M_PI / 2, true);
  c.addLineToPoint(r, bottom);
  c.addArc(r, centreBottom, r, M_PI / 2, M_PI, true);
  c.addLineToPoint(0, centreTop);
  c.addArc(r, centreTop, r, M_PI, 3 * M_PI / 2, true);
  c.closePath();
  c.fillPath();
}

}  // namespace student_progress_bar_detail

StudentClazzProgressView::StudentClazzProgressView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
}

void StudentClazzProgressView::setProgress(double progress) {
  if (!(progress >= 0 && progress <= 1)) return;
  progress_ = progress;
  setNeedsDisplay();
}

void StudentClazzProgressView::drawRect(CGRect rect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  using student_progress_bar_detail::progressBarCapsule;
  const CGFloat W = rect.size.width;
  const CGFloat H = rect.size.height;
  c->setFillColor(UIColor::colorWithRGB255(155, 205, 155));
  progressBarCapsule(*c, W, kRadius, kRadius, H - kRadius);
  const CGFloat fill = W * progress_;
  if (fill <= 0) return;
  const CGFloat r = fill < 2 * kRadius ? fill / 2 : kRadius;
  c->setFillColor(UIColor::colorWithRGB255(123, 159, 49));
  // The fill's edges lie 5 − r inside the track's, its arc centres at y 5 and H − 5.
  progressBarCapsule(*c, fill, r, kRadius, H - kRadius);
}
