#pragma once

// Registers the account screens with the registry of screen makers, each by its
// typed request (app/account/data/records/AccountScreenRequests.h), so that the root and
// other subsystems open them without including them. Called by the client's start
// (once; again is harmless) and by tests.
class AccountScreens {
 public:
  static void install();

 private:
  static void installUserCentreScreens();
};
