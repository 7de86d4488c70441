/*
 * Registers how a list request becomes its screen, so callers can open it through `ScreenMakers`
 * without knowing the class.
 */
#include "app/cloud/CloudScreens.h"

#include "app/cloud/CSResourceListViewController.h"
#include "app/cloud/records/CloudScreenRequests.h"
#include "app/widgets/ScreenMakers.h"

void CloudScreens::install() {
  ScreenMakers::registerRequest<CSResourceListRequest>(
      [](const CSResourceListRequest& request) -> std::shared_ptr<UIViewController> {
        return CSResourceListViewController::create(request);
      });
}
