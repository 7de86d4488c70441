/*
 * Ties three request types to the functions that build their screens, so that code elsewhere can
 * open a cloud screen by its request alone. Each call of a maker builds a new screen.
 */
#include "app/cloud/screens/CloudScreens.h"

#include "app/cloud/screens/CSResourceListViewController.h"
#include "app/cloud/screens/CloudStorgeViewController.h"
#include "app/cloud/screens/contribute/UploadHistoryCon.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/widgets/ScreenMakers.h"

void CloudScreens::install() {
  ScreenMakers::registerRequest<CloudStorgeRequest>([](const CloudStorgeRequest&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<CloudStorgeViewController>();
  });
  ScreenMakers::registerRequest<UploadHistoryRequest>(
      [](const UploadHistoryRequest& request) -> std::shared_ptr<UIViewController> {
        // The request arrives const, so a copy takes the default. A domain given by the caller is
        // kept, and an empty one is replaced by the configured domain as it stands when the screen
        // is opened.
        UploadHistoryRequest opened = request;
        if (opened.webDomain.empty()) opened.webDomain = OpacUserConfigInfo::getWebDomain();
        return UploadHistoryCon::create(opened);
      });
  ScreenMakers::registerRequest<CSResourceListRequest>(
      [](const CSResourceListRequest& request) -> std::shared_ptr<UIViewController> {
        return CSResourceListViewController::create(request);
      });
}
