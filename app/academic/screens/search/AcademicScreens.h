#pragma once

// Registers the academic search's screens with the screen makers (start-up).
class AcademicScreens {
 public:
  static void install();
};
