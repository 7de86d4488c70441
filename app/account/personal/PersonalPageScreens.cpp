#include "app/account/personal/PersonalPageScreens.h"

#include "app/account/personal/UserInforViewController.h"
#include "app/widgets/ScreenMakers.h"

void PersonalPageScreens::install() {
  ScreenMakers::registerMaker(UserInforViewController::kScreen, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    return UserInforViewController::fromArguments(arguments);
  });
}
