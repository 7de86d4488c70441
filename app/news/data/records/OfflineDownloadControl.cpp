#include "app/news/data/records/OfflineDownloadControl.h"

namespace {

std::function<void()>& offlineDownloadCanceller() {
  static std::function<void()> cancel;
  return cancel;
}

}  // namespace

void OfflineDownloadControl::setCanceller(std::function<void()> cancel) { offlineDownloadCanceller() = std::move(cancel); }

void OfflineDownloadControl::cancelRunning() {
  if (const auto& cancel = offlineDownloadCanceller()) cancel();
}
