#include "app/group/screens/members/MemberListScreens.h"

#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/members/CreateCircleViewController.h"
#include "app/group/screens/members/GroupCheckListViewController.h"
#include "app/group/screens/members/GroupMemberListViewController.h"
#include "app/group/screens/members/InviteGroupMemberViewController.h"
#include "app/group/screens/members/SetManagerViewController.h"
#include "app/group/data/records/GroupMemberListRequest.h"
#include "app/group/data/records/GroupMemberScreenRequests.h"
#include "app/group/data/records/SetManagerRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"

void MemberListScreens::install() {
  ScreenMakers::registerRequest<GroupMemberListRequest>([](const GroupMemberListRequest& request) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<GroupMemberListViewController>(request));
  });
  ScreenMakers::registerRequest<SetManagerRequest>([](const SetManagerRequest& request) {
    auto screen = std::make_shared<SetManagerViewController>(request);
    screen->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(screen);
  });
  // The groups home's "新建小组"; a contacts department gives `fromType` 1 and its
  // `deptIds`. A request read with faults (logged by its reader) opens the plain form,
  // which sends no departments.
  ScreenMakers::registerRequest<CreateCircleRequest>([](const CreateCircleRequest& request) {
    auto screen = std::make_shared<CreateCircleViewController>();
    if (request.faults.empty()) {
      screen->fromType = request.fromType;
      screen->deptIds = request.deptIds;
    }
    screen->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(screen);
  });
  // The group details, the member list and a new group's details ("popLevel" 4); the
  // hosted page's class invitation ("classId", "courseId", "isClassInvite").
  ScreenMakers::registerRequest<InviteGroupMemberRequest>([](const InviteGroupMemberRequest& request) {
    auto screen = std::make_shared<InviteGroupMemberViewController>();
    screen->groupID = request.groupId;
    screen->isInviteOnly = request.isInviteOnly;
    screen->popLevel = request.popLevel;
    // The hosted page's class invitation.
    screen->classId = request.classId;
    screen->courseId = request.courseId;
    screen->isClassInvite = request.isClassInvite;
    screen->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(screen);
  });
  // The groups home's join-request row, the message centre and a push of this kind.
  ScreenMakers::registerRequest<GroupCheckListRequest>([](const GroupCheckListRequest&) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<GroupCheckListViewController>());
  });
}
