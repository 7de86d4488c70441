/*
 * Registers how requests for the friend circle's screens turn into view controllers, so other code
 * can open one through ScreenMakers with just a request record. Some makers copy settings from the
 * request, while others only use its type to choose the screen.
 */
#include "app/friendcircle/screens/FocusScreens.h"

#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/friendcircle/screens/FocusMainPageViewController.h"
#include "app/friendcircle/screens/GroupActivityViewController.h"
#include "app/friendcircle/screens/PersonalActivityViewController.h"
#include "app/friendcircle/screens/ShareDataViewController.h"
#include "app/friendcircle/screens/ShareNoteListViewController.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/analytics/MobClick.h"

// Has to run before a request of one of these types is turned into a screen.
void FocusScreens::install() {
  ShareNoteListViewController::install();
  ScreenMakers::registerRequest<GroupActivityRequest>([](const GroupActivityRequest&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<GroupActivityViewController>();
  });
  ScreenMakers::registerRequest<PersonalActivityRequest>(
      [](const PersonalActivityRequest& request) -> std::shared_ptr<UIViewController> {
        return PersonalActivityViewController::fromRequest(request);
      });
  ScreenMakers::registerRequest<ShareDataRequest>([](const ShareDataRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<ShareDataViewController>();
    // Set before the screen is returned, so the choice is in place before its view is built.
    screen->hideTopbar = request.hideTopbar;
    return screen;
  });
  ScreenMakers::registerRequest<FocusMainPageRequest>([](const FocusMainPageRequest&) -> std::shared_ptr<UIViewController> {
    // Opened like a gated tab: the login first when nobody is logged in.
    if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) MobClick::event("openAttention");
    else NSNotificationCenter::defaultCenter().postNotificationName("ToPresentUserLoginComponent", nullptr, Json{{"object", 0}});
    // The screen is made whether or not a login was asked for; it listens for "UserDidChanged" and
    // then refreshes the page on show if someone is logged in.
    return std::make_shared<FocusMainPageViewController>();
  });
}
