#pragma once

// Registers the message centre, the rich-text message page and the feedback
// conversation with the screen makers.
class MeMessageScreens {
 public:
  static void install();
};
