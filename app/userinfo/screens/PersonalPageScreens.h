#pragma once

// The personal page's place in the registry of screen makers: `UserInforRequest`
// (app/userinfo/data/records), also read from JSON by its `fromJson`.
class PersonalPageScreens {
 public:
  static void install();
};
