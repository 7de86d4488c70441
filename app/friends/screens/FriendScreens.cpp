/*
 * Registers a maker for each friend screen, so that other code can open one by handing
 * ScreenMakers a typed request. A maker creates a new screen, copies over the request's fields
 * where it has some that matter, and returns the screen unpushed. Registration has to run before
 * the first such request is made.
 */
#include "app/friends/screens/FriendScreens.h"

#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/friends/screens/AddFriendsViewController.h"
#include "app/friends/screens/FriendCheckListViewController.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/friends/screens/ParticularConcernViewController.h"
#include "app/friends/screens/SendCheckMessageViewController.h"
#include "app/friends/screens/groups/GMemberListViewController.h"
#include "app/friends/screens/groups/GroupListViewController.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/widgets/ScreenMakers.h"

void FriendScreens::install() {
  // The friend group screens register themselves through their own install; they are called from
  // here so that one call covers them too.
  GMemberListViewController::install();
  GroupListViewController::install();
  // By name with JSON (FriendsRequest::fromJson) or typed, with a receiver, from below.
  ScreenMakers::registerRequest<FriendsRequest>([](const FriendsRequest& request) -> std::shared_ptr<UIViewController> {
    // The fields are filled before the screen is returned, so they are in place by the time the
    // caller shows it and its view loads.
    auto screen = std::make_shared<FriendsViewController>();
    screen->isFriendFollow = request.isFriendFollow;
    screen->nextActionType = request.nextActionType;
    screen->isFromSendNotification = request.isFromSendNotification;
    screen->friendGroupId = request.friendGroupId;
    screen->isSelectMode = request.isSelectMode;
    screen->viewType = request.viewType;
    screen->selectedListArray = request.selectedListArray;
    // The receiver of the pick travels in the typed request; FriendsPicking locks it when the pick
    // is finished.
    screen->delegate = request.delegate;
    return screen;
  });
  ScreenMakers::registerRequest<ParticularConcernRequest>(
      [](const ParticularConcernRequest&) -> std::shared_ptr<UIViewController> {
        return std::make_shared<ParticularConcernViewController>();
      });
  ScreenMakers::registerRequest<SendCheckMessageRequest>(
      [](const SendCheckMessageRequest& request) -> std::shared_ptr<UIViewController> {
        // The screen is told whom the message is for by both ids, taken from the request as they
        // are.
        auto screen = std::make_shared<SendCheckMessageViewController>();
        screen->friendid = request.friendid;
        screen->friendPuid = request.friendPuid;
        return screen;
      });
  ScreenMakers::registerRequest<FriendCheckListRequest>([](const FriendCheckListRequest&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<FriendCheckListViewController>();
  });
  // The messages tab hands no friends.
  ScreenMakers::registerRequest<AddFriendsRequest>([](const AddFriendsRequest&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<AddFriendsViewController>();
  });
}
