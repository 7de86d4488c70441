#pragma once

// The scanner's place in the screen makers: `BookScanController` by its request
// (and by name with the options as JSON).
class BookScanScreens {
 public:
  static void install();
};
