#pragma once

#include <memory>

class ProjectorMirroring;
class SocketConnector;

// The projector's objects of the application: its one mirroring link and capture
// service (made at launch after the root screens), reachable by the web apps'
// commands through the projector's shared `ProjectorMirroring`, whose data source
// and delegates they are. Held by the application's delegate; main thread.
class AppProjector {
 public:
  AppProjector();
  ~AppProjector();

  void createProjector();
  void releaseProjector();
  std::shared_ptr<SocketConnector> socketConnector() const;
  void startCaptureService();
  void stopCaptureService();

 private:
  std::shared_ptr<ProjectorMirroring> projector_;
};
