#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/core/Json.h"

// The flower configuration and the course score stage files, kept current from
// start-up on: the stored configuration at once, the server's when newer; the stage
// files replaced only when both of their answers came. The requests run on threads of
// their own, counted as the root's pending work.
class FlowerConfigRefresh {
 public:
  static constexpr const char* kFlowerScoreStatusPath = "/flowerApi/findFlowerScoreStatus";

  // The flower configuration: the stored one at once, the server's when newer.
  static void updateFlowerConfigIfNeed();
  static bool isUpdatingFlowerConfig() { return updatingFlowerConfig_.load(); }
  // Runs updateFlowerConfigIfNeed whenever UpdateLocalFlowerConfigInfoIfNeed is
  // posted (once per process).
  static void observeFlowerConfigRequests();
  // The course score stage files, on a global queue.
  static void getNewPetalConvison();
  // The same on the calling thread (blocks for the requests).
  static void updateNewPetalFiles();
  static std::optional<Json> requestNewPetalConfigWith(int64_t type);

 private:
  static std::atomic<bool> updatingFlowerConfig_;
};
