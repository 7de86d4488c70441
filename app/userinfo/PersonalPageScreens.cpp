/*
 * Registers the maker that builds a personal page from JSON arguments when its screen name is
 * requested.
 */
#include "app/userinfo/PersonalPageScreens.h"

#include "app/userinfo/UserInforViewController.h"
#include "app/widgets/ScreenMakers.h"

void PersonalPageScreens::install() {
  ScreenMakers::registerMaker(UserInforViewController::kScreen, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    return UserInforViewController::fromArguments(arguments);
  });
}
