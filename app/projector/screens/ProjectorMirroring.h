#pragma once

#include <memory>

#include "app/projector/screens/ScreenShotService.h"
#include "app/projector/data/SocketConnector.h"
#include "platform/ui/UIAlertView.h"

// The application's one mirroring link and capture service, made at launch by the
// application's delegate (`AppDelegate::socketConnector`, `startCaptureService`,
// `stopCaptureService` reach it), and their data source and delegates: the capture
// draws the top-most screen, its frames go to the link, and a link that closes while
// this object is its delegate stops the capture and says "投影已结束".
class ProjectorMirroring : public SocketConnectorDelegate,
                           public ScreenShotServiceDataSource,
                           public ScreenShotServiceDelegate,
                           public std::enable_shared_from_this<ProjectorMirroring> {
 public:
  static constexpr const char* kEndedText = "投影已结束";
  static constexpr const char* kOkTitle = "确定";

  // The link (its delegate this object), the frame record and the capture service.
  static std::shared_ptr<ProjectorMirroring> create();
  // The application's instance, set by its delegate at launch (nullptr before).
  static std::shared_ptr<ProjectorMirroring> shared();
  static void setShared(std::shared_ptr<ProjectorMirroring> mirroring);

  const std::shared_ptr<SocketConnector>& socketConnector() const { return link_; }
  const std::shared_ptr<ScreenShotService>& captureService() const { return capture_; }
  void startCaptureService() { capture_->startCapture(); }
  void stopCaptureService() { capture_->stopCapture(); }
  // Makes this object the link's delegate again (a screen that borrowed it leaves).
  void takeBackLink();
  // Stops the capture and closes the link when it is connected ("CLIENT_STOP_PROJECTOR").
  void stopMirroring();

  UIView* captureView() override;
  void image(ScreenShotService&, const diffInfo& record) override;
  void socketConnectorDidDisconnect(SocketConnector&) override;

 private:
  ProjectorMirroring() = default;
  std::shared_ptr<SocketConnector> link_;
  std::shared_ptr<ScreenShotService> capture_;
};
