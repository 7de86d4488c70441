#include "app/webapp/screens/WebAppProjectorCommands.h"

#include <mutex>

#include "app/projector/screens/ProjectorMirroring.h"
#include "app/projector/data/records/ProjectorScreenRequests.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"

namespace {

void webAppBeginProjector(WebAppViewController& host, const Json&) {
  const auto mirroring = ProjectorMirroring::shared();
  if (mirroring && mirroring->socketConnector()->isConnected()) return;
  host.presentViewController(ScreenMakers::make(ProjectorSelectRequest{}), true);
}

void webAppStopProjector(WebAppViewController&, const Json&) {
  if (const auto mirroring = ProjectorMirroring::shared()) mirroring->stopMirroring();
}

void webAppInstallProjectorEntries() {
  WebAppCommandTable::setHandler(WebAppCommandTable::kBeginProjector, webAppBeginProjector);
  WebAppCommandTable::setHandler(WebAppCommandTable::kStopProjector, webAppStopProjector);
}

}  // namespace

void WebAppProjectorCommands::install() { WebAppCommandTable::installOnce<webAppInstallProjectorEntries>(); }

void WebAppProjectorCommands::reinstall() { webAppInstallProjectorEntries(); }
