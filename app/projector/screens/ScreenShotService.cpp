/*
 * Turns a view into a stream of frame records. A timer on the main run loop draws the view, a
 * background worker compares the picture through ImageDiff, and the delegate gets the record
 * there. building_ is claimed at a tick and released when that frame ends.
 */
#include "app/projector/screens/ScreenShotService.h"

#include "app/projector/screens/ImageDiff.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"

std::shared_ptr<ScreenShotService> ScreenShotService::create() {
  return std::shared_ptr<ScreenShotService>(new ScreenShotService());
}

ScreenShotService::~ScreenShotService() {
  if (timer_) timer_->invalidate();
}

void ScreenShotService::startCapture() {
  // A second start keeps the running timer.
  if (timer_) return;
  timer_ = NSTimer::timerWithTimeInterval(kInterval, true, [weak = weak_from_this()](NSTimer&) {
    if (auto self = weak.lock()) self->captureOnce();
  });
  // The common modes keep the ticks coming while the user scrolls.
  RunLoop::main().addTimer(timer_, NSRunLoopCommonModes);
  running_ = true;
}

void ScreenShotService::stopCapture() {
  running_ = false;
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void ScreenShotService::captureOnce() {
  // The exchange tests and claims in one step. Each early return after it has to release the flag,
  // or later ticks would be skipped.
  if (building_.exchange(true)) return;
  const auto source = dataSource_.lock();
  UIView* view = source ? source->captureView() : nullptr;
  if (!view) {
    building_ = false;
    return;
  }
  auto image = ScreenShotController::ScreenShot(*view);
  MainQueueReply::runUnanswered(DispatchQueue::global(), [weak = weak_from_this(), image = std::move(image)]() mutable {
    if (auto self = weak.lock()) self->build(std::move(image));
  });
}

void ScreenShotService::build(std::shared_ptr<UIImage> image) {
  // No record means no delegate call and no count.
  if (const auto record = ImageDiff::sharedInstance().diff(image)) {
    if (auto d = delegate_.lock()) d->image(*this, *record);
    ++framesBuilt_;
  }
  building_ = false;
}

std::shared_ptr<UIImage> ScreenShotController::ScreenShot(UIView& view) {
  return UIViewSnapshot(view, 0);
}
