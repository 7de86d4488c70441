// The projector's objects of the application: its one mirroring link and capture
// service (subsystem 39), reachable by the web apps' commands through the projector's
// shared `ProjectorMirroring`.
#include "app/projector/ProjectorMirroring.h"
#include "app/shell/AppDelegate.h"

void AppDelegate::createProjector() {
  projector_ = ProjectorMirroring::create();
  ProjectorMirroring::setShared(projector_);
}

std::shared_ptr<SocketConnector> AppDelegate::socketConnector() const {
  return projector_ ? projector_->socketConnector() : nullptr;
}

void AppDelegate::startCaptureService() {
  if (projector_) projector_->startCaptureService();
}

void AppDelegate::stopCaptureService() {
  if (projector_) projector_->stopCaptureService();
}

void AppDelegate::releaseProjector() {
  if (!projector_) return;
  projector_->stopCaptureService();
  if (ProjectorMirroring::shared() == projector_) ProjectorMirroring::setShared(nullptr);
  projector_.reset();
}
