#pragma once

// Registers the message centre, the rich-text message page, the feedback
// conversation, the borrowing links and the learning record with the screen makers.
class MeMessageScreens {
 public:
  static void install();
};
