#include "app/group/screens/home/GroupHomeScreens.h"

#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/home/CreateGroupDetailViewController.h"
#include "app/group/screens/home/GroupDetailInfoViewController.h"
#include "app/group/screens/home/GroupInfoOptionViewController.h"
#include "app/group/screens/home/GroupInfoViewController.h"
#include "app/group/screens/home/MyGroupViewController.h"
#include "app/group/screens/members/MarketScreens.h"
#include "app/group/screens/members/MemberListScreens.h"
#include "app/group/data/records/MyGroupRequest.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/topic/EnterSectionViewController.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

void GroupHomeScreens::install() {
  MarketScreens::install();
  MemberListScreens::install();
  EnterSectionViewController::install();
  ScreenMakers::registerRequest<MyGroupRequest>([](const MyGroupRequest& request) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<MyGroupViewController>(request));
  });
  // The picture viewer, which the notes, the notices and the pages open.
  ScreenMakers::registerRequest<ImagePreviewRequest>([](const ImagePreviewRequest& request) {
    return std::static_pointer_cast<UIViewController>(ImagePreviewViewController::create(request));
  });
  // A group's page opens its details and settings by the group's id; a request read
  // with faults names no group, and the screen loads none (its reload view shows).
  ScreenMakers::registerRequest<GroupDetailInfoRequest>([](const GroupDetailInfoRequest& request) {
    auto screen = std::make_shared<GroupDetailInfoViewController>();
    screen->setGroupId(request.groupId);
    return std::static_pointer_cast<UIViewController>(screen);
  });
  // The creation form puts a new group's details in its own place.
  ScreenMakers::registerRequest<CreateGroupDetailRequest>([](const CreateGroupDetailRequest& request) {
    auto screen = std::make_shared<CreateGroupDetailViewController>(request.fromType);
    screen->setGroupId(request.groupId);
    screen->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(screen);
  });
  ScreenMakers::registerRequest<GroupInfoOptionRequest>([](const GroupInfoOptionRequest& request) {
    auto screen = std::make_shared<GroupInfoOptionViewController>();
    screen->setGroupId(request.groupId);
    return std::static_pointer_cast<UIViewController>(screen);
  });
  // The older information screen: the group's id and, as its opener gives them, the
  // user's rights; without them the loaded group's stand in.
  ScreenMakers::registerRequest<GroupInfoRequest>([](const GroupInfoRequest& request) {
    auto screen = std::make_shared<GroupInfoViewController>();
    screen->setGroupId(request.groupId);
    if (request.userAuth) screen->setUserAuth(request.userAuth);
    screen->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(screen);
  });
}
