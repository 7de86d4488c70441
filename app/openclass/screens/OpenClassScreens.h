#pragma once

// Registers the open-class catalogue with the screen makers: the root (made from its
// tabs: each tab's screen by name, title and two pictures) and its children.
class OpenClassScreens {
 public:
  static void install();
};
