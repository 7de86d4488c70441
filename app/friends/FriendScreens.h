#pragma once

// The friend screens' places in the registry of screen makers:
// "FriendsViewController" with {"isFriendFollow", "nextActionType", "isSelectMode",
// "isFromSendNotification", "friendGroupId", "viewType"}, "ParticularConcernViewController",
// and "SendCheckMessageViewController" with {"friendid", "friendPuid"}.
class FriendScreens {
 public:
  static void install();
};
