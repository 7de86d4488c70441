#include "app/friends/screens/FriendScreens.h"

#include "app/friends/screens/AddFriendsViewController.h"
#include "app/friends/screens/FriendCheckListViewController.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/friends/screens/ParticularConcernViewController.h"
#include "app/friends/screens/SendCheckMessageViewController.h"
#include "app/friends/screens/groups/GMemberListViewController.h"
#include "app/friends/screens/groups/GroupListViewController.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"

void FriendScreens::install() {
  GMemberListViewController::install();
  GroupListViewController::install();
  // By name with JSON (FriendsRequest::fromJson) or typed, with a receiver, from below.
  ScreenMakers::registerRequest<FriendsRequest>([](const FriendsRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<FriendsViewController>();
    screen->isFriendFollow = request.isFriendFollow;
    screen->nextActionType = request.nextActionType;
    screen->isFromSendNotification = request.isFromSendNotification;
    screen->friendGroupId = request.friendGroupId;
    screen->isSelectMode = request.isSelectMode;
    screen->viewType = request.viewType;
    screen->selectedListArray = request.selectedListArray;
    screen->delegate = request.delegate;
    return screen;
  });
  ScreenMakers::registerMaker(ParticularConcernViewController::kScreen,
                              [](const Json&) -> std::shared_ptr<UIViewController> {
                                return std::make_shared<ParticularConcernViewController>();
                              });
  ScreenMakers::registerMaker(SendCheckMessageViewController::kScreen,
                              [](const Json& arguments) -> std::shared_ptr<UIViewController> {
                                const Json args = arguments.is_object() ? arguments : Json::object();
                                auto screen = std::make_shared<SendCheckMessageViewController>();
                                screen->friendid = DictionaryValues::text(args, "friendid");
                                screen->friendPuid = DictionaryValues::text(args, "friendPuid");
                                return screen;
                              });
  ScreenMakers::registerMaker(FriendCheckListViewController::kScreen, [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<FriendCheckListViewController>();
  });
  // The messages tab hands no friends.
  ScreenMakers::registerMaker(AddFriendsViewController::kScreen, [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<AddFriendsViewController>();
  });
}
