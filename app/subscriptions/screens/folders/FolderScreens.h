#pragma once

// Registers the folder screens with the screen registry (the client's start).
class FolderScreens {
 public:
  static void install();
};
