/*
 * Ties each mail request type to a maker that builds a new view controller for every request of
 * that type. Fields the request carries are copied into the screen before it is returned, so
 * whoever shows the screen gets it already configured.
 */
#include "app/mail/screens/MailScreens.h"

#include "app/mail/data/records/MailScreenRequests.h"
#include "app/mail/screens/MailListViewController.h"
#include "app/mail/screens/MailSettingViewController.h"
#include "app/mail/screens/MailWriterViewController.h"
#include "app/mail/screens/MasterViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UINavigationController.h"

void MailScreens::install() {
  ScreenMakers::registerRequest<MailSettingRequest>([](const MailSettingRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<MailSettingViewController>();
    screen->setViewType(request.viewType);
    return screen;
  });
  ScreenMakers::registerRequest<MailListRequest>([](const MailListRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<MailListViewController>();
    // The two names fall back separately: a request with a folder but an empty shown name opens
    // that folder under "邮箱", and one with both empty opens the inbox under it.
    screen->setFloderName(request.floderName.empty() ? MailListViewController::kInbox : request.floderName);
    screen->setShowFloderName(request.showFloderName.empty() ? "邮箱" : request.showFloderName);
    return screen;
  });
  ScreenMakers::registerRequest<MailWriterRequest>(
      [](const MailWriterRequest&) -> std::shared_ptr<UIViewController> { return std::make_shared<MailWriterViewController>(); });
  ScreenMakers::registerRequest<MailMasterRequest>([](const MailMasterRequest&) -> std::shared_ptr<UIViewController> {
    // A stack with its navigation bar: the inbox's title and buttons are the bar's.
    return UINavigationController::withRootViewController(std::make_shared<MasterViewController>());
  });
}
