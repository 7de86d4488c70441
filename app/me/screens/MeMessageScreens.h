#pragma once

// Registers the me page and the screens it leads to (the message centre, the
// rich-text message page, the feedback conversation, the borrowing links, the
// learning record and the invitation code) with the screen makers.
class MeMessageScreens {
 public:
  static void install();
};
