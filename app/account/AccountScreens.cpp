/*
 * Registers a maker for each account screen, so that callers can obtain one by name with JSON
 * arguments. A maker runs only when its screen is requested; it creates a new screen, copies the
 * arguments it needs into it and returns it. Registration is split into two groups, and install
 * covers both because it ends by calling installUserCentreScreens.
 */
#include "app/account/AccountScreens.h"

#include "app/account/AccountVerificationViewController.h"
#include "app/account/AreaListViewController.h"
#include "app/account/InvitationCodeViewController.h"
#include "app/account/UserInfoInputViewController.h"
#include "app/account/UserCompleteInforView.h"
#include "app/account/UserLoginViewController.h"
#include "app/account/UserStartView.h"
#include "app/account/UserPrivacyViewController.h"
#include "app/account/UserPswdViewController.h"
#include "app/foundation/AppState.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UIScreen.h"

void AccountScreens::install() {
  ScreenMakers::registerMaker(kUserLogin, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<UserLoginViewController>();
    // The screen gets its own copy of the current facility, so changes it makes there do not reach
    // the shared state. The copy is taken when the screen is made, not at registration, and a
    // facility has to be present by then.
    screen->setFacilityInfor(std::make_shared<facility_Infor>(*AppState::shared().facilityInfor()));
    screen->setRequestLoginID(DictionaryValues::integer(arguments, "requestLoginID"));
    screen->setUser_login_type(static_cast<int32_t>(DictionaryValues::integer(arguments, "user_login_type")));
    return screen;
  });
  ScreenMakers::registerMaker(kInvitationCode, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<InvitationCodeViewController>();
    screen->setRequestLoginID(DictionaryValues::integer(arguments, "requestLoginID"));
    return screen;
  });
  ScreenMakers::registerMaker(kUserInfoInput, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    // This screen reads its values from the arguments itself, so they are handed over whole.
    return UserInfoInputViewController::initWithParamInfo(arguments);
  });
  ScreenMakers::registerMaker(kAreaList, [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<AreaListViewController>();
  });
  ScreenMakers::registerMaker(kUserStart, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    // UserStartView is a view, not a controller, so a plain controller is wrapped around it to fit
    // the maker's return type. The view is created at full screen size.
    auto screen = std::make_shared<UIViewController>();
    screen->setView(UserStartView::create(UIScreen::mainScreen().bounds(),
                                          static_cast<int32_t>(DictionaryValues::integer(arguments, "kind"))));
    return screen;
  });
  installUserCentreScreens();
}

void AccountScreens::installUserCentreScreens() {
  ScreenMakers::registerMaker(kAccountVerification, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<AccountVerificationViewController>();
    // value() works only on a JSON object, so arguments of any other form, like a missing entry,
    // give a null Json.
    screen->setCodeInfoDict(arguments.is_object() ? arguments.value("codeInfoDict", Json()) : Json());
    screen->setIsChangedCode(DictionaryValues::flag(arguments, "isChangedCode"));
    return screen;
  });
  ScreenMakers::registerMaker(kUserPswd, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<UserPswdViewController>();
    // Only the change-password value is passed on. With any other eventType the screen keeps the
    // type it starts with.
    if (DictionaryValues::integer(arguments, "eventType") == UserPswdViewController::kChangePassword) {
      screen->setEventType(UserPswdViewController::kChangePassword);
    }
    return screen;
  });
  ScreenMakers::registerMaker(kUserPrivacy, [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<UserPrivacyViewController>();
  });
  // The name is a constant of ScreenMakers itself, unlike the names used above. The panel type is
  // set through the constructor and not by a setter afterwards.
  ScreenMakers::registerMaker(ScreenMakers::kUserCompleteInfor, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    return std::make_shared<UserCompleteInforScreen>(static_cast<int>(DictionaryValues::integer(arguments, "panelType")));
  });
}
