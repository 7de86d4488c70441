#pragma once

// The personal page's place in the registry of screen makers:
// "UserInforViewController" with the arguments `UserInforViewController::fromArguments`
// reads.
class PersonalPageScreens {
 public:
  static void install();
};
