#pragma once

// The mail screens' places in the registry of screen makers: the binding screen,
// the list (JSON "floderName", "showFloderName"), the writer and the example
// inbox (in a navigation stack of its own).
class MailScreens {
 public:
  static void install();
};
