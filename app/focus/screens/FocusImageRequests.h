#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

class UIImageView;

// The pictures of the friend-activity row. An address on the image host is asked
// on its mirror; a picture in the shared image cache is shown at once; otherwise
// the view shows the grey placeholder and a GET (20 s) of the escaped address
// loads the picture, which is cached under the address on a background queue
// and shown on the main queue. A cancelled, failed or refused request, a body
// that is no picture, or an answer for another address leaves the placeholder.
// Main thread only.
class FocusImageRequests {
 public:
  static constexpr double kTimeoutSeconds = 20;
  static constexpr long kPlaceholderTag = 10000;
  static constexpr double kPlaceholderSide = 22;
  static constexpr const char* kPlaceholderImage = "group_topic_image_placeholder.png";

  FocusImageRequests() = default;
  ~FocusImageRequests();
  FocusImageRequests(const FocusImageRequests&) = delete;
  FocusImageRequests& operator=(const FocusImageRequests&) = delete;

  // Loads the picture of `url` into the view. The placeholder is centred in the
  // view; `avatar` tells its size (40 points, else 76) while the view has none.
  void load(UIImageView& view, const std::string& url, bool avatar);
  // Detaches and cancels every request that has not completed: its answer is
  // never shown.
  void cancelAll();
  // Requests started since the last cancelAll.
  size_t count() const { return requests_.size(); }

  static void addPlaceHolderImageForImageview(UIImageView& view, bool avatar);
  static void removePlaceHolderImageForImageview(UIImageView& view);

 private:
  struct Request {
    HttpCancelToken cancel;
    std::shared_ptr<std::atomic<bool>> detached;
  };
  std::vector<Request> requests_;
};
