#pragma once

// The focus screens registered by name: the shared-note list, the group and
// personal activity lists, the shared resources and the focus screen (which asks
// a user not logged in to log in first, and logs "openAttention" when it opens).
class FocusScreens {
 public:
  static void install();
};
