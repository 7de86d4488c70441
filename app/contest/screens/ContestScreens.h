#pragma once

// Registers the contest's screens with the screen makers by their requests: the
// search results ("NewPublishedSearchViewController").
class ContestScreens {
 public:
  static void install();
};
