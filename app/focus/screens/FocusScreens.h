#pragma once

// The focus screens registered by name: the shared-note list.
class FocusScreens {
 public:
  static void install();
};
