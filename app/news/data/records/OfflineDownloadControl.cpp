/*
 * Keeps two replaceable callbacks in function-local statics, so that one screen can install them
 * and another can run them without knowing the first. Setting an empty function uninstalls a
 * callback.
 */
#include "app/news/data/records/OfflineDownloadControl.h"

namespace {

std::function<void()>& offlineDownloadCanceller() {
  static std::function<void()> cancel;
  return cancel;
}

std::function<void()>& offlineDownloadResetter() {
  static std::function<void()> reset;
  return reset;
}

}  // namespace

void OfflineDownloadControl::setCanceller(std::function<void()> cancel) { offlineDownloadCanceller() = std::move(cancel); }

void OfflineDownloadControl::cancelRunning() {
  // An empty std::function throws when called, so without a canceller this does nothing.
  if (const auto& cancel = offlineDownloadCanceller()) cancel();
}

void OfflineDownloadControl::setResetter(std::function<void()> reset) { offlineDownloadResetter() = std::move(reset); }

void OfflineDownloadControl::resetRunning() {
  if (const auto& reset = offlineDownloadResetter()) reset();
}
