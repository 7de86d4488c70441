#pragma once

// The friend screens' places in the registry of screen makers, each by its typed
// request: FriendsRequest, and those of app/friends/data/records/FriendScreenRequests.h
// (the starred friends, the request with a message, the friend requests, "添加好友").
class FriendScreens {
 public:
  static void install();
};
