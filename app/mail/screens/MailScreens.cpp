#include "app/mail/screens/MailScreens.h"

#include "app/mail/screens/MailListViewController.h"
#include "app/mail/screens/MailSettingViewController.h"
#include "app/mail/screens/MailWriterViewController.h"
#include "app/mail/screens/MasterViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UINavigationController.h"
#include "platform/core/DictionaryValues.h"

void MailScreens::install() {
  ScreenMakers::registerMaker("MailSettingViewController", [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<MailSettingViewController>();
    screen->setViewType(DictionaryValues::integer(arguments, "viewType"));
    return screen;
  });
  ScreenMakers::registerMaker("MailListViewController", [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<MailListViewController>();
    const std::string folder = DictionaryValues::text(arguments, "floderName");
    const std::string title = DictionaryValues::text(arguments, "showFloderName");
    screen->setFloderName(folder.empty() ? MailListViewController::kInbox : folder);
    screen->setShowFloderName(title.empty() ? "邮箱" : title);
    return screen;
  });
  ScreenMakers::registerMaker("MailWriterViewController", [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<MailWriterViewController>();
  });
  ScreenMakers::registerMaker("MasterViewController", [](const Json&) -> std::shared_ptr<UIViewController> {
    // A stack with its navigation bar: the inbox's title and buttons are the bar's.
    return UINavigationController::withRootViewController(std::make_shared<MasterViewController>());
  });
}
