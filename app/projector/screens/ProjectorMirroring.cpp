/*
 * Joins the screen capture to the link: the capture takes its view from `captureView`, and the
 * frames it delivers to `image` go straight on to the link. The object has to be owned by a shared
 * pointer, as `create` arranges, because it registers itself as a delegate and `takeBackLink` uses
 * `weak_from_this`.
 */
#include "app/projector/screens/ProjectorMirroring.h"

#include "app/projector/screens/ImageDiff.h"
#include "app/projector/data/ProjectorPorts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace {
std::shared_ptr<ProjectorMirroring>& mirroringInstance() {
  static std::shared_ptr<ProjectorMirroring> instance;
  return instance;
}
}  // namespace

std::shared_ptr<ProjectorMirroring> ProjectorMirroring::create() {
  std::shared_ptr<ProjectorMirroring> mirroring(new ProjectorMirroring());
  mirroring->link_ = SocketConnector::create();
  const ProjectorPorts ports = ProjectorPorts::current();
  mirroring->link_->setPorts(ports.announcePort, ports.pcPort, ports.listenAddress);
  mirroring->link_->setDeleage(mirroring);
  // Captures nothing, so the link holds no reference to this object through the callback.
  mirroring->link_->setFullFrameRequest([] { ImageDiff::sharedInstance().requestFullFrame(); });
  // Comes before any capture can start, since `diff` returns nothing until the record exists.
  ImageDiff::sharedInstance().setup();
  mirroring->capture_ = ScreenShotService::create();
  mirroring->capture_->setDataSource(mirroring);
  mirroring->capture_->setDelegate(mirroring);
  return mirroring;
}

std::shared_ptr<ProjectorMirroring> ProjectorMirroring::shared() { return mirroringInstance(); }

void ProjectorMirroring::setShared(std::shared_ptr<ProjectorMirroring> mirroring) {
  mirroringInstance() = std::move(mirroring);
}

void ProjectorMirroring::takeBackLink() { link_->setDeleage(weak_from_this()); }

void ProjectorMirroring::stopMirroring() {
  if (!link_->isConnected()) return;
  // The capture is told to stop before the link closes under it.
  stopCaptureService();
  link_->disconnect();
}

UIView* ProjectorMirroring::captureView() {
  UIWindow* window = UIApplication::sharedApplication().keyWindow();
  // Climbs from the root through the presented controllers to the last one; without a key window
  // or a root there is no view.
  UIViewController* top = window ? window->rootViewController().get() : nullptr;
  while (top && top->presentedViewController()) top = top->presentedViewController();
  return top ? top->view() : nullptr;
}

void ProjectorMirroring::image(ScreenShotService&, const diffInfo& record) { link_->sendData(record); }

void ProjectorMirroring::socketConnectorDidDisconnect(SocketConnector&) {
  stopCaptureService();
  UIAlertView::create("", kEndedText, {}, kOkTitle)->show();
}
