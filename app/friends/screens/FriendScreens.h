#pragma once

// The friend screens' places in the registry of screen makers:
// "FriendsViewController" with {"isFriendFollow", "nextActionType", "isSelectMode",
// "isFromSendNotification", "friendGroupId", "viewType"}, "ParticularConcernViewController",
// "SendCheckMessageViewController" with {"friendid", "friendPuid"}, the friend requests
// "FriendCheckListViewController" and "AddFriendsViewController" (no friends handed).
class FriendScreens {
 public:
  static void install();
};
