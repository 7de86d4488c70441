/*
 * Registers the maker that turns a `UserInforRequest` into a page through
 * `UserInforViewController::fromRequest`, so openers need to know only the request.
 */
#include "app/userinfo/screens/PersonalPageScreens.h"

#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/userinfo/screens/UserInforViewController.h"
#include "app/widgets/ScreenMakers.h"

void PersonalPageScreens::install() {
  ScreenMakers::registerRequest<UserInforRequest>(
      [](const UserInforRequest& request) -> std::shared_ptr<UIViewController> {
        return UserInforViewController::fromRequest(request);
      });
}
