#include "app/group/members/MemberListScreens.h"

#include "app/group/members/GroupMemberListViewController.h"
#include "app/group/members/SetManagerViewController.h"
#include "app/group/records/GroupMemberListRequest.h"
#include "app/group/records/SetManagerRequest.h"
#include "app/widgets/ScreenMakers.h"

void MemberListScreens::install() {
  ScreenMakers::registerRequest<GroupMemberListRequest>([](const GroupMemberListRequest& request) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<GroupMemberListViewController>(request));
  });
  ScreenMakers::registerRequest<SetManagerRequest>([](const SetManagerRequest& request) {
    auto screen = std::make_shared<SetManagerViewController>(request);
    screen->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(screen);
  });
}
