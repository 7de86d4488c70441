/*
 * Stacks a dark disc, a pause picture and a progress ring in the middle of the view and switches
 * between them by hiding. The constructor builds all three once; stop(), start() and setProgress()
 * then change only visibility and the ring's value. The ring redraws itself from its stored
 * fraction, and the progress getters read back from it.
 */
#include "app/shelf/screens/mycollectionview/MyDownloadMaskView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Format.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The circular progress view: a dark inner disc, a dark track and a white arc from
// the top, clockwise, with the percentage in the middle.
class MyDownloadRing : public UIView {
 public:
  explicit MyDownloadRing(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    label_ = std::make_shared<UILabel>(bounds());
    label_->setBackgroundColor(UIColor::clearColor());
    label_->setTextColor(UIColor::whiteColor());
    label_->setTextAlignment(NSTextAlignmentCenter);
    label_->setFont(UIFont::systemFontOfSize(9));
    label_->setText("0%");
    addSubview(label_);
  }

  void setProgress(float progress) {
    // Clamped so that the arc drawn from it stays between nothing and one full turn.
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    label_->setText(MyDownloadMaskView::percentText(progress));
    // Only asks for a redraw; drawRect() later reads progress_.
    setNeedsDisplay();
  }
  float progress() const { return progress_; }
  const std::string& text() const { return label_->text(); }

  void drawRect(CGRect) override {
    CGContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const CGRect b = bounds();
    const CGFloat radius = std::min(b.size.width, b.size.height) / 2;
    const CGFloat line = radius * 0.1;
    const CGFloat cx = b.size.width / 2, cy = b.size.height / 2;
    c->setFillColor(UIColor::colorWithWhite(0, 0.5));
    c->fillEllipseInRect(CGRectInset(b, line, line));
    c->setLineWidth(line);
    c->setStrokeColor(UIColor::colorWithWhite(0, 0.5));
    c->beginPath();
    c->addArc(cx, cy, radius - line / 2, 0, 2 * std::numbers::pi, false);
    c->strokePath();
    if (progress_ <= 0) return;
    // Angle 0 points right and y grows downwards, so -pi/2 is the top and growing angles run
    // clockwise on screen. A progress of 0.25 ends at angle 0, the right-hand side.
    const double top = -std::numbers::pi / 2;
    c->setStrokeColor(UIColor::whiteColor());
    c->beginPath();
    c->addArc(cx, cy, radius - line / 2, top, top + 2 * std::numbers::pi * progress_, false);
    c->strokePath();
  }

 private:
  std::shared_ptr<UILabel> label_;
  float progress_ = 0;
};

// ring_ is held as a plain UIView because the ring class is local to these sources. The unchecked
// cast holds as long as the constructor stores a MyDownloadRing there.
MyDownloadRing& mdmRing(UIView& view) { return static_cast<MyDownloadRing&>(view); }

}  // namespace

// Until one of the state methods is called, the disc alone is visible.
MyDownloadMaskView::MyDownloadMaskView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  const CGRect part = CGRectMake(0, 0, kPartSize, kPartSize);
  stopBackground_ = std::make_shared<UIView>(part);
  stopBackground_->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  stopBackground_->layer().setCornerRadius(kPartSize / 2);
  addSubview(stopBackground_);
  stopImage_ = std::make_shared<UIImageView>(part);
  stopImage_->setBackgroundColor(UIColor::clearColor());
  stopImage_->setContentMode(UIViewContentModeCenter);
  stopImage_->setImage(UIImage::imageNamed(kPauseImage));
  stopImage_->setHidden(true);
  addSubview(stopImage_);
  ring_ = std::make_shared<MyDownloadRing>(part);
  ring_->setHidden(true);
  addSubview(ring_);
  // Centres the parts at once instead of waiting for the first layout pass.
  layoutSubviews();
}

void MyDownloadMaskView::layoutSubviews() {
  const CGPoint middle = CGPointMake(bounds().size.width / 2, bounds().size.height / 2);
  // The casts give the list one element type. Only the centres move; the parts keep their
  // kPartSize squares.
  for (UIView* part : {stopBackground_.get(), static_cast<UIView*>(stopImage_.get()), ring_.get()}) {
    part->setCenter(middle);
  }
}

void MyDownloadMaskView::stop() {
  ring_->setHidden(true);
  stopImage_->setHidden(false);
  stopBackground_->setHidden(false);
}

void MyDownloadMaskView::start() {
  ring_->setHidden(false);
  stopImage_->setHidden(true);
  stopBackground_->setHidden(true);
}

// The second argument has no effect. The disc is left as it is, since hiding it is the work of
// start().
void MyDownloadMaskView::setProgress(float progress, bool) {
  ring_->setHidden(false);
  stopImage_->setHidden(true);
  mdmRing(*ring_).setProgress(progress);
}

UIView& MyDownloadMaskView::progressRing() const { return *ring_; }
float MyDownloadMaskView::progress() const { return mdmRing(*ring_).progress(); }
const std::string& MyDownloadMaskView::progressText() const { return mdmRing(*ring_).text(); }

std::string MyDownloadMaskView::percentText(float progress) {
  // The cast cuts towards zero, so 0.999 reads 99% and 100% waits for the full fraction.
  return stringWithFormat("%d%%", static_cast<int>(progress * 100));
}
