#pragma once

#include <memory>

#include "platform/core/NSNotificationCenter.h"

class ShelfListDownloads;

// Takes the books posted with "downloadBook" (the reading-record sync's list, the
// kiosk) onto the shelf: a book not on the shelf yet gets its `local_book` row as
// a running download, and the shelf's download role fetches it. The shelf screen
// shows them when it comes. Main thread.
class ShelfDownloadArrivals {
 public:
  ShelfDownloadArrivals();
  ~ShelfDownloadArrivals();
  ShelfDownloadArrivals(const ShelfDownloadArrivals&) = delete;
  ShelfDownloadArrivals& operator=(const ShelfDownloadArrivals&) = delete;

  const ShelfListDownloads& downloads() const { return *downloads_; }

 private:
  std::shared_ptr<ShelfListDownloads> downloads_;
  NSNotificationCenter::ObserverToken token_;
};
