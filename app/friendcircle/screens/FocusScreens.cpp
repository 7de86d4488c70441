#include "app/friendcircle/screens/FocusScreens.h"

#include "app/friendcircle/screens/FocusMainPageViewController.h"
#include "app/friendcircle/screens/GroupActivityViewController.h"
#include "app/friendcircle/screens/PersonalActivityViewController.h"
#include "app/friendcircle/screens/ShareDataViewController.h"
#include "app/friendcircle/screens/ShareNoteListViewController.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/analytics/MobClick.h"

void FocusScreens::install() {
  ShareNoteListViewController::install();
  ScreenMakers::registerMaker(GroupActivityViewController::kScreen, [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<GroupActivityViewController>();
  });
  ScreenMakers::registerMaker(PersonalActivityViewController::kScreen,
                              [](const Json& arguments) -> std::shared_ptr<UIViewController> {
                                return PersonalActivityViewController::fromJson(arguments);
                              });
  ScreenMakers::registerMaker(ShareDataViewController::kScreen, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<ShareDataViewController>();
    screen->hideTopbar = arguments.is_object() && DictionaryValues::flag(arguments, "hideTopbar");
    return screen;
  });
  ScreenMakers::registerMaker(FocusMainPageViewController::kScreen, [](const Json&) -> std::shared_ptr<UIViewController> {
    // Opened like a gated tab: the login first when nobody is logged in.
    if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) MobClick::event("openAttention");
    else NSNotificationCenter::defaultCenter().postNotificationName("ToPresentUserLoginComponent", nullptr, Json{{"object", 0}});
    return std::make_shared<FocusMainPageViewController>();
  });
}
