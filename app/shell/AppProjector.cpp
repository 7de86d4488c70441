// The projector's objects of the application: its one mirroring link and capture
// service (subsystem 39), reachable by the web apps' commands through the projector's
// shared `ProjectorMirroring`.
#include "app/shell/AppProjector.h"

#include "app/projector/screens/ProjectorMirroring.h"

AppProjector::AppProjector() = default;

AppProjector::~AppProjector() { releaseProjector(); }

void AppProjector::createProjector() {
  projector_ = ProjectorMirroring::create();
  ProjectorMirroring::setShared(projector_);
}

std::shared_ptr<SocketConnector> AppProjector::socketConnector() const {
  return projector_ ? projector_->socketConnector() : nullptr;
}

void AppProjector::startCaptureService() {
  if (projector_) projector_->startCaptureService();
}

void AppProjector::stopCaptureService() {
  if (projector_) projector_->stopCaptureService();
}

void AppProjector::releaseProjector() {
  if (!projector_) return;
  projector_->stopCaptureService();
  if (ProjectorMirroring::shared() == projector_) ProjectorMirroring::setShared(nullptr);
  projector_.reset();
}
