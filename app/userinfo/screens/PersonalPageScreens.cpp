#include "app/userinfo/screens/PersonalPageScreens.h"

#include "app/userinfo/screens/UserInforViewController.h"
#include "app/widgets/ScreenMakers.h"

void PersonalPageScreens::install() {
  ScreenMakers::registerMaker(UserInforViewController::kScreen, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    return UserInforViewController::fromArguments(arguments);
  });
}
