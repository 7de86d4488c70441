#include "app/account/screens/AccountScreens.h"

#include "app/account/screens/AccountVerificationViewController.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "app/account/screens/AreaListViewController.h"
#include "app/account/screens/InvitationCodeViewController.h"
#include "app/account/screens/UserInfoInputViewController.h"
#include "app/account/screens/UserCompleteInforView.h"
#include "app/account/screens/UserLoginViewController.h"
#include "app/account/screens/UserStartView.h"
#include "app/account/screens/UserPrivacyViewController.h"
#include "app/account/screens/UserPswdViewController.h"
#include "app/foundation/state/AppState.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIScreen.h"

void AccountScreens::install() {
  ScreenMakers::registerRequest<UserLoginRequest>([](const UserLoginRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<UserLoginViewController>();
    screen->setFacilityInfor(std::make_shared<facility_Infor>(*AppState::shared().facilityInfor()));
    screen->setRequestLoginID(request.requestLoginID);
    screen->setUser_login_type(request.userLoginType);
    return screen;
  });
  ScreenMakers::registerRequest<InvitationCodeRequest>(
      [](const InvitationCodeRequest& request) -> std::shared_ptr<UIViewController> {
        auto screen = std::make_shared<InvitationCodeViewController>();
        screen->setRequestLoginID(request.requestLoginID);
        return screen;
      });
  ScreenMakers::registerRequest<UserInfoInputRequest>(
      [](const UserInfoInputRequest& request) -> std::shared_ptr<UIViewController> {
        return UserInfoInputViewController::initWithParamInfo(request.toJson());
      });
  ScreenMakers::registerRequest<AreaListRequest>([](const AreaListRequest&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<AreaListViewController>();
  });
  ScreenMakers::registerRequest<UserStartRequest>([](const UserStartRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<UIViewController>();
    screen->setView(UserStartView::create(UIScreen::mainScreen().bounds(), request.kind));
    return screen;
  });
  installUserCentreScreens();
}

void AccountScreens::installUserCentreScreens() {
  ScreenMakers::registerRequest<AccountVerificationRequest>(
      [](const AccountVerificationRequest& request) -> std::shared_ptr<UIViewController> {
        auto screen = std::make_shared<AccountVerificationViewController>();
        screen->setCodeInfoDict(request.codeInfoDict);
        screen->setIsChangedCode(request.isChangedCode);
        return screen;
      });
  ScreenMakers::registerRequest<UserPswdRequest>([](const UserPswdRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<UserPswdViewController>();
    if (request.eventType == UserPswdViewController::kChangePassword) {
      screen->setEventType(UserPswdViewController::kChangePassword);
    }
    return screen;
  });
  ScreenMakers::registerRequest<UserPrivacyRequest>([](const UserPrivacyRequest&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<UserPrivacyViewController>();
  });
  ScreenMakers::registerRequest<UserCompleteInforRequest>(
      [](const UserCompleteInforRequest& request) -> std::shared_ptr<UIViewController> {
        return std::make_shared<UserCompleteInforScreen>(request.panelType);
      });
}
