#pragma once

// Registers the member list and the managers screen with the screen makers.
class MemberListScreens {
 public:
  static void install();
};
