#pragma once

#include <functional>

// Stops the offline download's run from screens below the news screens (the
// settings, when they are left or clear the caches). The download screen hands
// its cancel over while it lives; nothing happens without one.
class OfflineDownloadControl {
 public:
  static void setCanceller(std::function<void()> cancel);
  static void cancelRunning();
};
