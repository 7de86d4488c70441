#pragma once

// The messages tab's root in the registry of screen makers:
// "SimpleSessionViewController", made once by the shell for its tab.
class MessageCentreScreens {
 public:
  static void install();
};
