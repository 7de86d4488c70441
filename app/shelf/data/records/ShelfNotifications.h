#pragma once

#include <functional>
#include <string>

// The notifications the global shelf listens to and posts, for screens of other
// subsystems that put books on the shelf or wait for them.
struct ShelfNotifications {
  // Posted with a `book_info*`: the shelf downloads the book (once).
  static constexpr const char* kDownloadBook = "downloadBook";
  // Posted with a `LoginCallback*`: the shelf checks the reader's library login and
  // calls back with the unit's domain once it holds.
  static constexpr const char* kNeedCheckLogin = "needCheckLoginNotification";
  // Posted by the shelf when a book has finished downloading.
  static constexpr const char* kBookDidDownLoaded = "bookDidDownLoadedNotification";

  using LoginCallback = std::function<void(const std::string& domain)>;
};
