#pragma once

// Registers the member list, the managers screen and the group creation with the
// screen makers.
class MemberListScreens {
 public:
  static void install();
};
