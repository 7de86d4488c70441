#pragma once

#include <functional>

// Stops the offline download's run from screens below the news screens (the
// settings, when they are left or clear the caches). The download screen hands
// its cancel and its reset over while it lives; nothing happens without one.
class OfflineDownloadControl {
 public:
  static void setCanceller(std::function<void()> cancel);
  static void cancelRunning();
  // The reset cancels a run and makes the screen's next showing start a fresh one.
  static void setResetter(std::function<void()> reset);
  static void resetRunning();
};
